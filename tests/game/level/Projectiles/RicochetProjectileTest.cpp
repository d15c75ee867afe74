// The ricochet ball on the real physics with the shipped template: its straight flight and bounces, planned
// and computed, breaking through, going limp.
#include "game/level/Projectiles/RicochetProjectile.h"
#include "engine/physics/Physics.h"
#include "game/level/PhysicalSystem/DestructionInfo.h"
#include "game/level/Trajectory/TrajectoryCalculator.h"
#include "tests/game/level/Objects/ObjectsFixture.h"
#include "tests/game/level/Projectiles/ProjectileFixture.h"

#include <cmath>
#include <fstream>
#include <iterator>

using namespace Tumblix;
using namespace Tumblix::Testing;
using Level::RicochetProjectile;
using Orvo::Vector3;
using State = RicochetProjectile::State;

namespace {

struct RicochetTest : ProjectileFixture {
    // Gravity is set through a static call, so it is pinned down here before each test of this
    // fixture rather than taken from whatever ran earlier.
    RicochetTest() { Orvo::Physics::SetGravity({0, -9.81f, 0}); }

    // Builds the ball from the template file in the source tree, joins it to the scene and runs
    // Init, so its trails are already playing when the caller gets it. Launching is left to the
    // caller, who can still change the tuning fields first.
    RicochetProjectile& MakeBall(Vector3 at) {
        std::string error;
        std::ifstream file(std::filesystem::path(TUMBLIX_SOURCE_DIR) / "content/Figures/RicochetBall.json");
        const std::string text((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
        auto asset = Orvo::Template::Parse(text, "Figures/RicochetBall", error);
        EXPECT_TRUE(asset) << "the ricochet ball template loads: " << error;
        Orvo::SceneObject* o = Orvo::Instantiate(*asset, scene);
        // The fixture's destructor switches off everything listed here before it uninstalls the
        // look that the trails report to.
        heroes.emplace_back(o);
        auto* ball = o->GetComponent<RicochetProjectile>();
        ball->Init(at, everywhere, nullptr);
        // Long enough not to slow down or drop within a test unless it asks.
        ball->secondsToStartSlowingDown = 100;
        ball->secondsWithoutRicochetToActivateTumblix = 100;
        ball->ricochetsCountToStartSlowingDown = 100;
        return *ball;
    }
    // A wall the ball can follow a plan off: its part records where it was at each physics step.
    BodyRig RicochetWall(const std::string& name, Vector3 at, Vector3 size, std::vector<Tag> tags = {}) {
        BodyRig rig = Wall(name, at, size, tags);
        rig.colliders[0]->sceneObject().AddComponent<Level::RicochetCollider>();
        return rig;
    }
    // The other bodies the ball touched, in order.
    std::vector<PhysicalBody*> Touched(const RicochetProjectile& ball) const {
        // Pairs that do not include the ball are skipped. A body is listed once for each recorded
        // contact start, so it can appear more than once.
        std::vector<PhysicalBody*> bodies;
        for (const auto& info : events.started)
            if (info.pair.IsMember(ball.PhysicalBody()))
                bodies.push_back(info.pair.GetTheOtherMember(ball.PhysicalBody()));
        return bodies;
    }
    // The condition is tested before each step, so one that already holds costs no step. Running
    // out of steps (400 are 8 s) is not reported, so callers must check the outcome themselves.
    void StepUntil(const std::function<bool()>& done, int steps = 400) {
        for (int i = 0; i < steps && !done(); ++i)
            Step();
    }
};

} // namespace

TEST_F(RicochetTest, CurlsUpThenFliesStraightWithoutGravity) {
    RicochetProjectile& ball = MakeBall({0, 2, 0});
    ball.FlyFromCannon({1, 0, 0}, 10);
    EXPECT_EQ(ball.CurrentState(), State::TurningIntoSphere);
    EXPECT_FALSE(ball.UsesGravity());
    // Ten steps are 0.2 s, enough to get past the curling up before the straight flight is
    // measured.
    Step(0.02, 10);
    EXPECT_EQ(ball.CurrentState(), State::Sphere) << "a ball after 0.15 s";
    const Vector3 before = ball.transform().position();
    Step(0.02, 25);
    const Vector3 after = ball.transform().position();
    // 25 steps of 0.02 s at speed 10 make 5 units, and the tolerance is little more than the 0.2
    // units of a single step. Falling freely for the whole 0.7 s would have cost about 2.4 units
    // of height.
    EXPECT_NEAR(after.x - before.x, 5.0f, 0.25f) << "10 units a second";
    EXPECT_NEAR(after.y, 2.0f, 1e-3f) << "no gravity on the ball";
    EXPECT_TRUE(ball.IsActive());
}

// Off a side wall and a ceiling into a target, at the launch speed all the way.
TEST_F(RicochetTest, EachTrailFollowsItsOwnLimb) {
    RicochetProjectile& ball = MakeBall({0, 2, 0});
    const Level::TrailsPlace& at = ball.trailsPlace;
    // The order must match RecordingLook::offsets, because the loop compares the two by index. Two
    // limbs swapped by the ball would then show up as wrong offsets.
    const Orvo::Transform* limbs[5] = {at.pelvis.Get(), at.footLeft.Get(), at.footRight.Get(),
                                       at.handLeft.Get(), at.handRight.Get()};
    const char* names[5] = {"pelvis", "footLeft", "footRight", "handLeft", "handRight"};
    const Vector3 root = ball.transform().position();
    for (int i = 0; i < 5; ++i) {
        ASSERT_NE(limbs[i], nullptr) << names[i];
        // The offsets are compared with the limb's place relative to the ball's root, in world
        // axes and without a launch.
        const Vector3 expected = limbs[i]->position() - root;
        EXPECT_LT(Vector3::Distance(look.offsets[i], expected), 1e-4f)
            << names[i] << " trails at (" << look.offsets[i].x << ", " << look.offsets[i].y << ")";
    }
}

// The path meets the target for any ball radius r. The centre turns at x = 3.8 - r on the side
// wall and at y = 7.8 - r under the ceiling, where x is -0.2 - r. Descending the remaining 4.3 - r
// to y = 3.5 brings it to x = -4.5, the middle of the target.
TEST_F(RicochetTest, BouncesOffTwoWallsIntoATarget) {
    BodyRig side = Wall("side", {4, 4, 0}, {0.4f, 20, 2});
    BodyRig ceiling = Wall("ceiling", {0, 8, 0}, {20, 0.4f, 2});
    BodyRig target = Wall("target", {-4.5f, 3.5f, 0}, {1, 1, 1}, {Tag::Target});
    RicochetProjectile& ball = MakeBall({0, 0, 0});
    const Vector3 d = Vector3{1, 1, 0}.Normalized();
    ball.FlyFromCannon(d, 12);
    StepUntil([&] {
        const auto t = Touched(ball);
        return std::find(t.begin(), t.end(), target.body) != t.end();
    });
    const auto touched = Touched(ball);
    // Stops the test here if contacts are missing, since the next lines index the first three.
    ASSERT_GE(touched.size(), 3u);
    EXPECT_EQ(touched[0], side.body);
    EXPECT_EQ(touched[1], ceiling.body);
    EXPECT_EQ(touched[2], target.body);
    EXPECT_EQ(ball.RicochetsCount(), 3) << "the target is no wall to break through either: a bounce too";
    EXPECT_NEAR(ball.Speed(), 12.0f, 1e-4f) << "no slowing down yet";
    // No plan was ever set, so these bounces all came from the contacts.
    EXPECT_FALSE(ball.HasTrajectory());
}

// The bounce the player saw is followed exactly while the wall stays put; once it has moved, the bounce is
// computed from the contact and the plan is gone for the rest of the flight.
TEST_F(RicochetTest, FollowsThePlanOnlyWhileTheObstacleHasNotMoved) {
    for (const float moved : {0.0f, 0.1f}) {
        SCOPED_TRACE(moved);
        BodyRig wall = RicochetWall("wall" + std::to_string(moved), {6, 3, 0}, {0.4f, 20, 2});
        // The wall's RicochetCollider records its place during a physics step, so one step has to
        // run before the plan is made.
        Step();
        const float angle = 20.0f * Orvo::Maths::Deg2Rad;
        auto [plan, drawn] =
            Level::TrajectoryCalculator::CalculateRicochetTrajectory({0, 2, 0}, angle, 0.3f, nullptr);
        ASSERT_FALSE(plan.hitObjectsInfo.empty());
        const auto planned = plan.hitObjectsInfo[0];
        // The wall moves after planning and before the launch. With 0 it is set to the place it
        // already had, so both passes run the same steps.
        wall.root->transform().SetPosition({6 + moved, 3, 0});
        RicochetProjectile& ball = MakeBall({0, 2, 0});
        ball.SetTrajectory(plan);
        ball.FlyFromCannon({std::cos(angle), std::sin(angle), 0}, 12);
        StepUntil([&] { return ball.RicochetsCount() > 0; });
        ASSERT_EQ(ball.RicochetsCount(), 1);
        EXPECT_EQ(ball.HasTrajectory(), moved == 0.0f);
        const Orvo::Vector2 dir = ball.FlyingDirection();
        if (moved == 0.0f) {
            EXPECT_NEAR(dir.x, planned.ricochetDirection.x, 1e-5f);
            EXPECT_NEAR(dir.y, planned.ricochetDirection.y, 1e-5f);
        } else {
            EXPECT_LT(dir.x, 0.0f) << "back off the wall by its normal";
            // A wall facing along x turns only the x part of the direction, so y stays near sin
            // 20°, about 0.34. The tolerance is wider than for the planned bounce because this one
            // is worked out from the contact.
            EXPECT_NEAR(dir.y, std::sin(angle), 0.05f);
        }
        // Both are switched off so that the next pass does not run into them.
        wall.root->SetActive(false);
        ball.sceneObject().SetActive(false);
    }
}

TEST_F(RicochetTest, BreaksThroughWhatItIsFastEnoughForAndBouncesOffTheRest) {
    struct Case {
        float impulseToBreak;
        std::vector<Tag> tags;
        // The ball can spend at most 20, so 5 breaks and 25 does not. The last case costs only 5
        // as well, but the Target tag makes the ball bounce all the same.
        bool breaks;
    } const cases[] = {{5, {Tag::Wood, Tag::Destructible}, true},
                       {25, {Tag::Wood, Tag::Destructible}, false},
                       {5, {Tag::Target, Tag::Destructible}, false}};
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(n);
        BodyRig plank = MakeBody("plank" + std::to_string(n++), c.tags, 0, false, {5, 2, 0});
        static_cast<Orvo::BoxCollider*>(plank.colliders[0])->SetSize({0.3f, 4, 2});
        // The plank is inactive while the component is added, so it comes back to life with its
        // impulse already set.
        plank.root->SetActive(false);
        auto& info = plank.root->AddComponent<PhysicalSystem::DestructionInfo>();
        info.impulseToBreak = c.impulseToBreak;
        plank.root->SetActive(true);
        RicochetProjectile& ball = MakeBall({0, 2, 0});
        ball.maxDestructionImpulse = 20;
        ball.minSpeedToActivateTumblix = 4;
        ball.FlyFromCannon({1, 0, 0}, 12);
        // The plank ends at x = 5.15, so passing 7 means the ball is clear of it. A bounce ends
        // the wait early.
        StepUntil([&] { return ball.transform().position().x > 7 || ball.RicochetsCount() > 0; }, 200);
        if (c.breaks) {
            EXPECT_EQ(ball.RicochetsCount(), 0);
            // Breaking costs speed in proportion to the impulse: 5 of 20 takes a quarter of the 8
            // units above the minimum, leaving 10.
            EXPECT_NEAR(ball.Speed(), 12 - (12 - 4) * 5.0f / 20.0f, 1e-4f) << "a quarter of the usable speed";
            EXPECT_GT(ball.transform().position().x, 7.0f) << "on through";
        } else {
            EXPECT_EQ(ball.RicochetsCount(), 1);
            EXPECT_LT(ball.FlyingDirection().x, 0.0f);
        }
        plank.root->SetActive(false);
        ball.sceneObject().SetActive(false);
    }
}

TEST_F(RicochetTest, SlowsDownFromTheBounceAfterTheCountAndDropsWhenTooSlow) {
    Wall("left", {-3, 2, 0}, {0.4f, 20, 2});
    Wall("right", {3, 2, 0}, {0.4f, 20, 2});
    RicochetProjectile& ball = MakeBall({0, 2, 0});
    ball.ricochetsCountToStartSlowingDown = 3;
    ball.collisionSpeedMultiplier = 0.5f;
    ball.minSpeedToActivateTumblix = 2;
    ball.FlyFromCannon({1, 0, 0}, 12);
    std::vector<float> speeds;
    for (int i = 0; i < 600 && ball.CurrentState() != State::Tumblix; ++i) {
        // At 12 units a second a step covers 0.24 units, far less than the gap between the walls,
        // so a step holds at most one bounce and no speed is missed.
        const int before = ball.RicochetsCount();
        Step();
        if (ball.RicochetsCount() != before)
            speeds.push_back(ball.Speed());
    }
    // Bounces one to three keep 12, then come 6, 3 and 1.5. The last is below the minimum of 2, so
    // the ball drops. Halving is exact in floating point, which allows the plain comparison.
    const std::vector<float> want{12, 12, 12, 6, 3, 1.5f};
    EXPECT_EQ(speeds, want) << "the 4th and later bounces halve the speed";
    EXPECT_EQ(ball.CurrentState(), State::Tumblix);
    EXPECT_FALSE(ball.IsActive());
    EXPECT_TRUE(ball.pelvis.Get()->activeSelf());
    EXPECT_TRUE(ball.UsesGravity());
}

TEST_F(RicochetTest, VictoryDropsEveryBallWithItsVelocity) {
    RicochetProjectile& a = MakeBall({0, 2, 0});
    RicochetProjectile& b = MakeBall({0, 6, 0});
    a.FlyFromCannon({1, 0, 0}, 10);
    b.FlyFromCannon({0, 1, 0}, 8);
    // 0.24 s takes both balls past curling up before the victory is announced.
    Step(0.02, 12);
    Level::LevelEvents::EventFinish::Register(Level::LevelEvents::FinishType::Victory);
    Step();
    for (RicochetProjectile* ball : {&a, &b}) {
        EXPECT_EQ(ball->CurrentState(), State::Tumblix);
        // IsActive is false although the bodies still move, so for this ball it does not mean
        // lying at rest.
        EXPECT_FALSE(ball->IsActive());
    }
    EXPECT_NEAR(a.mainBody.Get()->velocity().x, 10.0f, 0.5f);
    // One step of gravity takes about 0.2 off the upward speed, which the tolerance covers.
    EXPECT_NEAR(b.mainBody.Get()->velocity().y, 8.0f, 0.5f);
}

TEST_F(RicochetTest, PushesBendTheFlightInTheTwoSupportedModes) {
    RicochetProjectile& ball = MakeBall({0, 2, 0});
    ball.FlyFromCannon({1, 0, 0}, 3);
    ball.AddForce({0, 4, 0}, Orvo::ForceMode::Impulse, true);
    // The push adds 4 upward to the 3 along x, giving (3, 4): length 5, direction (0.6, 0.8). It
    // shows at once, without a physics step.
    EXPECT_NEAR(ball.Speed(), 5.0f, 1e-5f);
    EXPECT_NEAR(ball.FlyingDirection().x, 0.6f, 1e-5f);
    EXPECT_NEAR(ball.FlyingDirection().y, 0.8f, 1e-5f);
    // Over one step this is (-3, -4), exactly the opposite of the current velocity, so the ball
    // stops.
    ball.AddForce({-150, -200, 0}, Orvo::ForceMode::Acceleration, true); // times the 0.02 s step
    EXPECT_NEAR(ball.Speed(), 0.0f, 1e-4f);
    // Any mode the ball does not support must fail loudly instead of being ignored.
    EXPECT_THROW(ball.AddForce({1, 0, 0}, Orvo::ForceMode::Force, true), std::logic_error);
}

// Both inner faces lie 4 units from the start and the ball flies along the diagonal, so it reaches
// them together. The single bounce has to flip x and y at once; handling the walls one after the
// other would count two.
TEST_F(RicochetTest, ACornerMakesOneBounceOffBothWalls) {
    Wall("side", {4.2f, 0, 0}, {0.4f, 20, 2});
    Wall("ceiling", {0, 4.2f, 0}, {20, 0.4f, 2});
    RicochetProjectile& ball = MakeBall({0, 0, 0});
    ball.FlyFromCannon(Vector3{1, 1, 0}.Normalized(), 10);
    StepUntil([&] { return ball.RicochetsCount() > 0; });
    ASSERT_EQ(ball.RicochetsCount(), 1);
    EXPECT_NEAR(ball.FlyingDirection().x, -std::sqrt(0.5f), 1e-3f);
    EXPECT_NEAR(ball.FlyingDirection().y, -std::sqrt(0.5f), 1e-3f);
    Step(0.02, 5);
    EXPECT_EQ(ball.RicochetsCount(), 1) << "straight back out of the corner";
}

TEST_F(RicochetTest, ATeleportBlocksBouncesUntilTheSchedulersNextPass) {
    RicochetProjectile& ball = MakeBall({0, 2, 0});
    ball.FlyFromCannon({1, 0, 0}, 10);
    Step(0.02, 10);
    ball.Teleport({0, 6, 0}, {0, 1, 0}, 90, false);
    // The block has to hold right after the call, before any step has run.
    EXPECT_FALSE(ball.CanProcessCollisions());
    EXPECT_NEAR(ball.FlyingDirection().y, 1.0f, 1e-5f) << "leaves the exit portal its way";
    Step(0.02, 2);
    EXPECT_TRUE(ball.CanProcessCollisions());
}

namespace {

// Puts the catalogue's Place on top of the ricochet fixture, so these tests can use real level
// objects together with MakeBall.
struct RicochetCatalogueTest : CatalogueObjects<RicochetTest> {};

} // namespace

// A level object from the catalogue is only followed by plan once the ricochet level has marked its
// colliders: without the marks the ball cannot tell the plank stayed put and computes its bounce.
TEST_F(RicochetCatalogueTest, APlanOffACataloguePlankHoldsOnlyOnceItsCollidersAreMarked) {
    for (const bool marked : {true, false}) {
        SCOPED_TRACE(marked);
        auto& plank = Place<Level::LevelObject>(21, {6, 3, 0}, {}, true, {0, 0, 90});
        plank.SetIsStatic(true);
        if (marked)
            plank.AddRicochetColliders();
        EXPECT_EQ(plank.WereRicochetCollidersAdded(), marked);
        // The marks must be on before this step, which gives them a recorded place for the plan to
        // be checked against.
        Step();
        const float angle = 20.0f * Orvo::Maths::Deg2Rad;
        auto [plan, drawn] =
            Level::TrajectoryCalculator::CalculateRicochetTrajectory({0, 2, 0}, angle, 0.3f, nullptr);
        ASSERT_FALSE(plan.hitObjectsInfo.empty());
        RicochetProjectile& ball = MakeBall({0, 2, 0});
        ball.SetTrajectory(plan);
        // The launch repeats the start point and angle of the plan, so the first contact is the
        // planned one and only the marks differ between passes.
        ball.FlyFromCannon({std::cos(angle), std::sin(angle), 0}, 12);
        StepUntil([&] { return ball.RicochetsCount() > 0; });
        ASSERT_EQ(ball.RicochetsCount(), 1);
        // The plank stays put in both passes, yet without marks the plan is dropped at the first
        // bounce.
        EXPECT_EQ(ball.HasTrajectory(), marked);
        plank.sceneObject().SetActive(false);
        ball.sceneObject().SetActive(false);
    }
}
