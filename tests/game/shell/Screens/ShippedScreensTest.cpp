/*
 * Runs the shipped screens and popups through checks that apply to all of them alike. A table
 * pairs each name with a function that opens the screen and one that destroys its instance. Two
 * tests walk that table on a render device that draws nothing, opening, stepping, checking and
 * destroying one entry before the next, to check text fit and button feedback. Another test draws
 * a single entry, picked through the environment, into a real window and saves the picture.
 */
#include "engine/anim/Animator.h"
#include "engine/platform/Window.h"
#include "engine/render/GLRenderDevice.h"
#include "engine/render/NullRenderDevice.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/SceneRenderer.h"
#include "engine/render/Texture.h"
#include "engine/ui/UiAlignment.h"
#include "engine/ui/UiButton.h"
#include "engine/ui/UiImage.h"
#include "engine/ui/UiLabel.h"
#include "engine/ui/UiRect.h"
#include "engine/ui/UiSystem.h"
#include "game/level/LevelTypes.h"
#include "game/level/LevelsRepository/LevelsContainer.h"
#include "game/runtime/Ui/ButtonAnimator.h"
#include "game/shell/Player/Player.h"
#include "game/shell/Popups/LevelResultPopups.h"
#include "game/shell/Popups/OfferPopups.h"
#include "game/shell/Popups/SmallPopups.h"
#include "game/shell/Records/Reward.h"
#include "game/shell/Rules/SuperZubboConfig.h"
#include "game/shell/Screens/DailyRewardScreens.h"
#include "game/shell/Screens/LuckySpinScreen.h"
#include "game/shell/Screens/SkinsScreen.h"
#include "game/shell/Screens/UiLevelSelection.h"
#include "game/shell/Screens/UiMainMenu.h"
#include "game/shell/Screens/UiSettings.h"
#include "game/shell/Skins/Skins.h"
#include "tests/game/shell/Screens/ScreensFixture.h"
#include "tests/game/shell/Screens/TextFit.h"
#include "tests/support/WindowShot.h"

#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

namespace {

using namespace Tumblix;

// Each shipped screen and popup through its single instance, with the longest texts it shows in play.
struct ShippedScreen {
    std::string name;
    // Shows the screen and returns the root of its object tree, or null when there is no instance
    // to show.
    std::function<Orvo::Transform*()> open;
    std::function<void()> destroy;
};

// Builds a table entry for screen type T. The show function is captured by copy, so the entry
// stays valid after this call returns, and the instance is fetched only when open runs, not when
// the table is built.
template <class T, class F>
ShippedScreen Screen(std::string name, F&& show) {
    return {std::move(name),
            [show]() -> Orvo::Transform* {
                T* screen = T::Protoform.Instance();
                if (!screen)
                    return nullptr;
                show(*screen);
                return &screen->transform();
            },
            [] { T::Protoform.DestroyInstance(); }};
}

// UiInfo stands here three times, once for each message, and those entries share one instance. A
// test that walks the list therefore destroys each entry before it opens the next.
std::vector<ShippedScreen> ShippedScreens() {
    return {
        Screen<UiMainMenu>("main menu", [](UiMainMenu& s) { s.Show(GameMode::None, nullptr); }),
        Screen<UiLevelSelection>(
            "level selection",
            [](UiLevelSelection& s) { s.Show(GameMode::Classic, nullptr, [](GameMode, int) {}); }),
        Screen<Skin::SkinsScreen>("skins", [](Skin::SkinsScreen& s) { s.Show(nullptr); }),
        Screen<UiSettings>("settings", [](UiSettings& s) { s.Show(nullptr); }),
        Screen<LuckySpinScreen>("lucky spin",
                                [](LuckySpinScreen& s) {
                                    s.Show(
                                        std::nullopt, nullptr, [] {}, nullptr);
                                }),
        Screen<UiCalendar>("calendar", [](UiCalendar& s) { s.Show(false, nullptr); }),
        Screen<UiDailyReward>("daily reward",
                              [](UiDailyReward& s) {
                                  s.Show(nullptr, Reward{Reward::Type::Gems, 999}, 7);
                              }),
        Screen<UiLevelComplete>(
            "level complete", [](UiLevelComplete& p) { p.Show(nullptr, nullptr, 3599, 999, 3, 99, false); }),
        Screen<UiLevelFailed>("level failed", [](UiLevelFailed& p) { p.Show(nullptr); }),
        Screen<UiPause>("pause", [](UiPause& p) { p.Show(nullptr, true, "99"); }),
        Screen<SuperZubboPopup>("super zubbo",
                                [](SuperZubboPopup& p) {
                                    // Set before Show, so that the popup already finds the
                                    // tutorial completed when it opens.
                                    SuperZubboConfig::SetWasSuperZubboTutorialCompleted(true);
                                    p.Show(nullptr);
                                    p.videoButtonRoot->SetActive(true); // a video is to be had
                                }),
        Screen<BonusLevelCompletedPopup>("bonus complete",
                                         [](BonusLevelCompletedPopup& p) { p.Show(999, nullptr); }),
        Screen<BonusLevelLastChancePopup>("bonus last chance",
                                          [](BonusLevelLastChancePopup& p) { p.Show(nullptr); }),
        Screen<UiInfo>("no internet", [](UiInfo& p) { p.Show(UiInfo::Type::NoInternet, nullptr); }),
        Screen<UiInfo>("no ads", [](UiInfo& p) { p.Show(UiInfo::Type::NoAds, nullptr); }),
        Screen<UiInfo>("something went wrong",
                       [](UiInfo& p) { p.Show(UiInfo::Type::SomethingWentWrong, nullptr); }),
        Screen<UiNewMode>("new mode", [](UiNewMode& p) { p.Show(GameMode::MultiCannon, nullptr); }),
        Screen<UiGemsReward>("gems reward",
                             [](UiGemsReward& p) { p.Show(999, "CONGRATULATIONS!", false, nullptr); }),
        Screen<FreeSkinPopup>("free skin", [](FreeSkinPopup& p) { p.Show(nullptr); }),
        Screen<SkinRewardPopup>("skin reward", [](SkinRewardPopup& p) { p.Show(SkinType::Skin15, nullptr); }),
        Screen<RateUsPopup>("rate us", [](RateUsPopup& p) { p.Show(nullptr); }),
    };
}

// The base fixture's constructor has finished before this one starts, so the screen size, network
// state and menu hooks are in place when the level and skin data load.
struct ShippedScreensScene : Testing::ScreensFixture {
    ShippedScreensScene() {
        Level::RegisterLevelTypes();
        LevelsRepository::LevelsContainer::LoadData();
        Skins::InitLocalData();
        Player::AddGems(9999, GameAnalytics::GemsEarningSource::LuckySpin, GameMode::None, 0);
    }
};

} // namespace

