/*
 * Tests the main menu through its buttons, texts and result callback. The fixture shows the menu
 * with a callback that collects each result, and the tests click objects by their path and check
 * which route came back, whether the menu hid, and whether touch input is on again. Progress,
 * network state, hooks and screen size are shared by the whole program, so a test sets them before
 * the show or click that reads them. The menu instance survives a hide and is destroyed after each
 * test.
 */
#include "game/shell/Screens/UiMainMenu.h"
#include "engine/ui/UiLayout.h"
#include "game/shell/Player/Player.h"
#include "game/shell/Rules/LuckySpin.h"
#include "game/shell/Rules/NewMarks.h"
#include "tests/game/shell/Screens/ScreensFixture.h"

#include <optional>
#include <vector>

namespace {

using Tumblix::GameMode;
using Tumblix::ScreenRoute;
using Tumblix::UiMainMenu;

struct UiMainMenuTest : Tumblix::Testing::ScreensFixture {
    // One entry for each completed hide, in order, so its size tells how often the callback ran.
    std::vector<UiMainMenu::Result> results;

    ~UiMainMenuTest() override { UiMainMenu::Protoform.DestroyInstance(); }

    UiMainMenu& Menu() {
        UiMainMenu* menu = UiMainMenu::Protoform.Instance();
        EXPECT_NE(menu, nullptr) << "the template \"UiMainMenu\" loads";
        return *menu;
    }
    // Can be called again after a hide: the same instance is shown with a fresh callback, and
    // earlier references to it stay valid.
    UiMainMenu& Shown() {
        UiMainMenu& menu = Menu();
        menu.Show([this](UiMainMenu::Result r) { results.push_back(r); });
        Step();
        return menu;
    }
    Orvo::SceneObject& TabObject(UiMainMenu& menu, size_t i) {
        return menu.ModeTabs().at(i).Get()->sceneObject();
    }
};

// Levels won with 3 and 2 stars give 5 in total. The open mode shows its own stars, a locked one
// the total against its price, such as 5/30.
TEST_F(UiMainMenuTest, OneTabPerModeShowsItsStarsOrWhatItStillNeeds) {
    Tumblix::Player::CompleteLevel(GameMode::Classic, 0, 3);
    Tumblix::Player::CompleteLevel(GameMode::Classic, 1, 2);
    UiMainMenu& menu = Shown();
    ASSERT_EQ(menu.ModeTabs().size(), 3u);
    struct Case {
        const char* title;
        GameMode mode;
        const char* stars;
        bool locked;
    };
    // The remote defaults ask 30 stars for the second mode and 45 for the third.
    const Case cases[] = {{"CLASSIC", GameMode::Classic, "5", false},
                          {"MULTI CANNON", GameMode::MultiCannon, "5/30", true},
                          {"RICOCHET", GameMode::Ricochet, "5/45", true}};
    for (size_t i = 0; i < 3; ++i) {
        Orvo::SceneObject& tab = TabObject(menu, i);
        SCOPED_TRACE(cases[i].title);
        EXPECT_TRUE(tab.activeSelf());
        EXPECT_EQ(menu.ModeTabs()[i].Get()->Mode(), cases[i].mode);
        EXPECT_EQ(Text(tab, "Root/Title"), cases[i].title);
        EXPECT_EQ(Text(tab, "Root/Stars/Count"), cases[i].stars);
        EXPECT_EQ(Object(tab, "Root/IconBack/Lock")->activeSelf(), cases[i].locked);
    }

    // Unlocked from the developer page, every tab opens at the next show.
    Tumblix::MenuScreenHooks::Current().areModesUnlocked = [] { return true; };
    // The locks are read when the menu is shown, so it has to be hidden and shown again for the
    // hook to take effect. No frame is stepped, so Show itself must update the tabs.
    menu.Hide({});
    menu.Show([](UiMainMenu::Result) {});
    EXPECT_FALSE(Object(TabObject(menu, 2), "Root/IconBack/Lock")->activeSelf());
    EXPECT_EQ(Text(TabObject(menu, 2), "Root/Stars/Count"), "0") << "an open mode shows its own stars";
}

TEST_F(UiMainMenuTest, EachButtonHidesWithItsRoute) {
    struct Case {
        const char* button;
        ScreenRoute route;
    };
    const Case cases[] = {{"Safe/LeftPanel/Settings/Button", ScreenRoute::ToSettings},
                          {"Safe/LeftPanel/DailyReward/Button", ScreenRoute::ToDailyReward},
                          {"Safe/LeftPanel/Skins/Button", ScreenRoute::ToCustomization},
                          {"Safe/LeftPanel/LuckySpin/Button", ScreenRoute::ToLuckySpin}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.button);
        // The previous round left its result here; without clearing, the count of one would fail
        // from the second button on.
        results.clear();
        UiMainMenu& menu = Shown();
        Click(menu.sceneObject(), c.button);
        ASSERT_EQ(results.size(), 1u);
        EXPECT_EQ(results[0].route, c.route);
        EXPECT_FALSE(menu.sceneObject().activeSelf());
        EXPECT_TRUE(Core::InputTouch::Enable()) << "hidden at once, input back on";
    }
    results.clear();
    UiMainMenu& menu = Shown();
    Click(TabObject(menu, 0), "Root/Play");
    ASSERT_EQ(results.size(), 1u);
    EXPECT_EQ(results[0].route, ScreenRoute::ToMode);
    // A tab's result also carries its mode, which the route ToMode alone does not tell.
    EXPECT_EQ(results[0].mode, GameMode::Classic);
}

