/*
 * Drives the level HUD through its own calls and through the global events it listens to, then
 * checks counter text, panel punches, crosshair, path dots and gem target. Each test gets the HUD
 * from ShownHud, which shows it and runs a frame. An event raised with Register is acted on when
 * Deliver runs, so checks on its effect come after that call. Time scale and aiming scheme are
 * process-wide, so the fixtures' destructors put them back for the next test.
 */
#include "game/play/Hud/UiLevel.h"

#include "engine/anim/TransformTweens.h"
#include "game/level/Dev/TumblixDevContent.h"
#include "game/level/Objects/Gem.h"
#include "game/play/Levels/Level.h"
#include "game/shell/Player/Player.h"
#include "tests/game/play/Hud/HudFixture.h"
#include "tests/game/shell/Screens/TextFit.h"

#include <cmath>
#include <optional>

namespace {

using Tumblix::GameMode;
using Tumblix::UiLevel;
using Tumblix::Level::Aiming;
using Tumblix::Level::TrajectoryInfo;
using CountEvent = Tumblix::Level::Level::EventChangeProjectilesCount;
using Loaded = Tumblix::Level::Level::EventLoaded;
using AimingEvent = Tumblix::Level::Objects::CannonBase::EventAiming;
using Gem = Tumblix::Level::Objects::Gem;

struct UiLevelTest : Tumblix::Testing::HudFixture {
    // The scheme is set through a static call and would outlast the test that changed it, so later
    // tests would start with SL3.
    ~UiLevelTest() override { Aiming::SetCurrent(Aiming::Type::SL1); }

