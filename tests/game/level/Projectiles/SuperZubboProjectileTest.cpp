// The super figure's show path: its points and speeds from the launch, and the flight through its target on
// the real physics with the shipped template.
#include "game/level/Projectiles/SuperZubboProjectile.h"
#include "engine/physics/Physics.h"
#include "tests/game/level/Projectiles/ProjectileFixture.h"

#include <cmath>

using namespace Tumblix;
using namespace Tumblix::Testing;
using Level::SuperZubboProjectile;
using Orvo::Vector3;

namespace {

// Loads the super figure from its shipped template, so a test that sets no fields of its own runs
// with the values the template carries.
struct SuperZubboTest : ProjectileFixture {
    // The load is checked with EXPECT because the ASSERT macros return without a value and so do
    // not compile in a function that returns a reference.
    SuperZubboProjectile& MakeSuper(Vector3 at) {
        auto asset = Orvo::Template::Load("Figures/SuperZubbo");
        EXPECT_TRUE(asset) << "the super figure template loads";
        Orvo::SceneObject* o = Orvo::Instantiate(*asset, scene);
        heroes.emplace_back(o);
        auto* figure = o->GetComponent<SuperZubboProjectile>();
        figure->Init(at, everywhere, nullptr);
        return *figure;
    }
    Orvo::Transform& MakeTarget(Vector3 at) {
        Orvo::SceneObject& o = scene.CreateObject("target");
        o.transform().SetPosition(at);
        return o.transform();
    }
};

// Both fields are in degrees. Point 5 + k lies at shotAngle - 45 * (k + 1), give or take a full
// turn: for a shot at 180 the first is 135 and the fourth is 0, written as 360.
struct LoopCase {
    float shotAngle;
    float loopAngles[7]; // of points 5 to 11 around the loop's centre
};

class SuperZubboLoop : public SuperZubboTest, public ::testing::WithParamInterface<LoopCase> {};

} // namespace

// With a shot at 0 degrees d is (1, 0, 0), so points 0 to 4 lie at (0, 2, 0), (1, 2, 0), (2, 2,
// 0), (5, 2, -2) and (9, 2, -2). The test then adds a target and checks the three points this
// appends.
TEST_P(SuperZubboLoop, PathRunsOutOfTheBarrelStepsOutOfThePlaneAndLoopsClockwise) {
    const LoopCase c = GetParam();
    SuperZubboProjectile& figure = MakeSuper({1, 2, 0});
    // The five distances differ from one another so that a mix-up shows in the points. They are
    // set before FlyFromCannon, since the path is checked against them straight after it.
    figure.firstStraightDistance = 1;
    figure.zOffset = 2;
    figure.distanceXYToChangeZOffset = 3;
    figure.distanceBeforeCircle = 4;
    figure.circleRadius = 2.5f;
    const float a = c.shotAngle * Orvo::Maths::Deg2Rad;
    const Vector3 d{std::cos(a), std::sin(a), 0};
    figure.FlyFromCannon(d, 10);

    // Held by reference: the same variable must show 15 points after SetTarget, which a copy taken
    // here would not.
    const auto& path = figure.Path();
    ASSERT_EQ(path.size(), 12u);
    auto near = [](Vector3 got, Vector3 want) { return Vector3::Distance(got, want) < 1e-4f; };
    EXPECT_TRUE(near(path[0], Vector3{1, 2, 0} - d));
    EXPECT_TRUE(near(path[1], {1, 2, 0}));
    EXPECT_TRUE(near(path[2], Vector3{1, 2, 0} + d));
    EXPECT_TRUE(near(path[3], Vector3{1, 2, -2} + d * 4.0f));
    // The centre lies 8 along the shot, the sum of the straight 1, the 3 spent changing depth and
    // the 4 before the circle. It is itself path point 4, so the figure passes through it before
    // going round.
    const Vector3 centre = Vector3{1, 2, -2} + d * 8.0f;
    EXPECT_TRUE(near(path[4], centre));
    for (int k = 0; k < 7; ++k) {
        const float t = c.loopAngles[k] * Orvo::Maths::Deg2Rad;
        EXPECT_TRUE(near(path[5 + k], centre + Vector3{std::cos(t), std::sin(t), 0} * 2.5f))
            << "point " << 5 + k;
    }
    EXPECT_EQ(figure.SecondPartStartIndex(), 9);

    // The approach point lies 3 from the target, on the side of the loop's last point, at depth
    // -2. For the shot at 0 degrees point 11 is about (10.77, 3.77), which puts point 12 near
    // (-3.01, 4.78, -2).
    Orvo::Transform& target = MakeTarget({-6, 5, 0});
    figure.SetTarget(&target);
    ASSERT_EQ(path.size(), 15u);
    Vector3 away = path[11] - Vector3{-6, 5, 0};
    // The depth is dropped before normalizing so that the whole 3 units are measured in the level
    // plane.
    away.z = 0;
    EXPECT_TRUE(near(path[12], Vector3{-6, 5, -2} + away.Normalized() * 3.0f))
        << "approach, out of the plane";
    EXPECT_TRUE(near(path[13], {-6, 5, 0}));
    EXPECT_TRUE(near(path[14], {-6, 5, 2})) << "beyond the target";
}

