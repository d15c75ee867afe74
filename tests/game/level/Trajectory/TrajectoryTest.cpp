/*
 * Checks the predicted shot paths against real colliders, and the dots drawn along such a path.
 * The fixture sets the gravity and builds box walls, stepping the engine after each one so that
 * the calculator's casts run against a finished world. The arc and the ricochet calculation both
 * yield a TrajectoryInfo, whose positions are what PlaceDots turns into evenly spaced dots. The
 * drawer tests fill in those positions by hand and need no physics. The casts start at the origin,
 * so expected points can be written as plain offsets.
 */
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/PhysicsSystem.h"
#include "game/level/Objects/Gem.h"
#include "game/level/Objects/LevelObject.h"
#include "game/level/Trajectory/TrajectoryCalculator.h"
#include "game/level/Trajectory/TrajectoryDrawer.h"
#include "tests/game/level/PhysicalSystem/PhysicalSystemFixture.h"

#include <cmath>
#include <limits>

namespace Tumblix::Testing {
namespace {

using Level::TrajectoryCalculator;
using Level::TrajectoryInfo;

// The angle is in radians, 45 degrees times pi / 180. Gravity is set in the constructor, so it is
// in place before a test body computes an arc.
struct TrajectoryTest : PhysicalSystemFixture {
    Orvo::PhysicsSystem physics{engine};
    const float angle = 45.0f * 0.017453292f;
    const float speed = 12.0f;

    TrajectoryTest() { Orvo::Physics::SetGravity({0, -9.81f, 0}); }