// Run inside a virtual X server: one shipped screen in a real window, its frame saved (for a look at it:
// TUMBLIX_SHIPPED_SCREEN="lucky spin" TUMBLIX_SHIPPED_SCREEN_PNG=/tmp/spin.png xvfb-run ...).
TEST_F(ShippedScreensScene, DrawnInAWindowForALook) {
    const char* out = std::getenv("TUMBLIX_SHIPPED_SCREEN_PNG");
    const char* which = std::getenv("TUMBLIX_SHIPPED_SCREEN");
    // Both variables are needed. If either is unset the test is skipped, not failed, so ordinary
    // runs need no display.
    if (!out || !which)
        GTEST_SKIP() << "for a look at one screen under xvfb-run";
    TestSupport::ShotWindow window("Shipped screens");
    ASSERT_TRUE(window) << window.error;
    TestSupport::ShotWindow::Drawing drawing(window, engine, out, 60, &input);
    bool opened = false;
    // Names must match exactly. A name that is not in the table opens nothing, leaves opened false
    // and fails below with the name that was asked for.
    for (const ShippedScreen& s : ShippedScreens())
        if (s.name == which)
            opened = s.open() != nullptr;
    EXPECT_TRUE(opened) << which;
    // 62 steps go just past the 60 handed to the drawing above, so the picture should be saved by
    // the time it is checked.
    Step(0.05, 62);
    EXPECT_TRUE(drawing.shot.saved);
}

// Adds rendering and UI to the scene without a window. The renderer must be declared before ui,
// because ui is constructed with a reference to it.
struct ShippedScreensTest : ShippedScreensScene {
    Orvo::RenderSystem renderer{std::make_unique<Orvo::NullRenderDevice>()};
    Orvo::UiSystem ui{renderer, input};
    ShippedScreensTest() {
        renderer.AddTo(engine);
        engine.AddFrameSystem(ui);
    }
    // The engine belongs to the base fixture and outlives ui, so ui has to leave the engine's
    // frame systems before it is destroyed.
    ~ShippedScreensTest() override { engine.RemoveFrameSystem(ui); }
};