// The first click hides the menu and decides the route; the second must neither add a result nor
// replace the first. Showing the menu again has to lift that block, giving two results in all.
TEST_F(UiMainMenuTest, TheCompletionRunsOnceWhenTwoButtonsArriveInOneFrame) {
    UiMainMenu& menu = Shown();
    Click(menu.sceneObject(), "Safe/LeftPanel/Settings/Button");
    Click(menu.sceneObject(), "Safe/LeftPanel/Skins/Button");
    ASSERT_EQ(results.size(), 1u);
    EXPECT_EQ(results[0].route, ScreenRoute::ToSettings);
    Shown();
    Click(menu.sceneObject(), "Safe/LeftPanel/Skins/Button");
    EXPECT_EQ(results.size(), 2u) << "the next show hides again";
}

// Without a network the button must not complete the menu: no result arrives, one information
// window is requested and the menu stays open.
TEST_F(UiMainMenuTest, TheDailyRewardWithoutInternetShowsTheInformationAndStays) {
    UiMainMenu& menu = Shown();
    Orvo::NetworkAvailability::Set(Orvo::NetworkReachability::NotReachable);
    Click(menu.sceneObject(), "Safe/LeftPanel/DailyReward/Button");
    EXPECT_TRUE(results.empty());
    EXPECT_EQ(infos, std::vector<std::string>{"NoInternet"});
    EXPECT_TRUE(menu.sceneObject().activeSelf());
}

TEST_F(UiMainMenuTest, BadgesFollowTheModels) {
    UiMainMenu& menu = Shown();
    // A first start: the daily reward is there and every skin but the worn one is new.
    EXPECT_TRUE(Object(menu.sceneObject(), "Safe/LeftPanel/DailyReward/Badge")->activeSelf());
    // The expected numbers are taken from the models rather than written here, so the test holds
    // when the number of skins or spins changes.
    const int notSeen = Tumblix::NewMarks::NotSeenCount();
    EXPECT_EQ(Object(menu.sceneObject(), "Safe/LeftPanel/Skins/Badge")->activeSelf(), notSeen > 0);
    EXPECT_EQ(Text(menu.sceneObject(), "Safe/LeftPanel/Skins/Badge/Text"), std::to_string(notSeen));
    // The caption is fixed only while a spin is available, so it is checked in that case alone.
    if (Tumblix::LuckySpin::IsAvailable()) {
        EXPECT_EQ(Text(menu.sceneObject(), "Safe/LeftPanel/LuckySpin/Timer"), "SPIN");
    }
    EXPECT_EQ(Text(menu.sceneObject(), "Safe/LeftPanel/LuckySpin/Badge/Text"),
              std::to_string(Tumblix::LuckySpin::AvailableSpinsCount()));
}

TEST_F(UiMainMenuTest, ANewlyOpenedModeIsScrolledIntoViewAndPlaysItsUnlock) {
    Shown();
    UiMainMenu& menu = Menu();
    menu.Hide({});
    // Scrolling moves the whole row of tabs, so its anchored position is what the test watches.
    Orvo::UiRect* row = menu.layout.Get()->GetComponent<Orvo::UiRect>();
    const Orvo::Vector2 before = row->anchoredPosition();
    // Nothing to scroll to and no unlock to play, so the row must stay put and touches must remain
    // on.
    menu.Show(GameMode::BonusBig, [](UiMainMenu::Result) {});
    EXPECT_EQ(row->anchoredPosition().x, before.x) << "a mode without a tab: a plain show";
    EXPECT_TRUE(Core::InputTouch::Enable());
    menu.Hide({});

    // Places the tabs at once, without waiting for a frame; the scroll target is computed from
    // their positions.
    Orvo::UiLayout::Rebuild(row->transform());
    menu.Show(GameMode::Ricochet, [](UiMainMenu::Result) {});
    const float tabX = menu.ModeTabs()[2].Get()->GetComponent<Orvo::UiRect>()->anchoredPosition().x;
    // Guards the next check: with the tab at 0, an unmoved row would pass as well.
    ASSERT_GT(tabX, 100.0f) << "the last tab lies right of the row's centre";
    // The row moves by the opposite of the tab's offset, which brings the tab to the centre: a tab
    // at 400 puts the row at -400.
    EXPECT_FLOAT_EQ(row->anchoredPosition().x, -tabX);
    EXPECT_FLOAT_EQ(row->anchoredPosition().y, before.y);
    EXPECT_FALSE(Core::InputTouch::Enable()) << "no touches while the unlock plays";
    // 40 steps of 0.05 seconds give the unlock two seconds to finish and release the touches.
    Step(0.05, 40);
    EXPECT_TRUE(Core::InputTouch::Enable());
}

TEST_F(UiMainMenuTest, TheSidePanelScalesWithTheAspectAndGradientsShowBelowSixteenByNine) {
    struct Case {
        int width, height;
        float scale, spacing;
        bool gradients;
    };
    // The template's bounds: scale 1 and spacing 40 at 16:9, 0.9 and 70 at 13:6 and wider.
    const Case cases[] = {{1280, 720, 1.0f, 40.0f, false},
                          {1560, 720, 0.9f, 70.0f, false},
                          {2000, 720, 0.9f, 70.0f, false},
                          {1024, 768, 1.0f, 40.0f, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.width);
        // An existing menu would keep what it set up for the former size, so it is destroyed, and
        // a frame passes before the size changes.
        UiMainMenu::Protoform.DestroyInstance();
        Step();
        Orvo::Screen::SetSize(c.width, c.height);
        UiMainMenu& menu = Shown(); // made on its first show
        EXPECT_NEAR(menu.leftPanel.Get()->transform().localScale().x, c.scale, 1e-4f);
        EXPECT_NEAR(menu.layout.Get()->spacing, c.spacing, 1e-3f);
        EXPECT_EQ(menu.gradients.at(0).Get()->activeSelf(), c.gradients);
    }
}

} // namespace
