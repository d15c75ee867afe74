/*
 * Plays levels written by each test and checks what the level reports: shot counts, run-outs,
 * victories, camera and zone. Two tests fire through the cannon's own touch input; the others
 * register the shot, hit or landing events by hand, then call Deliver() or Step() before reading
 * the state. StartLevelScene returns once the cannon awaits input, so the tests that look at an
 * earlier moment or at a refused index switch scenes themselves. Counters such as runOuts and
 * victories belong to the fixture and add up until a test resets them.
 */
#include "game/level/Objects/Target.h"
#include "game/level/Projectiles/ProjectileBase.h"
#include "game/play/Autoplay/Autoplayer.h"
#include "game/play/Camera/CameraController.h"
#include "tests/game/play/PlayFixture.h"

#include <cmath>
#include <limits>

namespace Tumblix::Testing {
namespace {

using LevelInPlay = Tumblix::Level::Level;
namespace Objects = Tumblix::Level::Objects;
using Objects::CannonBase;

struct LevelTest : PlayFixture {
    // Fires at the first target through the cannon's own aiming, as a player's tap there would.
    void Aim(LevelInPlay& level) {
        // The drag starts and ends on the same chosen point, so the shot depends on where the
        // touch is and not on a drag path.
        const Orvo::Vector2 touch = Autoplayer::ChooseTouch(level, true);
        level.CannonInput()->StartDrag(touch);
        level.CannonInput()->FinishDrag(true, touch);
    }
};

// The level tells how many shots it has before it tells it has loaded, and shooting waits a frame for both.
TEST_F(LevelTest, TheShotCountComesBeforeTheLoadedEventAndShootingWaitsAFrame) {
    // Four shots instead of the default three, so the expected "count 4" has to come from this
    // header. Order 1 in the header is index 0 in the events and in the transfer record.
    WriteLevel("One", GameMode::Classic, 1, Bodies::OneTarget(), 4);
    std::vector<std::string> order;
    LevelInPlay::EventChangeProjectilesCount::Action onCount{
        [&order](int n) { order.push_back("count " + std::to_string(n)); }};
    LevelInPlay::EventLoaded::Action onLoaded{
        [&order](GameMode, int i) { order.push_back("loaded " + std::to_string(i)); }};
    LevelInPlay::EventChangeProjectilesCount::Subscribe(onCount);
    LevelInPlay::EventLoaded::Subscribe(onLoaded);
    // The scene is switched to directly because StartLevelScene would step until the cannon awaits
    // input and so run past the frame this test examines.
    Core::SwitcherScenes::SwitchScene(Core::LinkScene{"Scenes/Level"},
                                      std::make_shared<LevelTransferData>(GameMode::Classic, 0));
    // RunUntil tests its condition before each step, so it returns right after the frame that
    // brought the first event. No further frame is run before the comparison below, so both events
    // have to come in that one frame.
    ASSERT_TRUE(RunUntil([&] { return !order.empty(); }, 5.0));
    auto* scene = dynamic_cast<LevelScene*>(Core::SwitcherScenes::Current());
    ASSERT_NE(scene, nullptr);
    LevelInPlay& level = LevelOf(*scene);
    EXPECT_EQ(order, (std::vector<std::string>{"count 4", "loaded 0"}));
    EXPECT_NE(level.CurrentCannon()->CurrentState(), CannonBase::State::AwaitingInput)
        << "the events are delivered before the cannon waits for input";
    Step();
    EXPECT_EQ(level.CurrentCannon()->CurrentState(), CannonBase::State::AwaitingInput);
    // Both handlers write to the local vector, so they are removed before it goes out of scope.
    LevelInPlay::EventChangeProjectilesCount::Unsubscribe(onCount);
    LevelInPlay::EventLoaded::Unsubscribe(onLoaded);
}

// How long the level waits for moving figures after its last shot before it offers a second chance.
TEST_F(LevelTest, TheLoseWaitLastsByModeAndEndsAtOnceWhenNothingMoves) {
    struct Case {
        GameMode mode;
        bool moving;
        double stopAfter; // game seconds after which the figure stops (<0: never)
        double wait;      // expected game seconds from the shot to the offer
    };
    // In Classic the offer comes when the figure stops, or after 5 s if it goes on moving: 0, 5
    // and 1. In the Ricochet rows it comes 2 s after the figure is still: stopping at 3 s gives 5,
    // and nothing moving gives 2.
    for (const Case c : {Case{GameMode::Classic, false, -1, 0.0}, Case{GameMode::Classic, true, -1, 5.0},
                         Case{GameMode::Classic, true, 1.0, 1.0}, Case{GameMode::Ricochet, true, 3.0, 5.0},
                         Case{GameMode::Ricochet, false, -1, 2.0}}) {
        SCOPED_TRACE(static_cast<int>(c.mode));
        SCOPED_TRACE(c.moving);
        // The single shot makes one Fire() enough to empty the level and start the wait.
        WriteLevel("Wait", c.mode, 1, Bodies::OneTarget(), 1);
        LevelScene& scene = StartLevelScene(c.mode, 0);
        LevelInPlay& level = LevelOf(scene);
        // The rows share one fixture, so the count from the row before is cleared; otherwise the
        // wait below would end before its first frame.
        runOuts = 0;
        StandInFigure& figure = Fire(c.moving);
        Step();
        // Fire() merely registers the shot. The clock is read after the step that delivers it, so
        // the wait is measured from the frame in which the level counted the shot.
        const double shotAt = Orvo::Time::timeAsDouble();
        ASSERT_EQ(level.ProjectilesCount(), 0);
        ASSERT_TRUE(RunUntil(
            [&] {
                // The figure is stopped from inside the condition, which runs before each 0.02 s
                // frame, so it stops within about one frame of stopAfter. The tolerance of 0.1 s
                // below leaves room for five such frames.
                if (c.stopAfter >= 0 && Orvo::Time::timeAsDouble() - shotAt >= c.stopAfter)
                    figure.moving = false;
                return runOuts > 0;
            },
            20.0));
        EXPECT_NEAR(runOutAt - shotAt, c.wait, 0.1);
        EXPECT_EQ(runOuts, 1);
        // The offer is refused: the level ends as out of shots.
        lastRunOut(0);
        // The answer given through the callback shows up as a finish event, so it has to be
        // delivered before defeats is read.
        Deliver();
        EXPECT_EQ(defeats, 1);
        defeats = 0;
        // The next row starts a new scene in the same engine. The figure, the loaded scenes and
        // the HUD and popup instances are cleared here by hand, since the fixture's destructor
        // runs after the last row and not between rows.
        Orvo::Destroy(figure.sceneObject());
        for (Orvo::Scene* loaded : engine.loadedScenes())
            engine.UnloadScene(*loaded);
        UiLevel::Protoform.DestroyInstance();
        SuperZubboPopup::Protoform.DestroyInstance();
        Step();
    }
}

// A target reported twice, or two last targets in one drain, win the level once.
TEST_F(LevelTest, VictoryIsRaisedOnceWhateverTheReports) {
    WriteLevel(
        "Two", GameMode::Classic, 1,
        Bodies::Body({Bodies::Floor(), Bodies::Cannon(0, true), Bodies::Target(6), Bodies::Target(9)}));
    LevelInPlay& level = LevelOf(StartLevelScene(GameMode::Classic, 0));
    ASSERT_EQ(level.ActiveTargets().size(), 2u);
    // Both pointers are taken before anything is reported, because the level removes targets from
    // this list as they go; it is expected to be empty at the end.
    auto* first = level.ActiveTargets()[0];
    auto* second = level.ActiveTargets()[1];
    // All four reports are queued before the one Deliver(). The first target is therefore reported
    // a second time while the second target is still standing, and the second target's own repeat
    // comes after the level is already won.
    Objects::Target::EventCollidedWithProjectile::Register(first);
    Objects::Target::EventDestroyed::Register(first);
    Objects::Target::EventCollidedWithProjectile::Register(second);
    Objects::Target::EventDestroyed::Register(second);
    Deliver();
    EXPECT_TRUE(level.IsWon());
    EXPECT_EQ(victories, 1);
    EXPECT_TRUE(level.ActiveTargets().empty());
}

// A figure that flies into another cannon gives its shot back, cancels the lose wait and moves play there;
// one arriving while the camera moves is not counted.
TEST_F(LevelTest, AFigureLandingInAnotherCannonGivesTheShotBackAndMovesPlayThere) {
    // With one shot, firing it takes the count to 0 and starts the lose wait, which the landing
    // then has to undo. The second cannon has its camera at x 16 against 4 for the first, so the
    // switch involves a real camera move.
    WriteLevel("Multi", GameMode::MultiCannon, 1,
               Bodies::Body({Bodies::Floor(), Bodies::Cannon(0, true), Bodies::Cannon(12, false, 16),
                             Bodies::Target(30, 0.6f)}),
               1);
    LevelScene& scene = StartLevelScene(GameMode::MultiCannon, 0);
    LevelInPlay& level = LevelOf(scene);
    ASSERT_EQ(level.Cannons().size(), 2u);
    CannonBase* other = level.Cannons()[1];
    Objects::ICannonProjectile* fired = nullptr;
    // The fired projectile is made by the cannon, and the event is how the test gets hold of it.
    CannonBase::EventShotEnd::Action onShot{
        [&fired](Objects::ICannonProjectile* p, CannonBase::Trajectory) { fired = p; }};
    CannonBase::EventShotEnd::Subscribe(onShot);
    const Orvo::Camera* camera = level.Camera()->Camera();
    // The input takes screen points, so the world point (6, 6), up and to the right of the cannon
    // at x 0, is projected through the level's camera first.
    const Orvo::Vector3 aim = camera->WorldToScreenPoint({6.0f, 6.0f, 0.0f});
    level.CannonInput()->StartDrag({aim.x, aim.y});
    level.CannonInput()->FinishDrag(true, {aim.x, aim.y});
    ASSERT_TRUE(RunUntil([&] { return fired != nullptr; }, 3.0));
    CannonBase::EventShotEnd::Unsubscribe(onShot);
    Deliver();
    ASSERT_EQ(level.ProjectilesCount(), 0);
    ASSERT_TRUE(level.IsLosing());
    EXPECT_EQ(scene.SpentProjectilesCount(), 1);

    int returned = 0;
    LevelInPlay::EventProjectileReturned::Action onReturned{[&returned] { ++returned; }};
    LevelInPlay::EventProjectileReturned::Subscribe(onReturned);
    auto* body = dynamic_cast<Tumblix::Level::ProjectileBase*>(fired)->PhysicalBody();
    // The landing is reported by hand with the real projectile's body, so the result does not
    // depend on where the shot actually flies.
    CannonBase::EventCollisionWithProjectile::Register(other, body);
    Deliver();
    EXPECT_EQ(level.ProjectilesCount(), 1);
    EXPECT_EQ(returned, 1);
    EXPECT_FALSE(level.IsLosing()) << "the lose wait is cancelled";
    EXPECT_EQ(scene.SpentProjectilesCount(), 0);
    EXPECT_TRUE(level.IsSwitchingCannon());
    // The same body is reported again while the switch is under way. The count has to stay at 1
    // both because this figure was already returned and because arrivals are ignored during the
    // switch.
    CannonBase::EventCollisionWithProjectile::Register(other, body);
    Deliver();
    EXPECT_EQ(level.ProjectilesCount(), 1) << "not counted twice, nor during the switch";
    ASSERT_TRUE(RunUntil([&] { return !level.IsSwitchingCannon(); }, 5.0));
    EXPECT_EQ(level.CurrentCannon(), other);
    const Orvo::Vector3 eye = level.Camera()->transform().position();
    EXPECT_NEAR(eye.x, other->ConnectedCameraPosition().x, 1e-3f);
    LevelInPlay::EventProjectileReturned::Unsubscribe(onReturned);
}

// The game zone: a closed box in Ricochet, bounded only below elsewhere.
TEST_F(LevelTest, TheGameZoneIsClosedInRicochetAndOpenAboveAndAtTheSidesElsewhere) {
    // Both levels are written up front, each at index 0 of its own mode, so the second can be
    // started later without touching the repository.
    for (GameMode mode : {GameMode::Classic, GameMode::Ricochet}) {
        WriteLevel("Zone" + std::to_string(static_cast<int>(mode)), mode, 1, Bodies::OneTarget());
    }
    LevelInPlay& level = LevelOf(StartLevelScene(GameMode::Classic, 0));
    const Orvo::Rect open = level.GetGameZone();
    EXPECT_EQ(open.xMin(), -std::numeric_limits<float>::max());
    // Either infinity or the largest float is accepted as an open right side.
    EXPECT_TRUE(std::isinf(open.xMax()) || open.xMax() >= std::numeric_limits<float>::max());
    const Orvo::Camera& camera = *level.Camera()->Camera();
    // Half the height the camera sees at z 0, from 14 units away; the factor turns degrees into
    // radians. The cannon's record puts the camera at (4, 3, -14), and the zone reaches 2 units
    // past the view. With a field of view of 60 degrees, for example, h is about 8.08 and the
    // lower edge is 3 - 8.08 - 2 = -7.08.
    const float h = 14.0f * std::tan(camera.fieldOfView * 0.5f * 0.017453292f);
    EXPECT_NEAR(open.yMin(), 3.0f - h - 2.0f, 1e-3f);

    // Play() is called on the same level object, so the scene and the camera reference taken above
    // stay in use for the second zone.
    level.Play(GameMode::Ricochet, 0, false);
    const Orvo::Rect box = level.GetGameZone();
    // The width follows the screen the fixture sets: at 1280 by 720 the aspect is about 1.78, so
    // an h of 8.08 gives a w of about 14.4.
    const float w = h * camera.aspect();
    EXPECT_NEAR(box.xMin(), 4.0f - w - 2.0f, 1e-3f);
    EXPECT_NEAR(box.xMax(), 4.0f + w + 2.0f, 1e-3f);
    EXPECT_NEAR(box.yMax(), 3.0f + h + 2.0f, 1e-3f);
}

// A body that cannot be built is refused with the reason, not half-built.
TEST_F(LevelTest, ABrokenBodyIsRefusedWithItsReason) {
    struct Case {
        std::string body;
        std::string reason;
    };
    // Three different failures: records that parse but hold no first cannon, a record with an
    // unknown template after a valid cannon, and JSON that breaks off. Each row overwrites the
    // same "Broken" level.
    for (const Case& c :
         {Case{Bodies::Body({Bodies::Floor(), Bodies::Target(3)}), "no cannon is marked first"},
          Case{Bodies::Body({Bodies::Cannon(0, true), R"({"index": 999})"}), "template 999"},
          Case{"{\"data\": [1, 2", "no readable body"}}) {
        SCOPED_TRACE(c.reason);
        WriteLevel("Broken", GameMode::Classic, 1, c.body);
        // StartLevelScene gives up after 200 frames and still returns the scene, which lets a
        // level that does not become ready be inspected here.
        LevelInPlay& level = LevelOf(StartLevelScene(GameMode::Classic, 0));
        EXPECT_NE(level.LoadError().find(c.reason), std::string::npos) << level.LoadError();
        EXPECT_NE(level.LoadError().find("Broken"), std::string::npos) << "names the level";
        // In the second row a valid cannon comes before the bad record, so this also shows that
        // nothing read earlier is left behind.
        EXPECT_TRUE(level.LevelObjects().empty());
        for (Orvo::Scene* loaded : engine.loadedScenes())
            engine.UnloadScene(*loaded);
        Step();
    }
}

// The whole road of one level: load, aim, fire, the last target goes, the result screen, progress stored.
TEST_F(LevelTest, ALevelIsPlayedFromLoadToTheResultScreenAndItsProgressIsStored) {
    // One shot is enough for three stars and two for two stars. The single aimed shot below
    // therefore has to give 3 stars. The second level makes the first one not the last and gives
    // the result screen somewhere to go.
    WriteLevel("Road", GameMode::Classic, 1, Bodies::OneTarget(), 3, 2, 1);
    WriteLevel("Road2", GameMode::Classic, 2, Bodies::OneTarget(), 3, 2, 1);
    LevelScene& scene = StartLevelScene(GameMode::Classic, 0);
    LevelInPlay& level = LevelOf(scene);
    ASSERT_TRUE(level.LoadError().empty()) << level.LoadError();
    Aim(level);
    ASSERT_TRUE(RunUntil([&] { return victories > 0; }, 10.0)) << "the target is hit";
    EXPECT_EQ(victories, 1);
    ASSERT_TRUE(RunUntil(
        [&] {
            UiLevelComplete* popup =
                UiLevelComplete::Protoform.HasInstance() ? UiLevelComplete::Protoform.Instance() : nullptr;
            return popup && popup->IsShown();
        },
        10.0));
    EXPECT_EQ(Orvo::Time::timeScale(), 0.0f) << "time stands still under the result";
    EXPECT_EQ(scene.SpentProjectilesCount(), 1);
    EXPECT_EQ(scene.EarnedStarsCount(), 3);
    auto info = Player::GetLevelInfo(GameMode::Classic, 0);
    ASSERT_TRUE(info.has_value());
    EXPECT_EQ(info->receivedStars, 3);
    EXPECT_FALSE(scene.IsLastLevel());

    // Next level from the result screen.
    UiLevelComplete::Protoform.Instance()->Hide(UiLevelComplete::HideResult::NextLevel);
    // The index alone could change before the new level is playable, so the wait also asks for a
    // cannon that awaits input.
    ASSERT_TRUE(RunUntil([&] { return scene.CurrentLevelIndex() == 1 && Ready(); }, 10.0));
    EXPECT_GT(Orvo::Time::timeScale(), 0.0f);
}

// At the ends of the list the debug panel's previous and next level change nothing.
TEST_F(LevelTest, PreviousAndNextLevelAtTheEndsOfTheListDoNothing) {
    // With one level in the mode, index 0 is both the first and the last, so a single scene covers
    // both ends.
    WriteLevel("Only", GameMode::Classic, 1, Bodies::OneTarget());
    LevelScene& scene = StartLevelScene(GameMode::Classic, 0);
    DebugPanel::EventToPrevsLevel::Register();
    DebugPanel::EventToNextLevel::Register();
    Deliver();
    Step();
    EXPECT_EQ(scene.CurrentLevelIndex(), 0);
    EXPECT_TRUE(LevelOf(scene).LoadError().empty());
}

// A stored index out of the mode's range starts nothing and says why.
TEST_F(LevelTest, AnIndexOutOfRangeStartsNoLevel) {
    WriteLevel("Only", GameMode::Classic, 1, Bodies::OneTarget());
    Core::SwitcherScenes::SwitchScene(Core::LinkScene{"Scenes/Level"},
                                      std::make_shared<LevelTransferData>(GameMode::Classic, 7));
    // A refused index gives no ready state to wait for, so frames are run without a condition and
    // the scene is looked at afterwards.
    Step(0.02, 30);
    auto* scene = dynamic_cast<LevelScene*>(Core::SwitcherScenes::Current());
    ASSERT_NE(scene, nullptr);
    EXPECT_NE(scene->LoadError().find("no level 7"), std::string::npos) << scene->LoadError();
    EXPECT_TRUE(LevelOf(*scene).LevelObjects().empty());
}

} // namespace
} // namespace Tumblix::Testing