// At 1280x720 every text of every shipped screen and popup, with the longest values play gives it, is drawn
// inside its own box and inside the panel or button it sits on.
TEST_F(ShippedScreensTest, EveryTextFitsItsBoxAt1280x720) {
    for (const ShippedScreen& s : ShippedScreens()) {
        SCOPED_TRACE(s.name);
        Orvo::Transform* root = s.open();
        ASSERT_NE(root, nullptr);
        // 40 steps of 0.05 make 2 seconds of game time, so texts are measured on a screen that has
        // had time to open, not on its first frame.
        Step(0.05, 40);
        // Each overflow is a failure of its own and does not stop the loop, so one run lists every
        // text that is too long on every screen.
        for (const std::string& overflow : Testing::TextOverflows(*root))
            ADD_FAILURE() << overflow;
        s.destroy();
        Step(0.05, 1);
    }
}

// Every button of the shipped screens and popups answers a press as the player expects: it dips, springs
// back and clicks. A real tap on a level button, through the UI's hit test, shows both.
TEST_F(ShippedScreensTest, EveryButtonAnimatesAndClicks) {
    for (const ShippedScreen& s : ShippedScreens()) {
        SCOPED_TRACE(s.name);
        Orvo::Transform* root = s.open();
        ASSERT_NE(root, nullptr);
        Step(0.05, 2);
        // Walks the whole tree depth first with an explicit stack. Nothing here asks whether an
        // object is active, so buttons hidden in the screen's present state are checked too.
        std::vector<Orvo::Transform*> stack{root};
        int buttons = 0;
        while (!stack.empty()) {
            Orvo::Transform* t = stack.back();
            stack.pop_back();
            for (int i = 0; i < t->childCount(); ++i)
                stack.push_back(&t->GetChild(i));
            Orvo::UiButton* button = t->GetComponent<Orvo::UiButton>();
            if (!button)
                continue;
            ++buttons;
            // Together with the trace of the screen's name above, this makes a failure name both
            // the screen and the button.
            SCOPED_TRACE(t->sceneObject().name());
            Core::ButtonAnimator* feedback = t->GetComponent<Core::ButtonAnimator>();
            ASSERT_NE(feedback, nullptr) << "a button without press feedback";
            // The feedback must be wired to the button on its own object; a reference to another
            // button would pass a mere null check.
            EXPECT_EQ(feedback->button.Get(), button);
            ASSERT_NE(feedback->animator.Get(), nullptr);
            EXPECT_NE(feedback->animator->controller(), nullptr);
            EXPECT_TRUE(feedback->animator->useUnscaledTime) << "popups open over a stopped level";
            EXPECT_NE(feedback->clickAudioClip, nullptr);
        }
        // Without this, a screen where the walk finds no button would pass with nothing checked.
        EXPECT_GT(buttons, 0);
        s.destroy();
        Step(0.05, 1);
    }

    UiLevelSelection& levels = *UiLevelSelection::Protoform.Instance();
    levels.Show(GameMode::Classic, nullptr, [](GameMode, int) {});
    Step(0.05, 20);
    LevelButton* first = nullptr;
    // The grid is looked up by its Index, so the test does not depend on the order of the grids in
    // the list.
    for (const auto& g : levels.grids)
        if (g->Index == 0)
            first = g->buttons.front().Get();
    ASSERT_NE(first, nullptr);
    // The tap needs screen coordinates, so the button's world position is projected through the
    // camera of the canvas. It goes in as touch input, not as a direct onClick call, so the hit
    // test takes part.
    const Orvo::Vector2 at = Orvo::UiRect::WorldToScreenPoint(
        levels.GetComponent<Orvo::UiCanvas>()->eventCamera(), first->transform().position());
    input.PushTouch(1, Orvo::Input::TouchEvent::Down, at);
    // The touch is held for 6 steps of 0.02, or 0.12 seconds, before the dip is measured.
    Step(0.02, 6);
    EXPECT_LT(first->transform().localScale().x, 0.97f) << "pressed, the button dips";
    // The same touch id and the same point as the press, so the two make one tap.
    input.PushTouch(1, Orvo::Input::TouchEvent::Up, at);
    int clicks = 0;
    for (int i = 0; i < 20; ++i) {
        Step(0.02);
        // Voices sees only the last frame's mix, so a short sound could come and go between two
        // looks; hence one step at a time. The sum counts voices per frame, not clicks: one click
        // heard over five frames adds 5, which is why the check is only for more than zero.
        clicks += Voices("ButtonClick");
    }
    EXPECT_GT(clicks, 0) << "and clicks";
    EXPECT_NEAR(first->transform().localScale().x, 1.0f, 1e-3f) << "and springs back";
    // The loop above destroys its own screens, but this one was opened after it and has to be
    // destroyed here.
    UiLevelSelection::Protoform.DestroyInstance();
}
