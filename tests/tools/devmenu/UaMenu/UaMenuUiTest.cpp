// The menu as a player meets it: opened with the key, tabs switched and controls pressed with the pointer.
#include "engine/render/Sprite.h"
#include "engine/ui/UiButton.h"
#include "engine/ui/UiImage.h"
#include "tests/tools/devmenu/UaMenuFixture.h"
#include "tools/devmenu/UaMenu/Popup.h"
#include "tools/devmenu/UaMenu/TabsWidget.h"
#include "tools/devmenu/UaMenu/WidgetModels.h"
#include "tools/devmenu/UaMenu/WidgetViews.h"

using namespace Modules::UaMenu;
using Modules::UaMenu::Testing::UaMenuFixture;

namespace {

using UaMenuUiTest = UaMenuFixture;

// Walks the path of real input: key press, hit test, tab switch, button callback. The button sits
// on the second tab and the tumbler on the first, so each can be reached only while its own tab is
// selected.
TEST_F(UaMenuUiTest, KeyOpensTheMenuAndThePointerSwitchesTabsAndPressesButtons) {
    DevContent& menu = Menu();
    TabsWidget& tabs = *menu.tabs;
    int first = tabs.AddTab(TabIcon::Gear);
    int second = tabs.AddTab(TabIcon::Flask);
    int clicks = 0;
    auto button = std::make_shared<ButtonModel>();
    button->SetLabel("Restart level");
    button->SetButton("Go");
    button->onClick = [&clicks] { ++clicks; };
    menu.AddWidget(button, second);
    auto tumbler = std::make_shared<TumblerModel>();
    menu.AddWidget(tumbler, first);
    Step();
    EXPECT_FALSE(menu.IsActive());

    input.PushKey(Orvo::KeyId::F1, true);
    Step();
    input.PushKey(Orvo::KeyId::F1, false);
    Step();
    ASSERT_TRUE(menu.IsActive());
    // Adding a second tab did not move the selection, so the menu opens on the first.
    EXPECT_EQ(tabs.SelectedTab(), 0);
    auto* buttonView = dynamic_cast<ButtonView*>(button->widgetInstance.Get());
    EXPECT_FALSE(buttonView->sceneObject().activeInHierarchy()) << "the second tab's widgets are hidden";

    Click(CentreOf(tabs.tabs[second]->sceneObject()));
    EXPECT_EQ(tabs.SelectedTab(), second);
    // The click below goes to the button's place on screen, which works only once its tab is
    // shown; hence the fatal check.
    ASSERT_TRUE(buttonView->sceneObject().activeInHierarchy());
    Click(CentreOf(buttonView->button->sceneObject()));
    EXPECT_EQ(clicks, 1);

    Click(CentreOf(tabs.tabs[first]->sceneObject()));
    auto* tumblerView = dynamic_cast<TumblerView*>(tumbler->widgetInstance.Get());
    Click(CentreOf(tumblerView->button->sceneObject()));
    EXPECT_TRUE(tumbler->Value());
    EXPECT_TRUE(tumblerView->onIndicator->activeSelf());
    // Still one click: after switching back, the hidden button of the other tab receives nothing.
    EXPECT_EQ(clicks, 1);
}

// Icons are looked up by the lower-case name, compared exactly: the sprite "Wrench" is passed over
// and "wrench" at index 2 is used. A tab whose icon is not found is still added, with no sprite.
TEST_F(UaMenuUiTest, AddingTabsKeepsTheFirstSelectedAndIconsMatchTheirLowerCaseName) {
    TabsWidget& tabs = *Menu().tabs;
    auto named = [](const char* name) {
        auto s = std::make_shared<Orvo::Sprite>();
        s->name = name;
        return s;
    };
    // The sprites must be in place before the tabs are added, since each tab's icon is expected to
    // come from this list.
    tabs.icons = {named("Wrench"), named("gear"), named("wrench")};
    std::vector<int> changes;
    tabs.OnTabChanged += [&changes](int i) { changes.push_back(i); };
    tabs.AddTab(TabIcon::Wrench);
    tabs.AddTab(TabIcon::Palette);
    tabs.AddTab(7);
    tabs.AddTab(1);
    // Every added tab reports a change, and each time the selected index is 0.
    EXPECT_EQ(changes, (std::vector<int>{0, 0, 0, 0}));
    EXPECT_EQ(tabs.tabs[0]->icons[0]->sprite(), tabs.icons[2]);
    EXPECT_EQ(tabs.tabs[1]->icons[0]->sprite(), nullptr);
    EXPECT_EQ(tabs.tabs[2]->icons[0]->sprite(), nullptr);
    EXPECT_EQ(tabs.tabs[3]->icons[0]->sprite(), tabs.icons[1]);
    // With four tabs index 9 does not exist, and tab 0 remains selected.
    tabs.SetSelectedTab(9);
    EXPECT_EQ(tabs.SelectedTab(), 0);
    tabs.SetSelectedTab(2);
    // A switch has to update three things together: the tab's flag, the highlight of the old tab
    // and the visibility of both containers.
    EXPECT_TRUE(tabs.tabs[2]->selected);
    EXPECT_FALSE(tabs.tabs[0]->activeState->activeSelf());
    EXPECT_TRUE(tabs.tabsContainers[2]->sceneObject().activeSelf());
    EXPECT_FALSE(tabs.tabsContainers[0]->sceneObject().activeSelf());
}

// The callback receives the switch's state when the popup closes, not when the switch is pressed.
// Each Show turns the switch off again, so the second answer is false although the first was true.
TEST_F(UaMenuUiTest, PopupReportsTheDontShowSwitchOnClosing) {
    Menu().SetActive(true);
    Popup& popup = *Menu().popup;
    std::vector<bool> answers;
    popup.Show("first", [&answers](bool b) { answers.push_back(b); });
    Step();
    Click(CentreOf(popup.dontShowTumbler->button->sceneObject()));
    EXPECT_TRUE(popup.tumblerModel->Value());
    popup.Hide();
    popup.Show("second", [&answers](bool b) { answers.push_back(b); });
    EXPECT_FALSE(popup.tumblerModel->Value());
    popup.Hide();
    EXPECT_EQ(answers, (std::vector<bool>{true, false}));
    EXPECT_FALSE(popup.IsShown());
}

TEST_F(UaMenuUiTest, SafeAreaPanelCoversTheSafeArea) {
    Menu().SetActive(true);
    // On a screen of 1280 by 720 the anchors are fractions of its size: left 64 / 1280 = 0.05,
    // right (64 + 1152) / 1280 = 0.95, top 700 / 720.
    Orvo::Screen::SetSafeArea({64, 0, 1152, 700});
    Step();
    auto* safe = Menu().menuObject->sceneObject().GetComponentInChildren<SafeArea>(true);
    ASSERT_NE(safe, nullptr);
    auto* rect = safe->GetComponent<Orvo::UiRect>();
    EXPECT_FLOAT_EQ(rect->anchorMin().x, 0.05f);
    EXPECT_FLOAT_EQ(rect->anchorMax().x, 0.95f);
    EXPECT_FLOAT_EQ(rect->anchorMax().y, 700.0f / 720.0f);
    // The safe area is global state, so it is put back to keep it from reaching later tests.
    Orvo::Screen::ResetSafeArea();
}

} // namespace