    // The callback counts hides in `hided`, so a test can tell one report from several.
    UiLevel& ShownHud() {
        UiLevel& hud = Hud();
        hud.Show([this](std::any) { ++hided; });
        Step();
        return hud;
    }
    // A path across the middle of the view, as a cannon predicts one.
    static TrajectoryInfo Path() {
        TrajectoryInfo info;
        // Thirteen points from x = -5 to 4.6. The height is 0 at the left end, peaks near 3 at k =
        // 6 (x = -0.2) and falls to about 0.46.
        for (int k = 0; k <= 12; ++k) {
            float x = -5.0f + k * 0.8f;
            info.positions.push_back({x, 3.0f - 0.12f * x * x, 0.0f});
        }
        return info;
    }
    int hided = 0;
};

TEST_F(UiLevelTest, ShowResetsTheCounterAndTheCounterFollowsTheLevelsCount) {
    UiLevel& hud = ShownHud();
    // Gives the second Show a count other than zero to reset; without it the check for 0 would
    // pass even if Show left the counter alone.
    hud.Level_ChangeProjectilesCount(5);
    hud.Show(nullptr);
    EXPECT_EQ(hud.CurrentProjectilesCount(), 0);
    EXPECT_EQ(Text(hud.projectilesText), "0");
    EXPECT_TRUE(hud.IsTrajectoryEnabled());
    EXPECT_TRUE(Core::InputTouch::Enable()) << "shown at once, so touch comes back at once";

    CountEvent::Register(4);
    Deliver();
    EXPECT_EQ(Text(hud.projectilesText), "4");
    // A level start zeroes it; the scene then adds the level's shots with a punch.
    Loaded::Register(GameMode::Classic, 2);
    Deliver();
    EXPECT_EQ(Text(hud.projectilesText), "0");
    hud.AddProjectiles(3);
    EXPECT_EQ(Text(hud.projectilesText), "3");
    // The event carries the total, not a difference: 3 becomes 2, where AddProjectiles(2) would
    // have made it 5.
    CountEvent::Register(2);
    Deliver();
    EXPECT_EQ(Text(hud.projectilesText), "2");
}

// Three-digit shot counts and five-digit gem balances stay inside their panels at 1280x720.
TEST_F(UiLevelTest, LongCountsFitTheirPanels) {
    UiLevel& hud = ShownHud();
    Tumblix::Player::AddGems(99999, Tumblix::GameAnalytics::GemsEarningSource::LuckySpin, GameMode::None, 0);
    hud.Level_ChangeProjectilesCount(100);
    Step(0.02, 3);
    EXPECT_EQ(Text(hud.projectilesText), "100");
    for (const std::string& overflow : Tumblix::Testing::TextOverflows(hud.transform()))
        ADD_FAILURE() << overflow;
}

TEST_F(UiLevelTest, WhileShotsAreAddedOneByOneOnlyAddProjectilesMovesTheCounter) {
    UiLevel& hud = ShownHud();
    // Compared with a starting count because the HUD need not be the event's only subscriber.
    const size_t before = CountEvent::Instance().HandlerCount();
    hud.StartAnimatedProjectilesAdding();
    EXPECT_EQ(CountEvent::Instance().HandlerCount(), before - 1);
    CountEvent::Register(9); // the level's count jumps at once
    Deliver();
    EXPECT_EQ(hud.CurrentProjectilesCount(), 0);
    hud.AddProjectiles(1);
    hud.AddProjectiles(1);
    EXPECT_EQ(Text(hud.projectilesText), "2");

    // Finishing twice is deliberate: a second subscription would leave the count at `before` + 1.
    hud.FinishAnimatedProjectilesAdding();
    hud.FinishAnimatedProjectilesAdding();
    EXPECT_EQ(CountEvent::Instance().HandlerCount(), before) << "one subscription however often it finishes";
    // The level's total replaces the 2 counted by hand, which shows that the counter follows the
    // event again.
    CountEvent::Register(6);
    Deliver();
    EXPECT_EQ(Text(hud.projectilesText), "6");
}

// The panels punch at most once per cool-down, counted in real time (the level may stand still), and the shot
// panel's scale is exactly 1 again after its punch.
TEST_F(UiLevelTest, PanelsPunchOncePerCooldownOfRealTime) {
    UiLevel& hud = ShownHud();
    // With game time stopped, a cool-down or tween that ran on it would never end, and the checks
    // after Run would fail.
    Orvo::Time::SetTimeScale(0.0f);
    Orvo::Transform& shots = *hud.projectilesPanel.Get();
    Orvo::Transform& gems = *hud.gemsPanel.Get();

    // A punch held back by the cool-down must not lose its shots: three adds give one punch but a
    // count of 3.
    hud.AddProjectiles(1);
    hud.AddProjectiles(1);
    hud.AddProjectiles(1);
    Gem::EventFlightEnd::Register();
    Gem::EventFlightEnd::Register();
    Deliver();
    EXPECT_EQ(hud.CurrentProjectilesCount(), 3);
    EXPECT_FALSE(hud.IsProjectilesPunchAllow());
    EXPECT_FALSE(hud.IsGemsPunchAllow());
    Run(0.1);
    EXPECT_NE(shots.localScale().x, 1.0f) << "the punch plays at a time scale of 0";
    EXPECT_NE(gems.localScale().x, 1.0f);

    // Waits for the longest of the two cool-downs and the punch itself, so that no old tween is
    // left to be counted in the bursts below.
    Run(std::max({hud.projectilesPunchCooldown, hud.gemsPunchCooldown, hud.panelsPunchDuration}) + 0.1f);
    EXPECT_TRUE(hud.IsProjectilesPunchAllow());
    EXPECT_TRUE(hud.IsGemsPunchAllow());
    EXPECT_EQ(shots.localScale(), Orvo::Vector3(1.0f, 1.0f, 1.0f));

    // One tween per panel for each of these bursts: the first add of each burst punches, the rest do not.
    for (int burst = 0; burst < 2; ++burst) {
        SCOPED_TRACE(burst);
        hud.AddProjectiles(2);
        hud.AddProjectiles(2);
        Gem::EventFlightEnd::Register();
        Gem::EventFlightEnd::Register();
        Deliver();
        // KillTweens returns how many tweens it stopped, so 1 means that the second add started
        // none. It also clears the panel for the next burst, which is why the wait below covers
        // only the cool-downs.
        EXPECT_EQ(Orvo::KillTweens(shots), 1);
        EXPECT_EQ(Orvo::KillTweens(gems), 1);
        Run(std::max(hud.projectilesPunchCooldown, hud.gemsPunchCooldown) + 0.05f);
    }
    // 3 from the start plus two bursts of 2 + 2.
    EXPECT_EQ(hud.CurrentProjectilesCount(), 11);
}

TEST_F(UiLevelTest, AimingShowsTheCrosshairOnlyWhenTouchingThePointAndDrawsThePathUnlessSwitchedOff) {
    struct Row {
        const char* name;
        Aiming::Type scheme;
        bool trajectoryOn;
        bool withPath;
        bool crosshair;
        bool dots;
    };
    // Dots need both a path and the switch on; the crosshair needs those two and scheme SL1 as
    // well. Each of the last four rows takes away at least one of these conditions.
    const Row rows[] = {
        {"touch the point", Aiming::Type::SL1, true, true, true, true},
        {"touch the point, no path", Aiming::Type::SL1, true, false, false, false},
        {"slingshot", Aiming::Type::SL3, true, true, false, true},
        {"after the booster", Aiming::Type::SL1, false, true, false, false},
        {"slingshot after the booster", Aiming::Type::SL3, false, true, false, false},
    };
    UiLevel& hud = ShownHud();
    const Orvo::Vector2 touch{910.0f, 430.0f};
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        Aiming::SetCurrent(row.scheme);
        // The scheme is set before the level loads, and the HUD must report it once the load event
        // is delivered.
        Loaded::Register(GameMode::Classic, 0);
        Deliver();
        EXPECT_EQ(hud.AimingType(), row.scheme);
        EXPECT_FALSE(Shown(hud.crosshair)) << "a level starts without the crosshair";
        // Set in every row, since the row before ended with the path switched off.
        if (row.trajectoryOn)
            hud.EnableTrajectory();
        else
            hud.DisableTrajectory();
        // An empty optional stands for aiming with no predicted path.
        AimingEvent::Register(row.withPath ? std::optional<TrajectoryInfo>(Path()) : std::nullopt, touch);
        Deliver();
        EXPECT_EQ(Shown(hud.crosshair), row.crosshair);
        EXPECT_EQ(hud.trajectory.Get()->VisibleDotsCount() > 0, row.dots);
        if (row.crosshair) {
            Orvo::Vector2 at =
                ScreenOf(hud.crosshair.Get()->transform(), *hud.GetComponent<Orvo::UiCanvas>());
            EXPECT_NEAR(at.x, touch.x, 1.0f);
            EXPECT_NEAR(at.y, touch.y, 1.0f);
        }
        // Switching the path off clears what was drawn.
        hud.DisableTrajectory();
        EXPECT_FALSE(Shown(hud.crosshair));
        EXPECT_EQ(hud.trajectory.Get()->VisibleDotsCount(), 0);
    }
}

