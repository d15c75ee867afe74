// The developer page and the debug panel over the shipped level scene: the running level answers them.
#include "engine/render/Material.h"
#include "engine/ui/UiButton.h"
#include "engine/ui/UiGraphic.h"
#include "engine/ui/UiLabel.h"
#include "engine/ui/UiTextField.h"
#include "framework/core/Debug/BuildInfo.h"
#include "framework/platform/ColorSchemes/ColorSchemeListener.h"
#include "framework/platform/ColorSchemes/ColorSchemeManager.h"
#include "game/play/Camera/Background.h"
#include "tests/game/play/PlayFixture.h"
#include "tests/support/TempDir.h"
#include "tools/devmenu/ColorSchemes/ColorSchemeWidget.h"
#include "tools/devmenu/DevMenu/DevMenuManager.h"
#include "tools/devmenu/DevMenu/DevWidgetViews.h"
#include "tools/devmenu/GameDev/DebugPanel.h"
#include "tools/devmenu/GameDev/GameDevBootstrap.h"
#include "tools/devmenu/GameDev/TumblixDevContent.h"
#include "tools/devmenu/UaMenu/DevContent.h"
#include "tools/devmenu/UaMenu/WidgetViews.h"

namespace Tumblix::Testing {
namespace {

using namespace Modules::DevMenu;

// Runs the developer page and the debug panel against a real level scene instead of hand-made
// objects. The fixture registers the types, arranges for the panel to be placed in level scenes
// and builds the page, all before a test starts its scene. Each test writes its levels first,
// starts the scene at an index, then works the controls and reads the change from the running
// level, its backdrop, its HUD or the panel. Changes made through the developer page and the
// panel's buttons need a Deliver, while the colour scheme test checks its result at once.
struct LevelPlayDevTest : PlayFixture {
    std::unique_ptr<GameDev::TumblixDevContent> page;