    // A box body of one part on the root, optionally a level object (or a gem) as well.
    template <class Kind = Level::LevelObject>
    BodyRig Wall(Orvo::Vector3 position, Orvo::Vector3 size, std::vector<Tag> tags = {},
                 bool trigger = false) {
        // The cast below relies on MakeBody giving the root a box as its first collider; another
        // shape there would make the static_cast invalid.
        BodyRig rig = MakeBody("Wall", tags, 0, false, position);
        auto* box = static_cast<Orvo::BoxCollider*>(rig.colliders[0]);
        box->SetSize(size);
        box->SetIsTrigger(trigger);
        rig.root->AddComponent<Kind>();
        // Steps last, once the size, the trigger flag and the level component are in place.
        Step();
        return rig;
    }
    // Expected points come from the calculator's own offset formula, so these tests check which
    // times are sampled and where the arc ends, not the formula itself.
    Orvo::Vector3 Arc(float time) const { return TrajectoryCalculator::CalcOffset(speed, angle, time); }
};

TEST_F(TrajectoryTest, FreeArcHasNineteenPointsEndingAtTwoPointTwoEightSeconds) {
    auto info = TrajectoryCalculator::CalculatePhysicalTrajectory({}, speed, angle, nullptr);
    ASSERT_TRUE(info);
    ASSERT_EQ(info->positions.size(), 19u);
    EXPECT_TRUE(info->useSmoothedCurves);
    EXPECT_EQ(info->positions.front(), Arc(0.12f));
    EXPECT_EQ(info->positions.back(), Arc(2.28f));
    EXPECT_FALSE(info->firstHitObject);
    EXPECT_FALSE(TrajectoryCalculator::CalculatePhysicalTrajectory({}, 0.0f, angle, nullptr));
}

TEST_F(TrajectoryTest, ArcStopsBeforeTheFirstObstacleButNotAtGemsOrTheMuzzle) {
    // Between the 3rd and 4th points (0.36 s and 0.48 s).
    Orvo::Vector3 between = (Arc(0.36f) + Arc(0.48f)) * 0.5f;
    // The target stands between two sampled points, so the arc must be checked along the segments
    // and not just at the points. The gem at 0.18 s lies between the 1st and 2nd points and would
    // cut the list to one if it counted; the muzzle box at 0.05 s lies before the 1st.
    BodyRig target = Wall(between, {0.2f, 3, 1}, {Tag::Target});
    BodyRig gem = Wall<Level::Objects::Gem>(Arc(0.18f), {0.2f, 3, 1});
    BodyRig muzzle = Wall(Arc(0.05f), {0.1f, 0.1f, 1});
    auto* object = target.root->GetComponent<Level::LevelObject>();

    auto info = TrajectoryCalculator::CalculatePhysicalTrajectory({}, speed, angle, object);
    ASSERT_TRUE(info);
    EXPECT_EQ(info->positions.size(), 3u);
    EXPECT_EQ(info->firstHitObject.Get(), target.root->GetComponent<PhysicalBodyPart>());
    EXPECT_TRUE(info->wasTargetHit);
    // The same tagged wall is hit again, but without a target object passed in the flag stays
    // false: the tag alone does not set it.
    EXPECT_FALSE(TrajectoryCalculator::CalculatePhysicalTrajectory({}, speed, angle, nullptr)->wasTargetHit);
}

TEST_F(TrajectoryTest, RicochetPathsIntoSpaceOffAWallAndIntoATrigger) {
    // With nothing in the way the path is two points, 1 and 30 units from the start along the
    // shot.
    auto [emptyRecord, empty] = TrajectoryCalculator::CalculateRicochetTrajectory({}, 0.0f, 0.25f, nullptr);
    EXPECT_EQ(empty.positions, (std::vector<Orvo::Vector3>{{1, 0, 0}, {30, 0, 0}}));
    EXPECT_TRUE(emptyRecord.hitObjectsInfo.empty());
    EXPECT_FALSE(empty.useSmoothedCurves);

    // A wall whose face is at x = 10; a destructible plank and the target on the way are passed.
    BodyRig wall = Wall({10.5f, 0, 0}, {1, 20, 1});
    // At 30 degrees the shot is about 2.9 high at x = 5, within the plank's half height of 4, and
    // about 5.8 high at x = 10, within the wall's 10. It therefore really crosses both, and the
    // plank has to be passed over on purpose.
    BodyRig plank = Wall({5, 0, 0}, {0.2f, 8, 1}, {Tag::Destructible, Tag::Target});
    auto* target = plank.root->GetComponent<Level::LevelObject>();
    float radius = 0.25f;
    float cast = radius * TrajectoryCalculator::CastRadiusMultiplier;
    float shot = 30.0f * 0.017453292f;
    auto [record, path] = TrajectoryCalculator::CalculateRicochetTrajectory({}, shot, radius, target);
    ASSERT_EQ(path.positions.size(), 3u);
    ASSERT_EQ(record.hitObjectsInfo.size(), 1u);
    const auto& bounce = record.hitObjectsInfo[0];
    // The recorded position is the centre of the cast circle, which stops one cast radius short of
    // the face.
    EXPECT_NEAR(bounce.collisionPosition.x, 10.0f - cast, 1e-3f);
    // The face looks along x, so the bounce turns the x part of the direction round and keeps the
    // y part.
    EXPECT_NEAR(bounce.ricochetDirection.x, -std::cos(shot), 1e-4f);
    EXPECT_NEAR(bounce.ricochetDirection.y, std::sin(shot), 1e-4f);
    EXPECT_EQ(bounce.hitObject.Get(), wall.root->GetComponent<PhysicalBodyPart>());
    EXPECT_TRUE(path.wasTargetHit);
    // After the bounce the path is drawn for 6 more units.
    Orvo::Vector3 end = bounce.collisionPosition + bounce.ricochetDirection * 6.0f;
    EXPECT_NEAR(path.positions[2].x, end.x, 1e-3f);
    EXPECT_NEAR(path.positions[2].y, end.y, 1e-3f);

    // The trigger's near face is at 4 - 0.1 = 3.9, in front of the plank and the wall. The path
    // ends there without a bounce, so the record stays empty.
    BodyRig portal = Wall({4, 0, 0}, {0.2f, 1, 1}, {}, true);
    auto [portalRecord, portalPath] =
        TrajectoryCalculator::CalculateRicochetTrajectory({}, 0.0f, radius, nullptr);
    EXPECT_EQ(portalPath.positions.size(), 2u);
    EXPECT_NEAR(portalPath.positions[1].x, 3.9f - cast, 1e-3f);
    EXPECT_TRUE(portalRecord.hitObjectsInfo.empty());
}

// The path is 10 long, so dots at 0.5, 1.5 and on to 9.5 make ten, and the gradient time is the
// distance over the length: 0.5 / 10 = 0.05 for the first. The corner at x = 4 must not restart
// the spacing; the dots around it are at 3.5 and 4.5. A single point or two equal ones have no
// length and give no dots.
TEST(TrajectoryDrawerTest, DotsKeepTheirSpacingAlongThePath) {
    TrajectoryInfo info;
    info.positions = {{0, 0, 0}, {4, 0, 0}, {10, 0, 0}};
    auto dots = Level::TrajectoryDrawer::PlaceDots(info, 1.0f, 0.5f);
    ASSERT_EQ(dots.size(), 10u);
    for (size_t i = 0; i < dots.size(); ++i) {
        EXPECT_NEAR(dots[i].position.x, 0.5f + static_cast<float>(i), 1e-4f);
        EXPECT_NEAR(dots[i].gradientTime, 0.05f + 0.1f * static_cast<float>(i), 1e-5f);
    }
    info.positions = {{1, 1, 0}};
    EXPECT_TRUE(Level::TrajectoryDrawer::PlaceDots(info, 1.0f, 0.0f).empty());
    info.positions = {{1, 1, 0}, {1, 1, 0}};
    EXPECT_TRUE(Level::TrajectoryDrawer::PlaceDots(info, 1.0f, 0.0f).empty());
}

// A path from hostile content ends at once with a bounded number of dots: points far outside the world, more
// points than a prediction has, or a step too small to move along the length.
TEST(TrajectoryDrawerTest, AHostilePathDrawsABoundedNumberOfDots) {
    using Drawer = Level::TrajectoryDrawer;
    struct Case {
        const char* name;
        std::vector<Orvo::Vector3> positions;
        float interval;
        size_t dots;
    };
    const float inf = std::numeric_limits<float>::infinity();
    // Two outcomes are told apart: bad positions or a zero step give no dots, while a path within
    // the world that asks for too many is cut at MaxDots. The last case would need about 1800 /
    // 0.55 = 3272 dots. At 1e-6 a float near 900 no longer changes when the step is added, so a
    // loop that waits to reach the end would not finish.
    const std::vector<Case> cases = {
        {"a point at 1e30", {{0, 0, 0}, {1e30f, 0, 0}}, 0.55f, 0},
        {"a point past the world", {{0, 0, 0}, {Drawer::MaxWorldExtent * 2, 0, 0}}, 0.55f, 0},
        {"an infinite point", {{0, 0, 0}, {0, inf, 0}}, 0.55f, 0},
        {"more points than a prediction", std::vector<Orvo::Vector3>(Drawer::MaxPoints + 1), 0.55f, 0},
        {"a tiny step", {{0, 0, 0}, {900, 0, 0}}, 1e-6f, Drawer::MaxDots},
        {"no step", {{0, 0, 0}, {9, 0, 0}}, 0.0f, 0},
        {"a long path within the world", {{-900, 0, 0}, {900, 0, 0}}, 0.55f, Drawer::MaxDots},
    };
    for (const Case& c : cases) {
        TrajectoryInfo info;
        info.positions = c.positions;
        EXPECT_EQ(Drawer::PlaceDots(info, c.interval, 0.5f).size(), c.dots) << c.name;
    }
}

// Rounding down would fail here: -2.7 / 0.5 is -5.4, which goes to -5 and gives -2.5, where a
// floor would give -3. In the same way -0.3 becomes 0 and not -1.
TEST(TrajectoryCalculatorTest, SnapGoesTowardsZero) {
    EXPECT_EQ(Level::Vector3Extension::Snap({2.7f, -2.7f, 4.0f}, 0.5f), Orvo::Vector3(2.5f, -2.5f, 4.0f));
    EXPECT_EQ(Level::Vector2Extension::Snap({1.2f, -0.3f}, 1.0f), Orvo::Vector2(1.0f, 0.0f));
}

} // namespace
} // namespace Tumblix::Testing