TEST_F(UiLevelTest, PauseButtonRaisesPauseAndTheDeveloperSwitchHidesButtonAndCounters) {
    UiLevel& hud = ShownHud();
    int pauses = 0;
    // The handler holds a reference to the local `pauses`, so it is unsubscribed before the test
    // returns; a later pause event would otherwise write to a dead variable.
    UiLevel::EventPause::Action onPause{[&pauses] { ++pauses; }};
    UiLevel::EventPause::Subscribe(onPause);
    hud.buttonPause.Get()->Press();
    Deliver();
    EXPECT_EQ(pauses, 1);
    UiLevel::EventPause::Unsubscribe(onPause);

    Tumblix::TumblixDevContent::EventHud::Register(false);
    Deliver();
    EXPECT_FALSE(Shown(hud.buttonPause));
    EXPECT_FALSE(hud.gemsPanel.Get()->sceneObject().activeSelf());
    EXPECT_FALSE(hud.projectilesPanel.Get()->sceneObject().activeSelf());
    EXPECT_TRUE(hud.trajectory.Get()->sceneObject().activeInHierarchy()) << "the path is the path switch's";
    Tumblix::TumblixDevContent::EventHud::Register(true);
    Deliver();
    EXPECT_TRUE(Shown(hud.buttonPause));
    EXPECT_TRUE(hud.gemsPanel.Get()->sceneObject().activeSelf());
    EXPECT_TRUE(hud.projectilesPanel.Get()->sceneObject().activeSelf());
}

TEST_F(UiLevelTest, GemsFlyToTheGemIconWhileTheHudIsShownAndHideReportsOnce) {
    UiLevel& hud = ShownHud();
    // Two things are checked: that the HUD has set the function, and that calling it yields a
    // point. Hiding empties only the result, while destroying the HUD clears the function too.
    ASSERT_TRUE(Gem::GemIconScreenPosition);
    std::optional<Orvo::Vector2> target = Gem::GemIconScreenPosition();
    ASSERT_TRUE(target);
    Orvo::Vector2 icon = ScreenOf(*hud.gemsIcon.Get(), *hud.GetComponent<Orvo::UiCanvas>());
    EXPECT_NEAR(target->x, icon.x, 0.5f);
    EXPECT_NEAR(target->y, icon.y, 0.5f);
    // Past x = 960 and above y = 576, with y counted up from the bottom of the screen.
    EXPECT_GT(target->x, 1280 * 0.75f) << "the gem counter sits top right";
    EXPECT_GT(target->y, 720 * 0.8f);

    hud.Hide(std::any{});
    EXPECT_EQ(hided, 1);
    EXPECT_FALSE(hud.sceneObject().activeSelf());
    EXPECT_FALSE(Gem::GemIconScreenPosition()) << "no counter to fly to while hidden";
    EXPECT_TRUE(Core::InputTouch::Enable());

    hud.Show(nullptr);
    EXPECT_TRUE(Gem::GemIconScreenPosition());
    // `hud` refers to the destroyed instance from here on and must not be used again.
    Tumblix::UiLevel::Protoform.DestroyInstance();
    Step();
    EXPECT_FALSE(Gem::GemIconScreenPosition) << "the answer goes with the HUD";
}

} // namespace