    LevelPlayDevTest() {
        GameDev::RegisterGameDevTypes();
        // Called before any test starts a level scene, since the tests then look for the panel
        // inside the scene they started.
        Level::PlaceDebugPanelInLevelScenes();
        page = std::make_unique<GameDev::TumblixDevContent>();
        DevMenuManager::Initialize(*page);
    }
    ~LevelPlayDevTest() override {
        // Events still waiting are delivered while the page is alive, and only then is the page
        // destroyed.
        Deliver();
        page.reset();
    }
    template <class V>
    V& View(const std::string& label) {
        // Takes the first widget that has the label and a view of type V. One that matches the
        // label alone is passed over, and if none fits the function throws, so callers may use the
        // reference without a check.
        for (const auto& w : page->Widgets)
            if (w->Label == label && w->InstantiatedWidget())
                if (V* view = w->InstantiatedWidget()->GetComponent<V>())
                    return *view;
        throw std::runtime_error("no view for " + label);
    }
    template <class T>
    T* InScene() {
        // Searches the roots of every loaded scene in turn and gives the first match, or null when
        // there is none, which is why callers assert on the result.
        for (Orvo::Scene* scene : engine.loadedScenes())
            for (Orvo::SceneObject* root : scene->GetRootObjects())
                if (T* found = root->GetComponentInChildren<T>(true))
                    return found;
        return nullptr;
    }
};

TEST_F(LevelPlayDevTest, TheRunningLevelTakesTheFinishDelayTheBackdropColourAndTheAddedShots) {
    WriteLevel("One", GameMode::Classic, 1, Bodies::OneTarget(), 3);
    LevelScene& scene = StartLevelScene(GameMode::Classic, 0);
    Level::Level& level = LevelOf(scene);
    // Read before the button is pressed, so the check measures the 100 added shots whatever number
    // the level began with.
    const int shots = level.ProjectilesCount();

    View<UIInputWidget>("Level finish delay").inputField->onEndEdit.Invoke("2.5");
    auto& picker = *View<UIColorWidget>("Background").colorPicker;
    picker.SetCurrentColor({0, 1, 0, 1});
    // Setting the picker's colour is followed by an explicit changed event, as the page hears the
    // colour through that event.
    picker.SendChangedEvent();
    View<UIButtonWidget>("AbbZubbos").button->onClick.Invoke();
    // One delivery carries all three requests: the delay, the colour and the shots.
    Deliver();

    EXPECT_FLOAT_EQ(scene.secondsToFinishLevel, 2.5f);
    EXPECT_EQ(level.ProjectilesCount(), shots + 100);
    Background* backdrop = InScene<Background>();
    ASSERT_NE(backdrop, nullptr);
    ASSERT_NE(backdrop->AppliedMaterial(), nullptr);
    EXPECT_EQ(backdrop->AppliedMaterial()->color(), Orvo::Color(0, 1, 0, 1));
}

// The shipped "Level" scheme names the "LevelBackground" material and the HUD's panels: picking a preset in
// the UA menu's colour-scheme widget recolours the backdrop and the panels of the running level, which open
// in the first preset's colours.
TEST_F(LevelPlayDevTest, AColourSchemePresetPickedInTheUaMenuRecoloursTheRunningLevel) {
    using namespace Modules::UaMenu;
    TestSupport::TempDir data("ua_data");
    // Puts the build flag back in its destructor, so the old value returns even when an ASSERT
    // leaves the test early. The old value is read by the member initialiser, which runs before
    // the constructor body sets the flag to true.
    struct DebugBuild {
        bool was = Modules::General::BuildInfo::IsDebugBuild();
        DebugBuild() { Modules::General::BuildInfo::SetDebugBuild(true); }
        ~DebugBuild() { Modules::General::BuildInfo::SetDebugBuild(was); }
    } debugBuild;
    // The folder is set before the test asks for the menu instance, so the menu works in the
    // temporary folder.
    DevContent::SetDataFolder(data.path());
    WriteLevel("One", GameMode::Classic, 1, Bodies::OneTarget(), 3);
    StartLevelScene(GameMode::Classic, 0);
    Background* backdrop = InScene<Background>();
    ASSERT_TRUE(backdrop && backdrop->AppliedMaterial());
    std::vector<Orvo::UiGraphic*> panels;
    // The panels are found by the target id on their listeners and not by object name, so the test
    // follows the same id that the scheme refers to.
    for (Orvo::Scene* scene : engine.loadedScenes())
        for (Orvo::SceneObject* root : scene->GetRootObjects())
            for (auto* listener : root->GetComponentsInChildren<ColorSchemes::ColorSchemeListener>(true))
                if (listener->schemeTargetId == "hud-panels")
                    panels.push_back(listener->GetComponent<Orvo::UiGraphic>());
    ASSERT_EQ(panels.size(), 2u) << "the shots and gems panels of the HUD";
    const Orvo::Color day(0.06f, 0.09f, 0.22f, 0.62f), night(0.3f, 0.12f, 0.45f, 0.7f);
    EXPECT_EQ(panels[0]->color(), day);

    DevContent* menu = DevContent::Instance();
    ASSERT_NE(menu, nullptr);
    auto model = menu->AddWidget(std::make_shared<ColorSchemes::ColorSchemeModel>(), 0);
    auto* view = dynamic_cast<ColorSchemes::ColorSchemeView*>(model->widgetInstance.Get());
    ASSERT_NE(view, nullptr);
    ASSERT_EQ(view->presetsModel->Options(), (std::vector<std::string>{"Day", "Night"}));
    view->presetsModel->SetValue(1);
    // There is no Deliver or Step after SetValue, so the preset has to reach the backdrop and the
    // panels within that call.
    EXPECT_EQ(backdrop->AppliedMaterial()->color(), Orvo::Color(0.08f, 0.1f, 0.25f, 1));
    for (Orvo::UiGraphic* panel : panels)
        EXPECT_EQ(panel->color(), night);
    // Going back to index 0 shows that Day is applied like any other preset and is not just the
    // look the level opened with.
    view->presetsModel->SetValue(0);
    EXPECT_EQ(backdrop->AppliedMaterial()->color(), Orvo::Color(0.55f, 0.78f, 0.95f, 1));
    EXPECT_EQ(panels[1]->color(), day);
}

TEST_F(LevelPlayDevTest, TheDebugPanelMovesBetweenLevelsAndStaysInsideTheListAtItsEnds) {
    // Orders 1 to 3 become list indexes 0 to 2, so index 0 is the level titled L1 and shows as "#
    // 1".
    for (int order = 1; order <= 3; ++order)
        WriteLevel("L" + std::to_string(order), GameMode::Classic, order, Bodies::OneTarget());
    LevelScene& scene = StartLevelScene(GameMode::Classic, 0);
    Level::DebugPanel* panel = InScene<Level::DebugPanel>();
    ASSERT_NE(panel, nullptr) << "the level scene carries the panel";
    EXPECT_EQ(&panel->sceneObject().scene(), &scene.sceneObject().scene());
    EXPECT_EQ(panel->idLabel->text(), "# 1");
    EXPECT_EQ(panel->nameLabel->text(), "Id: L1");

    // Presses a button, delivers the request and runs until the level is ready, with 10.0 as the
    // limit. It returns the index the scene is on, so a request refused at an end of the list
    // gives the same index again.
    auto press = [&](Orvo::UiButton& button) {
        button.onClick.Invoke();
        Deliver();
        RunUntil([&] { return Ready(); }, 10.0);
        return scene.CurrentLevelIndex();
    };
    Orvo::UiButton& prevs = *panel->prevsButton;
    Orvo::UiButton& next = *panel->nextButton;
    // The presses walk through the indexes 0, 1, 2, 2 and 1, starting from 0, so both ends are
    // tried.
    EXPECT_EQ(press(prevs), 0) << "nothing before the first level";
    EXPECT_EQ(press(next), 1);
    EXPECT_EQ(press(next), 2);
    EXPECT_EQ(panel->idLabel->text(), "# 3");
    EXPECT_EQ(panel->nameLabel->text(), "Id: L3");
    EXPECT_EQ(press(next), 2) << "nothing after the last level";
    // Staying on index 2 is not enough: the press past the end must not leave a failed load behind
    // either.
    EXPECT_TRUE(LevelOf(scene).LoadError().empty());
    EXPECT_EQ(press(prevs), 1);
}

} // namespace
} // namespace Tumblix::Testing