// Right, left and up. The angles fall by 45 from point to point in all three cases, which is what
// clockwise means here; 180 after -135 is the same direction as -180.
INSTANTIATE_TEST_SUITE_P(ShotDirections, SuperZubboLoop,
                         ::testing::Values(LoopCase{0, {-45, -90, -135, 180, 135, 90, 45}},
                                           LoopCase{180, {135, 90, 45, 360, 315, 270, 225}},
                                           LoopCase{90, {45, 0, -45, 270, 225, 180, 135}}));

// A stage is named by the point it ends at. The change falls between index 9, the value of
// SecondPartStartIndex, and index 10, so both sides of that edge are in the table.
TEST_F(SuperZubboTest, StagesUpToTheLoopsMiddleFlyAtTheFirstSpeed) {
    SuperZubboProjectile& figure = MakeSuper({0, 0, 0});
    figure.speed = 10;
    figure.secondPartSpeed = 20;
    figure.FlyFromCannon({1, 0, 0}, 10);
    struct {
        int index;
        float speed;
    } const table[] = {{2, 10}, {5, 10}, {9, 10}, {10, 20}, {11, 20}, {13, 20}};
    for (const auto& row : table)
        EXPECT_EQ(figure.GetSpeed(row.index), row.speed) << "stage ending at " << row.index;
}

// The middle value follows from the cubic weights 1, 3, 3, 1 over 8: x is (0 + 3 + 9 + 4) / 8 = 2
// and y is (6 + 6) / 8 = 1.5. Values of t outside 0 to 1 must give the end points, not run on
// along the curve.
TEST_F(SuperZubboTest, BezierPointsAndStageLengths) {
    const Vector3 p0{0, 0, 0}, p1{1, 2, 0}, p2{3, 2, 0}, p3{4, 0, 0};
    struct {
        float t;
        Vector3 want;
    } const points[] = {{-1, p0}, {0, p0}, {0.5f, {2, 1.5f, 0}}, {1, p3}, {2, p3}};
    for (const auto& row : points)
        EXPECT_LT(Vector3::Distance(SuperZubboProjectile::GetPoint(p0, p1, p2, p3, row.t), row.want), 1e-5f)
            << "t " << row.t;

    // A stage's approximate length lies between its chord and its handle polygon.
    SuperZubboProjectile& figure = MakeSuper({0, 0, 0});
    figure.FlyFromCannon({1, 0, 0}, 10);
    const auto& path = figure.Path();
    // Stage i runs from point i - 1 to point i. The 1e-4 on both bounds leaves room for rounding
    // where a stage is straight and its length equals its chord.
    for (int i = 2; i <= 10; ++i) {
        const float chord = Vector3::Distance(path[i - 1], path[i]);
        const float length = figure.CalculateApproximateLength(i);
        const float handles = chord * figure.tangentWeight;
        EXPECT_GE(length, chord - 1e-4f) << "stage " << i;
        EXPECT_LE(length, chord + 2 * handles + 1e-4f) << "stage " << i;
    }
}

// Fired at a target that moves during the flight: the dive still goes through its current position, and the
// figure is let go limp there at the second speed.
TEST_F(SuperZubboTest, DivesThroughItsTargetAndDropsLimpWithTheDiveSpeed) {
    Orvo::Physics::SetGravity({0, -9.81f, 0});
    SuperZubboProjectile& figure = MakeSuper({0, 1.5f, 0});
    Orvo::Transform& target = MakeTarget({12, 3, 0});
    figure.FlyFromCannon({1, 0, 0}, 10);
    figure.SetTarget(&target);
    EXPECT_FALSE(figure.pelvis.Get()->activeSelf()) << "posed while it flies the path";

    float nearest = 1e9f;
    // The cap of 600 steps turns a path that never ends into a failure at the assertion below
    // instead of a hang.
    for (int step = 0; step < 600 && !figure.IsReleased(); ++step) {
        // Moved after SetTarget, so the final points must follow the transform and not the
        // position it had when it was set.
        if (step == 40)
            target.SetPosition({10, 4, 0});
        Step();
        nearest = std::min(nearest, Vector3::Distance(figure.transform().position(), target.position()));
        EXPECT_TRUE(figure.IsActive());
    }
    ASSERT_TRUE(figure.IsReleased()) << "the path ends";
    // Copied before the extra steps, because gravity acts on the released body and would change
    // the speed compared below.
    const Vector3 v = figure.mainBody.Get()->velocity();
    // Let go a step short of the target at most: it flies on through it.
    for (int step = 0; step < 3; ++step) {
        Step();
        nearest = std::min(nearest, Vector3::Distance(figure.transform().position(), target.position()));
    }
    EXPECT_LT(nearest, 0.5f) << "the dive passes through the moved target";
    EXPECT_TRUE(figure.pelvis.Get()->activeSelf()) << "limp after the target";
    EXPECT_TRUE(figure.UsesGravity());
    EXPECT_NEAR(v.Magnitude(), figure.secondPartSpeed, 0.5f);
    EXPECT_GT(v.z, 0.0f) << "on through the level plane, away from the viewer's side";
}
