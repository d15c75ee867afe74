/*
 * Steps small worlds by hand and checks bodies, colliders, joints, queries and reports against
 * values worked out on paper. Most tests share a fixture holding one world with a static floor
 * whose top is at y 0; those that need isolation build their own. The usual path is to describe a
 * body or collider, create it, push or move it, step, then read its pose, velocity or the reports.
 * Begin and end reports are read straight after a step, while the live counts tell what still
 * touches.
 */
#include "engine/physics/PhysicsWorld.h"
#include "engine/math/Maths.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <functional>
#include <string>
#include <utility>
#include <vector>

using namespace Orvo;

namespace {

// Expected values build on this step: a speed of 2 moves 0.04 a step, and gravity adds 0.1962 to
// the falling speed.
constexpr float Dt = 0.02f;

// Size is the full edge length, not half of it: a box of height 1 centred at y -0.5 has its top at
// y 0.
ColliderDesc Box(Vector3 size) {
    ColliderDesc d;
    d.shape = ColliderShape::Box;
    d.size = size;
    return d;
}
ColliderDesc Sphere(float radius) {
    ColliderDesc d;
    d.shape = ColliderShape::Sphere;
    d.radius = radius;
    return d;
}
// Only the position and the kinematic flag are set. The rest keeps the description's defaults, so
// gravity acts on the body unless a test turns it off.
BodyDesc At(Vector3 position, bool kinematic = false) {
    BodyDesc d;
    d.pose.position = position;
    d.isKinematic = kinematic;
    return d;
}

// GoogleTest builds a new fixture for each test, so ids, layer settings and reports do not carry
// over from one test to the next.
struct World : ::testing::Test {
    PhysicsWorld world;
    ColliderId floor;

    // The empty body handle makes the floor static, and its pose is then given in world space.
    void SetUp() override { floor = world.CreateCollider(Box({20, 1, 20}), {}, {{0, -0.5f, 0}, {}}); }

    void Steps(int n) {
        for (int i = 0; i < n; ++i)
            world.Step(Dt);
    }
    // Steps until a report of the wanted kind mentions `c`, at most `n` steps; returns the step count or -1.
    int StepUntilContact(ColliderId c, bool begin, int n = 200) {
        // The reports are searched after each step, and the search returns before stepping again.
        // A caller can therefore still read the matching report from ContactReports().
        for (int i = 1; i <= n; ++i) {
            world.Step(Dt);
            for (const ContactReport& r : world.ContactReports())
                if (r.begin == begin && (r.collider[0] == c || r.collider[1] == c))
                    return i;
        }
        // Successful counts start at 1, so a caller asserting a result above 0 also catches this
        // one.
        return -1;
    }
    // Looks only at the reports of the latest step. Either side may be `c`, because the order
    // within a pair is not fixed; the comparison adds 1 for a match and 0 otherwise.
    int CountContacts(ColliderId c, bool begin) const {
        int n = 0;
        for (const ContactReport& r : world.ContactReports())
            n += r.begin == begin && (r.collider[0] == c || r.collider[1] == c);
        return n;
    }
    // The trigger counterpart of CountContacts, with the same one-step view. A step with no change
    // counts 0 even while an overlap lasts, which is what LiveTriggerCount is for.
    int CountTriggers(ColliderId c, bool begin) const {
        int n = 0;
        for (const TriggerReport& r : world.TriggerReports())
            n += r.begin == begin && (r.collider[0] == c || r.collider[1] == c);
        return n;
    }
};

} // namespace

TEST_F(World, ForceModesAccumulateAndActAtTheNextStep) {
    // Mass 2 separates the modes. A force of 500 gives 500 * 0.02 / 2 = 5 and an impulse of 10
    // gives 10 / 2 = 5, while an acceleration of 250 gives 250 * 0.02 = 5 and a velocity change of
    // 5 stays 5, both without regard to mass.
    struct Case {
        ForceMode mode;
        Vector3 input;
        float mass;
        Vector3 expected; // velocity after one step, gravity off
    } cases[] = {
        {ForceMode::Force, {2 * 5 / Dt, 0, 0}, 2, {5, 0, 0}}, // a launch F = m v / dt gives v
        {ForceMode::Acceleration, {5 / Dt, 0, 0}, 2, {5, 0, 0}},
        {ForceMode::Impulse, {10, 0, 0}, 2, {5, 0, 0}},
        {ForceMode::VelocityChange, {5, 0, 0}, 2, {5, 0, 0}},
    };
    for (const Case& c : cases) {
        BodyDesc d = At({0, 10, 0});
        d.mass = c.mass;
        d.useGravity = false;
        BodyId b = world.CreateBody(d);
        ColliderId collider = world.CreateCollider(Sphere(0.5f), b);
        // The input goes in as two halves, so the expected speed is reached only if pushes add up
        // rather than replace one another.
        world.AddForce(b, c.input * 0.5f, c.mode);
        world.AddForce(b, c.input * 0.5f, c.mode);
        EXPECT_EQ(world.GetVelocity(b), Vector3()) << "nothing happens before the step";
        world.Step(Dt);
        Vector3 v = world.GetVelocity(b);
        EXPECT_NEAR(v.x, c.expected.x, 1e-3f) << static_cast<int>(c.mode);
        // No new push is given before this step. A force left in the accumulator would take the
        // speed from 5 to about 10.
        world.Step(Dt);
        EXPECT_NEAR(world.GetVelocity(b).x, c.expected.x, 1e-3f) << "applied once only";
        // The collider goes first because destroying a body leaves its collider in the world as a
        // static one, which would then sit where the next case starts.
        world.DestroyCollider(collider);
        world.DestroyBody(b);
    }
}

TEST_F(World, LaunchGivesTheVelocityPlusOneStepOfGravity) {
    BodyId b = world.CreateBody(At({0, 10, 0}));
    world.CreateCollider(Sphere(0.5f), b);
    // At the default mass of 1 this is a force of (150, 200, 0), and 0.02 s of it gives (3, 4, 0).
    // Gravity acts in the same step, which leaves 4 - 0.1962 = 3.8038 upward.
    world.AddForce(b, Vector3(3, 4, 0) * (1.0f / Dt), ForceMode::Force);
    world.Step(Dt);
    Vector3 v = world.GetVelocity(b);
    EXPECT_NEAR(v.x, 3, 1e-4f);
    EXPECT_NEAR(v.y, 4 - 9.81f * Dt, 1e-4f);
}

TEST_F(World, VelocitySetTakesEffectAtOnceAndWakes) {
    BodyId b = world.CreateBody(At({0, 10, 0}));
    world.CreateCollider(Sphere(0.5f), b);
    // Puts the body to sleep in mid-air, without waiting for it to come to rest, so the waking
    // below can only come from setting the velocity.
    world.Sleep(b);
    EXPECT_TRUE(world.IsSleeping(b));
    world.SetVelocity(b, {1, 2, 3});
    EXPECT_FALSE(world.IsSleeping(b));
    // Read back without a step in between, unlike a push from AddForce, which shows only after the
    // next one.
    EXPECT_EQ(world.GetVelocity(b), Vector3(1, 2, 3));
    world.SetAngularVelocity(b, {0, 0, 2});
    EXPECT_EQ(world.GetAngularVelocity(b), Vector3(0, 0, 2));
}

TEST_F(World, RestingBodySleepsAndAnyPushWakesIt) {
    // Half the box's height is 0.5, so it starts exactly on the floor and has nothing to fall
    // before it can settle.
    BodyId b = world.CreateBody(At({0, 0.5f, 0}));
    world.CreateCollider(Box({1, 1, 1}), b);
    Steps(200);
    ASSERT_TRUE(world.IsSleeping(b));
    world.AddForce(b, {0, 1, 0}, ForceMode::Impulse);
    EXPECT_FALSE(world.IsSleeping(b));
    // Sent back to sleep so that MovePosition is tested by itself and not on a body the impulse
    // has already woken.
    world.Sleep(b);
    world.MovePosition(b, {0, 0.6f, 0});
    EXPECT_FALSE(world.IsSleeping(b));
}

TEST_F(World, AxisLocksHoldPositionAndRotation) {
    BodyDesc d = At({0, 5, 0});
    // Leaves x and y free to move and z free to turn. The push and the torque below act on locked
    // and free axes together, so the test shows that locks drop only their own part.
    d.constraints = FreezePositionZ | FreezeRotationX | FreezeRotationY;
    BodyId b = world.CreateBody(d);
    world.CreateCollider(Box({1, 1, 1}), b);
    world.AddForce(b, {1, 0, 7}, ForceMode::VelocityChange);
    world.AddTorque(b, {3, 3, 3}, ForceMode::VelocityChange);
    Steps(10);
    Pose p = world.GetPose(b);
    EXPECT_FLOAT_EQ(p.position.z, 0);
    // A speed of 1 for 10 steps of 0.02 s carries the body about 0.2 along x; half of that is
    // enough to show the axis is free.
    EXPECT_GT(p.position.x, 0.1f);
    Vector3 w = world.GetAngularVelocity(b);
    EXPECT_FLOAT_EQ(w.x, 0);
    EXPECT_FLOAT_EQ(w.y, 0);
    EXPECT_GT(std::fabs(w.z), 1);

    // Locking at run time stops the axis at once.
    world.SetConstraints(b, FreezePosition);
    // No step separates this from the lock, so setting the constraints must itself clear the
    // velocity, including the falling speed gathered over the 10 steps.
    EXPECT_EQ(world.GetVelocity(b), Vector3());
}

TEST_F(World, AngularSpeedIsCappedByTheMaximum) {
    BodyDesc d = At({0, 5, 0});
    d.useGravity = false;
    d.maxAngularVelocity = 3;
    // With no drag the spin after the step is the cap itself, not something a little below it.
    d.angularDrag = 0;
    BodyId b = world.CreateBody(d);
    world.CreateCollider(Box({1, 1, 1}), b);
    world.AddTorque(b, {0, 0, 50}, ForceMode::VelocityChange);
    world.Step(Dt);
    EXPECT_NEAR(world.GetAngularVelocity(b).Magnitude(), 3, 1e-3f);
    world.SetMaxAngularVelocity(b, 1);
    // Lowering the maximum cuts the present spin from 3 to 1 straight away, without waiting for a
    // step.
    EXPECT_NEAR(world.GetAngularVelocity(b).Magnitude(), 1, 1e-3f);
}

TEST_F(World, ExplosionFallsOffLinearlyWithDistance) {
    // Strength is power * (1 - distance / radius): at 2 of 4 that is 10 * 0.5 = 5. Lowering the
    // centre by 2 changes only the direction, to (2, 2) and so 0.7071 on each axis; the fall-off
    // still uses the true distance of 2. At the centre itself there is no direction to take, so
    // the full push goes up.
    struct Case {
        Vector3 position;
        float radius, upwards;
        Vector3 expected; // velocity change for power 10 in velocity-change mode
    } cases[] = {
        {{2, 5, 0}, 4, 0, {5, 0, 0}},                             // half way: half the power, straight away
        {{4, 5, 0}, 4, 0, {0, 0, 0}},                             // at the edge: nothing left
        {{5, 5, 0}, 4, 0, {0, 0, 0}},                             // outside: untouched
        {{9, 5, 0}, 0, 0, {10, 0, 0}},                            // radius 0: no fall-off
        {{2, 5, 0}, 4, 2, {5 * 0.70710678f, 5 * 0.70710678f, 0}}, // lowered centre lifts
        {{0, 5, 0}, 4, 0, {0, 10, 0}},                            // at the centre: upward
    };
    for (const Case& c : cases) {
        BodyDesc d = At(c.position);
        d.useGravity = false;
        BodyId b = world.CreateBody(d);
        ColliderId collider = world.CreateCollider(Sphere(0.5f), b);
        // The bodies share the centre's height of 5, so a case's x is its distance from the
        // explosion.
        world.AddExplosionForce(b, 10, {0, 5, 0}, c.radius, c.upwards, ForceMode::VelocityChange);
        world.Step(Dt);
        Vector3 v = world.GetVelocity(b);
        EXPECT_NEAR(v.x, c.expected.x, 1e-3f) << c.position.x << " r " << c.radius;
        EXPECT_NEAR(v.y, c.expected.y, 1e-3f) << c.position.x << " r " << c.radius;
        world.DestroyCollider(collider);
        world.DestroyBody(b);
    }
}

TEST_F(World, KinematicMoveDerivesVelocityAndPushesDynamicBodies) {
    BodyId pusher = world.CreateBody(At({-2, 0.5f, 0}, true));
    world.CreateCollider(Box({1, 1, 1}), pusher);
    BodyId box = world.CreateBody(At({0, 0.5f, 0}));
    ColliderDesc boxDesc = Box({1, 1, 1});
    boxDesc.friction = 0;
    world.CreateCollider(boxDesc, box);
    Steps(5);
    for (int i = 0; i < 60; ++i) {
        Vector3 p = world.GetPose(pusher).position;
        // The target is taken from the current pose, 0.04 further on each time. Over one 0.02 s
        // step that makes the derived speed 2, already visible after the first move.
        world.MovePosition(pusher, p + Vector3(2 * Dt, 0, 0));
        world.Step(Dt);
        if (i == 0) {
            EXPECT_NEAR(world.GetVelocity(pusher).x, 2, 1e-3f);
        }
    }
    // The pusher ends at x 0.4 with its front face at 0.9, so a box it has pushed along must have
    // its centre well beyond 0.5.
    EXPECT_GT(world.GetPose(box).position.x, 0.5f);
    EXPECT_NEAR(world.GetPose(pusher).position.x, -2 + 60 * 2 * Dt, 1e-3f);

    // A teleport derives nothing.
    world.SetPose(pusher, {{-8, 0.5f, 0}, {}});
    world.Step(Dt);
    EXPECT_EQ(world.GetVelocity(pusher), Vector3());
}

TEST_F(World, KinematicAndDynamicSwitchAtRunTime) {
    BodyId b = world.CreateBody(At({0, 5, 0}, true));
    world.CreateCollider(Sphere(0.5f), b);
    Steps(10);
    EXPECT_FLOAT_EQ(world.GetPose(b).position.y, 5);
    world.SetKinematic(b, false);
    Steps(10);
    // Ten steps of free fall cover about 0.2, so the ball should be near 4.8.
    EXPECT_LT(world.GetPose(b).position.y, 4.9f);
    world.SetKinematic(b, true);
    float y = world.GetPose(b).position.y;
    Steps(10);
    // Turning kinematic must also drop the falling speed. If any were kept, the body would drift
    // on from `y`.
    EXPECT_FLOAT_EQ(world.GetPose(b).position.y, y);
}

TEST_F(World, GravityIsPerBodyAndReadable) {
    EXPECT_EQ(world.Gravity(), Vector3(0, -9.81f, 0));
    BodyDesc d = At({0, 5, 0});
    d.useGravity = false;
    BodyId floating = world.CreateBody(d);
    world.CreateCollider(Sphere(0.5f), floating);
    // Changed after the floating body was created, so this also shows that a world-wide change
    // does not reach a body that has gravity turned off.
    world.SetGravity({0, -1, 0});
    BodyId falling = world.CreateBody(At({3, 5, 0}));
    world.CreateCollider(Sphere(0.5f), falling);
    Steps(10);
    EXPECT_FLOAT_EQ(world.GetPose(floating).position.y, 5);
    // Ten steps of 0.02 s at -1 give -0.2.
    EXPECT_NEAR(world.GetVelocity(falling).y, -0.2f, 1e-4f);
}

TEST_F(World, ContactBeginCarriesPointNormalRelativeVelocityAndImpulse) {
    BodyId ball = world.CreateBody(At({0, 2, 0}));
    ColliderId c = world.CreateCollider(Sphere(0.5f), ball);
    world.SetVelocity(ball, {0, -5, 0});
    ASSERT_GT(StepUntilContact(c, true), 0);
    const ContactReport* found = nullptr;
    for (const ContactReport& r : world.ContactReports())
        if (r.begin)
            found = &r;
    ASSERT_NE(found, nullptr);
    // The pair may come in either order, so it is turned to put the ball on side 0. Taking a copy
    // also keeps the report readable after the world steps again below.
    ContactReport r = found->collider[0] == c ? *found : found->Flipped();
    EXPECT_EQ(r.collider[1], floor);
    EXPECT_EQ(r.body[0], ball);
    // The floor hangs on no body, so its side carries an empty handle, which tests as false.
    EXPECT_FALSE(r.body[1]);
    ASSERT_GT(r.pointCount, 0);
    EXPECT_NEAR(r.points[0].normal.y, 1, 1e-3f) << "from the floor toward the ball";
    EXPECT_NEAR(r.points[0].point.y, 0, 0.05f);
    // Relative velocity is side 1 minus side 0. The floor's 0 minus the ball's -5 or faster gives
    // more than +5.
    EXPECT_GT(r.relativeVelocity.y, 5) << "the floor approaches the falling ball from below";
    EXPECT_GT(r.impulse.y, 0);
    ContactReport flipped = r.Flipped();
    EXPECT_NEAR(flipped.points[0].normal.y, -1, 1e-3f);

    // Resting: no repeat; lifting off: one end.
    Steps(30);
    EXPECT_EQ(world.LiveContactCount(), 1u);
    // Both pose and velocity are set: the pose takes the ball's lowest point to 4.5, and the
    // upward speed replaces whatever it had while resting.
    world.SetPose(ball, {{0, 5, 0}, {}});
    world.SetVelocity(ball, {0, 3, 0});
    world.Step(Dt);
    world.Step(Dt);
    EXPECT_EQ(world.LiveContactCount(), 0u);
}

TEST_F(World, EveryBeginGetsItsEndWhenThingsAreSwitchedOff) {
    BodyId ball = world.CreateBody(At({0, 0.5f, 0}));
    ColliderId c = world.CreateCollider(Sphere(0.5f), ball);
    ASSERT_GT(StepUntilContact(c, true), 0);

    // Each entry breaks the same contact from a different place: the ball's collider, its body, or
    // the collider on the far side. All three must give the same reports.
    struct Toggle {
        const char* what;
        std::function<void(bool)> set;
    } toggles[] = {
        {"collider", [&](bool on) { world.SetColliderEnabled(c, on); }},
        {"body", [&](bool on) { world.SetBodyEnabled(ball, on); }},
        {"other collider", [&](bool on) { world.SetColliderEnabled(floor, on); }},
    };
    for (const Toggle& t : toggles) {
        t.set(false);
        world.Step(Dt);
        EXPECT_EQ(CountContacts(c, false), 1) << t.what;
        EXPECT_EQ(world.LiveContactCount(), 0u) << t.what;
        world.Step(Dt);
        // The thing is still off here. An end that came from the lasting state rather than from
        // the change would be reported again.
        EXPECT_EQ(CountContacts(c, false), 0) << t.what << ": once only";
        // With the floor off, the ball falls. Back at height 0.5 it just touches the floor again,
        // so the first step after switching on can report a begin.
        world.SetPose(ball, {{0, 0.5f, 0}, {}});
        t.set(true);
        world.Step(Dt);
        EXPECT_EQ(CountContacts(c, true), 1) << t.what << ": starts fresh";
    }

    // Destroying one side ends too.
    world.DestroyCollider(floor);
    world.Step(Dt);
    EXPECT_EQ(CountContacts(c, false), 1);
}

TEST_F(World, CompoundChildrenKeepTheirIdentityInReports) {
    BodyId b = world.CreateBody(At({0, 1.5f, 0}));
    const std::uint64_t upperTag = 11, lowerTag = 12;
    // The body starts at 1.5, so the box covers y 1.5 to 2.5 and the sphere reaches down to 0.5.
    // Only the sphere can meet the floor. The owner tags are plain caller values that must come
    // back unchanged.
    ColliderDesc upper = Box({1, 1, 1});
    upper.owner = upperTag;
    ColliderDesc lower = Sphere(0.5f);
    lower.owner = lowerTag;
    ColliderId up = world.CreateCollider(upper, b, {{0, 0.5f, 0}, {}});
    ColliderId down = world.CreateCollider(lower, b, {{0, -0.5f, 0}, {}});
    ASSERT_GT(StepUntilContact(down, true), 0);
    for (const ContactReport& r : world.ContactReports()) {
        // The floor is the only other thing here, so every report of this step must have the lower
        // sphere on one side. Finding that side first lets the id, tag and body be checked at the
        // same index.
        int side = r.collider[0] == down ? 0 : 1;
        EXPECT_EQ(r.collider[side], down);
        EXPECT_EQ(r.colliderOwner[side], lowerTag);
        EXPECT_EQ(r.body[side], b);
    }
    EXPECT_EQ(CountContacts(up, true), 0);
    // The compound's pieces answer queries by their own ids.
    auto hit = world.Raycast({0, 5, 0}, {0, -1, 0}, 10);
    // Coming from above, the ray meets the box's top at 2.5 before the sphere, so the upper id
    // shows that a hit names the piece and not the whole body.
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit->collider, up);
    EXPECT_EQ(hit->colliderOwner, upperTag);
    EXPECT_EQ(world.ColliderBody(up), b);
}

TEST_F(World, ColliderSizeChangesAtRunTime) {
    ColliderId c = world.CreateCollider(Box({1, 1, 1}), {}, {{0, 3, 0}, {}});
    ASSERT_TRUE(world.Raycast({3, 3, 0}, {-1, 0, 0}, 10));
    // The right face is at 0.5, so the ray travels 3 - 0.5 = 2.5.
    EXPECT_NEAR(world.Raycast({3, 3, 0}, {-1, 0, 0}, 10)->distance, 2.5f, 1e-3f);
    // The current description is read, one field changed, and the whole sent back. A fresh one
    // would reset the other fields to their defaults.
    ColliderDesc d = world.GetColliderDesc(c);
    d.size = {3, 1, 1};
    world.UpdateCollider(c, d);
    // Width 3 moves the right face to 1.5, and 3 - 1.5 = 1.5. Shifting the centre by -1 below
    // brings the face back to 0.5 and the distance to 2.5.
    EXPECT_NEAR(world.Raycast({3, 3, 0}, {-1, 0, 0}, 10)->distance, 1.5f, 1e-3f);
    d.center = {-1, 0, 0};
    world.UpdateCollider(c, d);
    EXPECT_NEAR(world.Raycast({3, 3, 0}, {-1, 0, 0}, 10)->distance, 2.5f, 1e-3f);
}

TEST_F(World, TriggersSeeKinematicAndSleepingBodiesButNotStaticOnes) {
    // The zone covers y 0 to 4. The static sphere and the box that will sleep start inside it; the
    // kinematic body waits outside at y 8 until it is moved in.
    ColliderDesc zone = Box({4, 4, 4});
    zone.isTrigger = true;
    ColliderId trigger = world.CreateCollider(zone, {}, {{0, 2, 0}, {}});
    ColliderId staticInside = world.CreateCollider(Sphere(0.3f), {}, {{1, 2, 1}, {}});
    BodyId kin = world.CreateBody(At({0, 8, 0}, true));
    ColliderId kinCollider = world.CreateCollider(Sphere(0.5f), kin);
    BodyId sleeper = world.CreateBody(At({-1, 0.5f, 0}));
    ColliderId sleeperCollider = world.CreateCollider(Box({1, 1, 1}), sleeper);
    world.Step(Dt);
    EXPECT_EQ(CountTriggers(sleeperCollider, true), 1);
    EXPECT_EQ(CountTriggers(staticInside, true), 0);
    EXPECT_EQ(CountContacts(trigger, true), 0) << "a trigger never makes contacts";

    // Long enough for the box to fall asleep inside the zone. Its overlap must last even though it
    // no longer moves, so the live count below is 2 and not 1.
    Steps(200);
    ASSERT_TRUE(world.IsSleeping(sleeper));
    world.SetPose(kin, {{0, 2, 0}, {}});
    world.Step(Dt);
    EXPECT_EQ(CountTriggers(kinCollider, true), 1);
    EXPECT_EQ(world.LiveTriggerCount(), 2u) << "the sleeping body is still inside";

    // This time the body leaves by a move rather than a teleport, and the count is read after a
    // second step, once the travel is over.
    world.MovePosition(kin, {0, 9, 0});
    world.Step(Dt);
    world.Step(Dt);
    EXPECT_EQ(world.LiveTriggerCount(), 1u);
    world.SetColliderEnabled(trigger, false);
    world.Step(Dt);
    // Switching the trigger off must end the overlap of a body that is asleep and will not move by
    // itself.
    EXPECT_EQ(CountTriggers(sleeperCollider, false), 1);
}

TEST_F(World, TriggerOnABodyFollowsItAndIgnoresItsOwnColliders) {
    BodyId b = world.CreateBody(At({0, 5, 0}, true));
    world.CreateCollider(Sphere(0.5f), b);
    ColliderDesc zone = Sphere(1.0f);
    zone.isTrigger = true;
    ColliderId t = world.CreateCollider(zone, b);
    world.Step(Dt);
    // The solid sphere of 0.5 lies wholly inside the trigger of 1.0, but both belong to `b`, so
    // the pair does not count.
    EXPECT_EQ(world.LiveTriggerCount(), 0u);
    ColliderId target = world.CreateCollider(Sphere(0.2f), {}, {{10, 5, 0}, {}});
    world.MovePosition(b, {10, 5, 0});
    world.Step(Dt);
    world.Step(Dt);
    EXPECT_EQ(world.LiveTriggerCount(), 1u);
    auto hit =
        world.Raycast({10, 8, 0}, {0, -1, 0}, 10, PhysicsLayers::DefaultQueryMask, QueryTriggers::Collide);
    // The trigger's top is at y 6, above the solid sphere's at 5.5, so it is hit first. That the
    // ray finds it at x 10 at all shows that queries see the trigger where its body went.
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit->collider, t);
    (void)target;
}

TEST_F(World, CollisionMatrixAndQueryMasksFilterByLayer) {
    world.SetLayerCollision(8, 0, false);
    BodyDesc d = At({0, 3, 0});
    // The layer is set on the body while its collider keeps the default, and that is enough to let
    // it pass through the floor.
    d.layer = 8;
    BodyId ghost = world.CreateBody(d);
    world.CreateCollider(Sphere(0.5f), ghost);
    Steps(100);
    EXPECT_LT(world.GetPose(ghost).position.y, -1) << "fell through the floor";
    // The arguments are the other way round from the call that set the pair, so the matrix must
    // hold for both orders. The pair 8 with 8 stays as it was.
    EXPECT_FALSE(world.LayersCollide(0, 8));
    EXPECT_TRUE(world.LayersCollide(8, 8));

    ColliderDesc hidden = Box({1, 1, 1});
    hidden.layer = PhysicsLayers::IgnoreRaycast;
    world.CreateCollider(hidden, {}, {{0, 5, 0}, {}});
    auto hit = world.Raycast({0, 10, 0}, {0, -1, 0}, 20);
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit->collider, floor) << "ignore-raycast is left out by default";
    // Naming every layer brings the hidden box back. Its top is at 5.5, so the distance is 10 -
    // 5.5 = 4.5; before, the ray ran on to the floor at 10.
    hit = world.Raycast({0, 10, 0}, {0, -1, 0}, 20, PhysicsLayers::All);
    EXPECT_NEAR(hit->distance, 4.5f, 1e-3f);
    // The mask is a set of bits, one per layer. This one holds layer 5 alone, where nothing lives.
    EXPECT_FALSE(world.Raycast({0, 10, 0}, {0, -1, 0}, 20, 1u << 5));
}

TEST_F(World, RaycastNearestHitAndItsEdges) {
    ColliderId box = world.CreateCollider(Box({2, 2, 2}), {}, {{0, 3, 0}, {}});
    // The direction has length 2, yet the distance must come back in world units: the near face is
    // at -1, so 4 and not 2.
    auto hit = world.Raycast({-5, 3, 0}, {2, 0, 0}, 10);
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit->collider, box);
    EXPECT_NEAR(hit->distance, 4, 1e-3f);
    EXPECT_EQ(hit->point, Vector3(-1, 3, 0));
    EXPECT_EQ(hit->normal, Vector3(-1, 0, 0));
    // The face is 4 away, so 3.9 stops just short of it.
    EXPECT_FALSE(world.Raycast({-5, 3, 0}, {1, 0, 0}, 3.9f)) << "too short";
    EXPECT_FALSE(world.Raycast({-5, 3, 0}, {1, 0, 0}, 0)) << "zero length";
    EXPECT_FALSE(world.Raycast({-5, 3, 0}, {0, 0, 0}, 10)) << "no direction";
    // A ray does not report the box it starts in, either at the start or where it leaves, and
    // nothing else lies along +x.
    EXPECT_FALSE(world.Raycast({0, 3, 0}, {1, 0, 0}, 10)) << "starting inside";
    hit = world.Raycast({0, 3, 0}, {0, -1, 0}, 10);
    ASSERT_TRUE(hit) << "from inside, the next collider out is still found";
    EXPECT_EQ(hit->collider, floor);
}

TEST_F(World, SphereSweepsIgnoreOrListStartOverlaps) {
    ColliderId near = world.CreateCollider(Box({1, 1, 1}), {}, {{0, 3, 0}, {}});
    ColliderId far = world.CreateCollider(Box({1, 1, 1}), {}, {{4, 3, 0}, {}});
    ColliderId start = world.CreateCollider(Sphere(0.5f), {}, {{-3, 3, 0}, {}});

    // The swept distance is that of the sphere's centre. The near box's face is at -0.5 and the
    // radius is 0.5, so the centre stops at -1, 2 from its start at -3.
    auto hit = world.SphereCast({-3, 3, 0}, 0.5f, {1, 0, 0}, 20);
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit->collider, near) << "the overlap at the start is ignored";
    EXPECT_NEAR(hit->distance, 2, 1e-2f);
    EXPECT_NEAR(hit->point.x, -0.5f, 1e-2f);
    EXPECT_NEAR(hit->normal.x, -1, 1e-2f);

    // Results come nearest first. The starting overlap has no surface it travelled to, so it is
    // listed at distance 0 with a normal pointing against the sweep.
    auto all = world.SphereCastAll({-3, 3, 0}, 0.5f, {1, 0, 0}, 20);
    ASSERT_EQ(all.size(), 3u);
    EXPECT_EQ(all[0].collider, start);
    EXPECT_EQ(all[0].distance, 0);
    EXPECT_EQ(all[0].normal, Vector3(-1, 0, 0));
    EXPECT_EQ(all[1].collider, near);
    EXPECT_EQ(all[2].collider, far);
    // The far box's face is at 3.5, which stops the centre at 3, 6 from the start. The near box
    // does not hide it.
    EXPECT_NEAR(all[2].distance, 6, 1e-2f);

    EXPECT_FALSE(world.SphereCast({-3, 3, 0}, 0.5f, {1, 0, 0}, 0));
}

TEST_F(World, OverlapSphereAndTheHitTriggersSetting) {
    ColliderDesc zone = Box({1, 1, 1});
    zone.isTrigger = true;
    ColliderId trigger = world.CreateCollider(zone, {}, {{0, 3, 0}, {}});
    ColliderId solid = world.CreateCollider(Sphere(0.5f), {}, {{1.5f, 3, 0}, {}});
    world.CreateCollider(Sphere(0.5f), {}, {{5, 3, 0}, {}});

    EXPECT_TRUE(world.QueriesHitTriggers());
    // The probe covers x 0.3 to 1.3. It overlaps the trigger, which ends at 0.5, and the solid
    // sphere, which begins at 1.0, but not the one at 5.
    auto found = world.OverlapSphere({0.8f, 3, 0}, 0.5f);
    ASSERT_EQ(found.size(), 2u);
    EXPECT_EQ(found[0], trigger);
    EXPECT_EQ(found[1], solid);

    world.SetQueriesHitTriggers(false);
    EXPECT_EQ(world.OverlapSphere({0.8f, 3, 0}, 0.5f).size(), 1u);
    // An explicit choice in the call wins over the world's setting, here and in the opposite
    // direction with Ignore below.
    EXPECT_EQ(world.OverlapSphere({0.8f, 3, 0}, 0.5f, PhysicsLayers::All, QueryTriggers::Collide).size(), 2u);
    EXPECT_EQ(world.Raycast({-5, 3, 0}, {1, 0, 0}, 10)->collider, solid);
    world.SetQueriesHitTriggers(true);
    EXPECT_EQ(world.Raycast({-5, 3, 0}, {1, 0, 0}, 10)->collider, trigger);
    EXPECT_EQ(world.Raycast({-5, 3, 0}, {1, 0, 0}, 10, PhysicsLayers::All, QueryTriggers::Ignore)->collider,
              solid);
}

TEST_F(World, FixedJointHoldsUntilDestroyed) {
    // Only the first body is weightless. The second would fall on its own, so whatever keeps the
    // pair together is the joint.
    BodyDesc d = At({0, 5, 0});
    d.useGravity = false;
    BodyId a = world.CreateBody(d);
    world.CreateCollider(Box({1, 1, 1}), a);
    BodyId b = world.CreateBody(At({1.5f, 5, 0}));
    world.CreateCollider(Box({1, 1, 1}), b);
    // No anchor or frame is given, so the joint must keep the bodies as they stand, 1.5 apart.
    JointDesc j;
    j.kind = JointKind::Fixed;
    j.body = a;
    j.connectedBody = b;
    JointId joint = world.CreateJoint(j);
    world.AddForce(a, {3, 0, 0}, ForceMode::VelocityChange);
    Steps(20);
    EXPECT_NEAR(Vector3::Distance(world.GetPose(b).position, world.GetPose(a).position), 1.5f, 0.02f);
    // The push gives the first body 3, which two equal bodies share as 1.5 each. In 20 steps that
    // moves the second about 0.6, so beating 0.4 shows it was pulled along.
    EXPECT_GT(world.GetPose(b).position.x, 1.5f + 20 * Dt);
    world.DestroyJoint(joint);
    EXPECT_FALSE(world.IsValid(joint));
    Steps(20);
    EXPECT_LT(world.GetPose(b).position.y, 4.5f) << "free again, it falls";
}

TEST_F(World, JoinedBodiesDoNotTouchAndARigLeavesAndReturnsWhole) {
    // Two overlapping limbs joined by a cone-twist joint, hanging from a fixed point in the world.
    BodyId upper = world.CreateBody(At({0, 5, 0}));
    ColliderDesc limb;
    limb.shape = ColliderShape::Capsule;
    limb.radius = 0.2f;
    limb.height = 1.0f;
    // Height includes the round ends: the upper limb covers y 4.5 to 5.5 and the lower one 3.8 to
    // 4.8. They overlap by 0.3, and would push apart if joined bodies could touch.
    ColliderId upperCollider = world.CreateCollider(limb, upper);
    BodyId lower = world.CreateBody(At({0, 4.3f, 0}));
    world.CreateCollider(limb, lower);
    JointDesc anchor;
    anchor.kind = JointKind::Fixed;
    anchor.body = upper;
    // With no connected body the joint ties the limb to the world where it is, and the lower limb
    // hangs from that.
    world.CreateJoint(anchor);
    JointDesc knee;
    knee.kind = JointKind::ConeTwist;
    knee.body = lower;
    knee.connectedBody = upper;
    // In world space this is 4.3 + 0.35 = 4.65, the middle of the overlap.
    knee.anchor = {0, 0.35f, 0};
    knee.axis = {0, 1, 0};
    knee.swingAxis = {1, 0, 0};
    knee.swing1 = knee.swing2 = 30;
    knee.twist = 10;
    world.CreateJoint(knee);
    Steps(50);
    EXPECT_EQ(world.LiveContactCount(), 0u);
    EXPECT_NEAR(world.GetPose(upper).position.y, 5, 0.02f);
    EXPECT_NEAR(world.GetPose(lower).position.y, 4.3f, 0.05f);

    world.SetBodyEnabled(upper, false);
    world.SetBodyEnabled(lower, false);
    Steps(20);
    // The floor is 8 below the ray's start, within its length of 10, so there is a hit to read. It
    // must not be the switched-off limb.
    EXPECT_FALSE(world.Raycast({0, 8, 0}, {0, -1, 0}, 10)->collider == upperCollider);
    world.SetBodyEnabled(upper, true);
    world.SetBodyEnabled(lower, true);
    // Time to drift apart or fall if the joints had been lost while the bodies were off.
    Steps(50);
    EXPECT_NEAR(world.GetPose(upper).position.y, 5, 0.02f);
    EXPECT_NEAR(world.GetPose(lower).position.y, 4.3f, 0.05f);
}

TEST_F(World, HandlesReadInvalidOnceDestroyed) {
    BodyId b = world.CreateBody(At({0, 3, 0}));
    ColliderId c = world.CreateCollider(Sphere(0.5f), b, {{0, 0, 0}, {}});
    world.DestroyBody(b);
    EXPECT_FALSE(world.IsValid(b));
    ASSERT_TRUE(world.IsValid(c)) << "the collider stays, now static";
    // Losing its body turns the sphere into a static one where it was, at y 3. Its top is at 3.5,
    // so the ray below travels 6.5.
    EXPECT_FALSE(world.ColliderBody(c));
    EXPECT_NEAR(world.Raycast({0, 10, 0}, {0, -1, 0}, 10)->distance, 6.5f, 1e-3f);
    BodyId reused = world.CreateBody(At({0, 3, 0}));
    // The new body takes the freed slot, so the index alone cannot tell the two apart. The handles
    // must still differ, and using the old one must throw instead of reaching the new body.
    EXPECT_EQ(reused.index, b.index);
    EXPECT_NE(reused, b);
    EXPECT_THROW(world.GetPose(b), std::invalid_argument);
    world.DestroyCollider(c);
    EXPECT_FALSE(world.IsValid(c));
}

namespace {

// A small pile and a flying figure, stepped `steps` times; the hash of every pose's bits.
std::uint64_t RunPile(int steps) {
    // A local world, so that nothing from an earlier run can influence the result.
    PhysicsWorld world;
    world.CreateCollider(Box({40, 1, 40}), {}, {{0, -0.5f, 0}, {}});
    std::vector<BodyId> bodies;
    for (int i = 0; i < 30; ++i) {
        // Rows of five, 0.3 apart, made of boxes 1.2 wide: neighbours start deep inside each other
        // and the solver has much to push apart. For i = 7 the place is x 0.6, y 0.46.
        BodyId b = world.CreateBody(At({(i % 5) * 0.3f, 0.15f + (i / 5) * 0.31f, 0}));
        world.CreateCollider(Box({1.2f, 0.3f, 0.6f}), b);
        bodies.push_back(b);
    }
    BodyId ball = world.CreateBody(At({-6, 2, 0}));
    world.CreateCollider(Sphere(0.4f), ball);
    // Fired at the pile at 15 so that fast impacts are part of the run too.
    world.SetVelocity(ball, {15, 2, 0});
    bodies.push_back(ball);
    for (int i = 0; i < steps; ++i)
        world.Step(Dt);
    std::uint64_t hash = 1469598103934665603ull;
    for (BodyId b : bodies) {
        Pose p = world.GetPose(b);
        float values[] = {p.position.x, p.position.y, p.position.z, p.rotation.x,
                          p.rotation.y, p.rotation.z, p.rotation.w};
        for (float v : values) {
            std::uint32_t bits;
            // The raw bits are hashed, not rounded values, so a difference in the last bit of one
            // coordinate changes what is hashed. Mixing them in one by one makes the order count
            // as well.
            std::memcpy(&bits, &v, sizeof bits);
            hash = (hash ^ bits) * 1099511628211ull;
        }
    }
    return hash;
}

} // namespace

TEST(PhysicsDeterminism, SameSceneSameStepsSamePoses) {
    EXPECT_EQ(RunPile(200), RunPile(200));
    // One more step must give another hash; without this a hash that ignored the poses would pass
    // the line above.
    EXPECT_NE(RunPile(200), RunPile(201));
}

TEST_F(World, EveryShapeKindAnswersAtItsSurface) {
    ColliderDesc capsuleX;
    capsuleX.shape = ColliderShape::Capsule;
    capsuleX.radius = 0.5f;
    capsuleX.height = 3;
    // Direction picks the long axis: 0 is x and 1 is y. Lying along x the capsule of height 3
    // reaches to -1.5, so the ray travels 3.5; upright only the radius of 0.5 counts, giving 4.5.
    capsuleX.direction = 0;
    ColliderDesc capsuleY = capsuleX;
    capsuleY.direction = 1;
    ColliderDesc convex;
    convex.shape = ColliderShape::Convex;
    convex.points = {{-1, -1, -1}, {1, -1, -1}, {-1, 1, -1}, {1, 1, -1},
                     {-1, -1, 1},  {1, -1, 1},  {-1, 1, 1},  {1, 1, 1}};
    struct Case {
        const char* name;
        ColliderDesc desc;
        float fromLeft; // distance of a ray from x = -5 toward +x through the centre (x = 0)
        float tolerance;
    } cases[] = {
        {"box", Box({2, 1, 1}), 4, 1e-3f},
        {"sphere", Sphere(0.75f), 4.25f, 1e-3f},
        {"capsule along x", capsuleX, 3.5f, 1e-3f},
        {"capsule along y", capsuleY, 4.5f, 1e-2f}, // curved: the ray cast converges to about 5 mm
        {"convex", convex, 4 - 0.01f, 2e-3f},       // a hull grows by its margin
    };
    for (const Case& c : cases) {
        ColliderId id = world.CreateCollider(c.desc, {}, {{0, 5, 0}, {}});
        auto hit = world.Raycast({-5, 5, 0}, {1, 0, 0}, 10);
        ASSERT_TRUE(hit) << c.name;
        EXPECT_EQ(hit->collider, id) << c.name;
        EXPECT_NEAR(hit->distance, c.fromLeft, c.tolerance) << c.name;
        world.DestroyCollider(id);
    }
    // A convex shape needs points to build a hull from. Without them creation throws and does not
    // yield an empty collider.
    ColliderDesc empty;
    empty.shape = ColliderShape::Convex;
    EXPECT_THROW(world.CreateCollider(empty), std::invalid_argument);
}

TEST_F(World, HingeTurnsOnlyAboutItsAxisAndStopsAtItsLimit) {
    // A door hanging from the world at its left edge, hinged about y, pushed round.
    BodyDesc d = At({0.5f, 3, 0});
    d.useGravity = false;
    d.angularDrag = 0;
    BodyId door = world.CreateBody(d);
    world.CreateCollider(Box({1, 2, 0.1f}), door);
    JointDesc hinge;
    hinge.kind = JointKind::Hinge;
    hinge.body = door;
    // Half the door's width to the left of its centre at x 0.5, which puts the hinge line at world
    // x 0.
    hinge.anchor = {-0.5f, 0, 0};
    hinge.axis = {0, 1, 0};
    hinge.useLimits = true;
    hinge.lowAngle = -30;
    hinge.highAngle = 30;
    world.CreateJoint(hinge);
    // Pushing the free edge toward -z turns the door positively about +y.
    world.AddForceAtPosition(door, {0, 0, -2}, {1, 3, 0}, ForceMode::Impulse);
    float widest = 0;
    for (int i = 0; i < 50; ++i) {
        world.Step(Dt);
        Pose p = world.GetPose(door);
        float degrees;
        Vector3 axis;
        p.rotation.ToAngleAxis(degrees, axis);
        // Near zero rotation the axis is hardly defined and could point anywhere, so it is checked
        // only once the door has turned more than a degree.
        if (degrees > 1) {
            EXPECT_NEAR(std::fabs(axis.y), 1, 1e-2f) << "turns about y only";
        }
        widest = std::max(widest, degrees);
        // Carries the local hinge point through the door's current pose into world space. A joint
        // that turned the door about its centre would move this point.
        Vector3 edge = p.position + p.rotation * Vector3(-0.5f, 0, 0);
        EXPECT_NEAR(Vector3::Distance(edge, {0, 3, 0}), 0, 0.03f) << "the hinged edge stays put";
    }
    EXPECT_NEAR(widest, 30, 3) << "stopped at the high limit (the limit gives a little on impact)";
}

TEST_F(World, SixDofLimitsEachAxis) {
    BodyDesc d = At({0, 5, 0});
    BodyId slider = world.CreateBody(d);
    world.CreateCollider(Sphere(0.2f), slider);
    JointDesc j;
    j.kind = JointKind::SixDof;
    j.body = slider;
    j.linearLower = {0, -1, 0}; // free to drop 1 m along y, nothing else
    j.linearUpper = {0, 0, 0};
    world.CreateJoint(j);
    // Unhindered, a speed of 3 would carry the body 6 along x and along z in these 2 seconds; both
    // ranges are zero wide, so it must stay.
    world.AddForce(slider, {3, 0, 3}, ForceMode::VelocityChange);
    Steps(100);
    Vector3 p = world.GetPose(slider).position;
    EXPECT_NEAR(p.x, 0, 0.02f);
    EXPECT_NEAR(p.z, 0, 0.02f);
    // The drop ends at the lower limit: 5 - 1 = 4. A free metre takes under half a second, so the
    // body has long been resting there.
    EXPECT_NEAR(p.y, 4, 0.05f);
}

TEST_F(World, ContinuousBodiesDoNotTunnelThroughThinPlanks) {
    world.CreateCollider(Box({0.05f, 4, 4}), {}, {{0, 2, 0}, {}});
    for (bool continuous : {false, true}) {
        BodyDesc d = At({-3.4f, 2, 0}); // 3 m a step: -0.4 then 2.6, never touching at a step's end
        d.useGravity = false;
        d.continuous = continuous;
        BodyId b = world.CreateBody(d);
        ColliderId c = world.CreateCollider(Sphere(0.1f), b);
        // Speed 150 is 3 a step. The plank is only 0.05 thick and the sphere 0.2 across, so both
        // end positions are well clear of it and only a check of the path between them can see it.
        world.SetVelocity(b, {150, 0, 0});
        Steps(5);
        if (continuous) {
            EXPECT_LT(world.GetPose(b).position.x, 0) << "stopped by the plank";
        } else {
            EXPECT_GT(world.GetPose(b).position.x, 0)
                << "the discrete step skips it (shows the test is sharp)";
        }
        // Removed so that the second round starts with the plank alone in the way.
        world.DestroyCollider(c);
        world.DestroyBody(b);
    }
}

TEST_F(World, ForceAtAPointAlsoTurns) {
    BodyDesc d = At({0, 5, 0});
    d.useGravity = false;
    BodyId b = world.CreateBody(d);
    world.CreateCollider(Box({2, 0.2f, 0.2f}), b);
    // The point is 1 to the right of the centre, so an upward push of 1 also gives a turn of 1
    // about +z. For a box this long with mass 1 the spin is about 1 / 0.34, close to 3.
    world.AddForceAtPosition(b, {0, 1, 0}, {1, 5, 0}, ForceMode::Impulse);
    world.Step(Dt);
    EXPECT_NEAR(world.GetVelocity(b).y, 1, 1e-3f);
    EXPECT_GT(world.GetAngularVelocity(b).z, 0.5f) << "lifting the right end turns +x toward +y";
}

TEST_F(World, CollidersMoveBetweenBodiesAndTriggerFlagToggles) {
    ColliderId c = world.CreateCollider(Sphere(0.5f), {}, {{0, 3, 0}, {}});
    BodyId b = world.CreateBody(At({0, 3, 0}));
    // On a body the pose is relative to it, so an empty one puts the sphere at the body's origin.
    world.AttachCollider(c, b, {});
    EXPECT_EQ(world.ColliderBody(c), b);
    ASSERT_GT(StepUntilContact(c, true), 0) << "falls with its new body";

    ColliderDesc d = world.GetColliderDesc(c);
    d.isTrigger = true;
    world.UpdateCollider(c, d);
    world.Step(Dt);
    EXPECT_EQ(CountContacts(c, false), 1) << "a collider that becomes a trigger ends its contacts";
    EXPECT_EQ(world.LiveTriggerCount(), 1u) << "and overlaps the floor it sank into";

    // Without a body the pose counts in world space again, and the sphere is static at y 8.
    world.AttachCollider(c, {}, {{0, 8, 0}, {}});
    world.Step(Dt);
    // The overlap ends because the collider was moved away, although neither collider was
    // destroyed or switched off.
    EXPECT_EQ(CountTriggers(c, false), 1);
    EXPECT_FALSE(world.ColliderBody(c));
    EXPECT_NEAR(
        world.Raycast({0, 10, 0}, {0, -1, 0}, 10, PhysicsLayers::All, QueryTriggers::Collide)->distance, 1.5f,
        1e-3f);
}

TEST_F(World, LayerChangesApplyToLivePairs) {
    BodyId b = world.CreateBody(At({0, 0.5f, 0}));
    ColliderId c = world.CreateCollider(Box({1, 1, 1}), b);
    ASSERT_GT(StepUntilContact(c, true), 0);
    // The new layer still collides with the floor's layer 0. It takes the matrix change after it
    // to part the pair, and a pair already touching must notice.
    world.SetBodyLayer(b, 9);
    world.SetLayerCollision(9, 0, false);
    world.Step(Dt);
    EXPECT_EQ(CountContacts(c, false), 1);
    Steps(20);
    EXPECT_LT(world.GetPose(b).position.y, 0);
    // Layers run from 0 to 31, so 32 is the first one refused.
    EXPECT_THROW(world.SetBodyLayer(b, 32), std::out_of_range);
}

TEST_F(World, OffsetCollidersPutTheCentreOfMassWhereTheyAre) {
    // A limb whose origin is its joint: the capsule reaches out along +x from a hinge at the origin.
    BodyDesc d = At({0, 5, 0});
    d.angularDrag = 0;
    BodyId limb = world.CreateBody(d);
    ColliderDesc capsule;
    capsule.shape = ColliderShape::Capsule;
    capsule.direction = 0;
    capsule.radius = 0.1f;
    capsule.height = 1.0f;
    // The capsule runs from the body's origin out to x 1, so its centre of mass is 0.5 away from
    // the origin that poses refer to.
    capsule.center = {0.5f, 0, 0};
    world.CreateCollider(capsule, limb);
    EXPECT_EQ(world.GetPose(limb).position, Vector3(0, 5, 0)) << "poses stay the body's own frame";
    JointDesc shoulder;
    shoulder.kind = JointKind::Hinge;
    shoulder.body = limb;
    shoulder.axis = {0, 0, 1};
    world.CreateJoint(shoulder);
    Steps(25);
    Pose p = world.GetPose(limb);
    // The hinge sits at the body's origin. If the pose followed the centre of mass, this point
    // would swing with the limb.
    EXPECT_NEAR(Vector3::Distance(p.position, {0, 5, 0}), 0, 0.02f) << "turns about its joint";
    Vector3 tip = p.position + p.rotation * Vector3(1, 0, 0);
    EXPECT_LT(tip.y, 4.5f) << "gravity swings the limb down about the joint";

    // Moves and teleports place the body's origin, whatever its centre of mass.
    BodyId free = world.CreateBody(At({0, 10, 0}, true));
    world.CreateCollider(capsule, free);
    // A quarter turn about z takes +x to +y, so the capsule goes from lying beside the origin to
    // covering y 10 to 11. Turned about its centre of mass, it would shift the origin instead.
    world.MoveRotation(free, Quaternion::Euler(0, 0, 90));
    world.Step(Dt);
    p = world.GetPose(free);
    EXPECT_EQ(p.position, Vector3(0, 10, 0));
    auto hit = world.Raycast({0, 12, 0}, {0, -1, 0}, 5);
    ASSERT_TRUE(hit);
    EXPECT_NEAR(hit->point.y, 11, 0.01f) << "the capsule now points up from the origin";
}

TEST_F(World, FastBodiesNeverCrossATriggerUnseen) {
    // A 0.2 m trigger crossed at 25 m/s (0.5 m a step) from 20 start offsets across one step's travel: a
    // solid limb through a trigger, and a body's own trigger through a static plank.
    for (bool triggerOnBody : {false, true}) {
        for (int offset = 0; offset < 20; ++offset) {
            SCOPED_TRACE(std::string(triggerOnBody ? "body trigger" : "solid limb") + " offset " +
                         std::to_string(offset));
            // A world of its own for each offset, so a limb from an earlier round cannot add
            // reports.
            PhysicsWorld w;
            ColliderDesc slab = Box({0.2f, 2, 2});
            slab.isTrigger = !triggerOnBody;
            ColliderId target = w.CreateCollider(slab, {}, {{5, 0, 0}, {}});
            // Starts go from 0 to 0.475, nearly a whole step of 0.5. Slab and sphere touch over
            // 0.2 + 2 * 0.06 = 0.32, less than a step, so at some offsets no step ends inside.
            BodyDesc d = At({offset * 0.025f, 0, 0});
            d.useGravity = false;
            BodyId limb = w.CreateBody(d);
            ColliderDesc shape = Sphere(0.06f);
            shape.isTrigger = triggerOnBody;
            w.CreateCollider(shape, limb);
            w.SetVelocity(limb, {25, 0, 0});
            int begins = 0, ends = 0;
            // Enough steps to travel 12.5, far past the slab at 5, so the end is seen as well as
            // the begin.
            for (int i = 0; i < 25; ++i) {
                w.Step(Dt);
                for (const TriggerReport& r : w.TriggerReports())
                    if (r.collider[0] == target || r.collider[1] == target)
                        (r.begin ? begins : ends)++;
            }
            EXPECT_GT(w.GetPose(limb).position.x, 6);
            // Exactly one of each: a crossing that falls between two steps must not be lost, and
            // one that is seen in several steps must not be repeated.
            EXPECT_EQ(begins, 1);
            EXPECT_EQ(ends, 1);
        }
    }
}

TEST_F(World, ASleepingBodyKeepsItsContactThroughFilterAndMaterialEdits) {
    BodyId box = world.CreateBody(At({0, 0.25f, 0}));
    ColliderId c = world.CreateCollider(Box({0.5f, 0.5f, 0.5f}), box);
    ASSERT_GT(StepUntilContact(c, true), 0);
    // Stops at the first step that finds the box asleep, with 6 seconds as the limit.
    for (int i = 0; i < 300 && !world.IsSleeping(box); ++i)
        world.Step(Dt);
    ASSERT_TRUE(world.IsSleeping(box));

    // Each edit touches data that the pair is filtered or solved with, yet leaves it allowed to
    // touch. They are applied in turn and not undone, so later ones start from the earlier ones'
    // layers.
    const std::vector<std::pair<const char*, std::function<void()>>> edits = {
        {"matrix change", [&] { world.SetLayerCollision(5, 6, false); }},
        {"friction of the box",
         [&] {
             ColliderDesc d = world.GetColliderDesc(c);
             d.friction = 0.2f;
             world.UpdateCollider(c, d);
         }},
        {"bounce of the floor",
         [&] {
             ColliderDesc d = world.GetColliderDesc(floor);
             d.bounciness = 0.3f;
             world.UpdateCollider(floor, d);
         }},
        {"body layer", [&] { world.SetBodyLayer(box, 4); }},
        {"collider layer",
         [&] {
             ColliderDesc d = world.GetColliderDesc(c);
             d.layer = 7;
             world.UpdateCollider(c, d);
         }},
        {"rig", [&] { world.SetBodyRig(box, world.NewRig()); }},
    };
    for (const auto& [name, edit] : edits) {
        SCOPED_TRACE(name);
        edit();
        // Several steps are watched because a contact dropped and found again could report its end
        // in one step and its begin in the next.
        for (int i = 0; i < 5; ++i) {
            world.Step(Dt);
            EXPECT_EQ(CountContacts(c, false), 0) << "no false end";
            EXPECT_EQ(CountContacts(c, true), 0) << "no fresh begin";
        }
        EXPECT_EQ(world.LiveContactCount(), 1u);
        EXPECT_TRUE(world.IsSleeping(box)) << "nothing woke";
    }

    // A change that does part them ends the contact; undoing it wakes the box to find it again.
    world.SetLayerCollision(4, 0, false);
    world.Step(Dt);
    EXPECT_EQ(CountContacts(c, false), 1);
    world.SetLayerCollision(4, 0, true);
    EXPECT_FALSE(world.IsSleeping(box));
    // The box has not moved, so the first step after waking must find the floor again.
    EXPECT_EQ(StepUntilContact(c, true, 5), 1);
}

TEST_F(World, AMovedDynamicPlankCarriesWhatRidesAndHangsOnIt) {
    // The moving plank of a level: heavy, weightless, unable to turn by itself, moved every step.
    BodyDesc d = At({0, 1, 0});
    d.mass = 200;
    d.useGravity = false;
    d.maxAngularVelocity = 0;
    BodyId plank = world.CreateBody(d);
    world.CreateCollider(Box({3, 0.2f, 1}), plank);
    // The plank's top is at 1.1 and the rider's half height is 0.25, so it starts in touch. The
    // hanging box is joined at 0.6 + 0.3 = 0.9, the plank's underside.
    BodyId rider = world.CreateBody(At({0, 1.35f, 0}));
    world.CreateCollider(Box({0.5f, 0.5f, 0.5f}), rider);
    BodyId hanging = world.CreateBody(At({1, 0.6f, 0}));
    world.CreateCollider(Box({0.3f, 0.3f, 0.3f}), hanging);
    JointDesc j;
    j.body = hanging;
    j.connectedBody = plank;
    j.anchor = {0, 0.3f, 0};
    JointId joint = world.CreateJoint(j);
    Steps(10);
    const Vector3 riderStart = world.GetPose(rider).position;
    for (int i = 0; i < 100; ++i) { // 1 m/s along x for 2 s
        // Clears what the last move and the load left in the velocity, so that it does not add to
        // the next move and carry the plank past its target.
        world.SetVelocity(plank, {});
        // Targets are counted from the start, 0.02 apart, so an error in one step does not build
        // up over the hundred.
        world.MovePosition(plank, {(i + 1) * Dt, 1, 0});
        world.Step(Dt);
        EXPECT_NEAR(world.GetPose(plank).position.x, (i + 1) * Dt, 1e-3f);
    }
    // It slips while friction brings it up to speed, about 8 cm.
    EXPECT_NEAR(world.GetPose(rider).position.x - riderStart.x, 2, 0.12f) << "rode along";
    EXPECT_NEAR(world.GetPose(rider).position.y, riderStart.y, 0.02f);
    Pose hang = world.GetPose(hanging), on = world.GetPose(plank);
    // Compares the same joint point seen from both bodies: the top of the hanging box's anchor and
    // the frame the joint keeps on the plank.
    EXPECT_LT(Vector3::Distance(hang.position + Vector3(0, 0.3f, 0),
                                on.position + on.rotation * world.GetJointConnectedFrame(joint).position),
              0.02f)
        << "the joined box came along";
    // A step without a move. The speed that carried the plank must be gone now, or it would glide
    // on.
    world.Step(Dt);
    EXPECT_NEAR(world.GetVelocity(plank).x, 0, 0.05f) << "keeps no driving speed once the moves stop";

    // Turned a quarter round about z over a second, it takes the rider round with it.
    const Vector3 at = world.GetPose(plank).position;
    for (int i = 0; i < 50; ++i) {
        world.SetVelocity(plank, {});
        // The angle grows by 0.36 degrees a step and reaches 20 * 50 * 0.02 * 0.9 = 18 at the last
        // one. It is set outright, so the zero angular maximum does not hold it back.
        world.MoveRotation(plank, Quaternion::AngleAxis(20.0f * (i + 1) * Dt * 0.9f, {0, 0, 1}));
        world.Step(Dt);
    }
    float degrees;
    Vector3 axis;
    world.GetPose(plank).rotation.ToAngleAxis(degrees, axis);
    EXPECT_NEAR(degrees, 18, 0.5f);
    // Turning in place, loaded on one side, must not shift the plank.
    EXPECT_NEAR(Vector3::Distance(world.GetPose(plank).position, at), 0, 5e-3f);
}

TEST_F(World, ATenHighPileStandsUntouched) {
    std::vector<BodyId> planks;
    for (int layer = 0; layer < 10; ++layer) {
        // Centres are 0.2 apart, the height of a plank, so they start touching without a gap or
        // overlap: the lowest at 0.1, the top one at 1.9.
        BodyDesc d = At({0, 0.1f + layer * 0.2f, 0});
        d.mass = 2;
        planks.push_back(world.CreateBody(d));
        world.CreateCollider(Box({1, 0.2f, 0.6f}), planks.back());
    }
    // The largest distance from the start seen at any step, so a pile that sways and comes back
    // does not pass unnoticed.
    float drift = 0;
    for (int i = 0; i < 500; ++i) { // 10 s
        world.Step(Dt);
        for (int layer = 0; layer < 10; ++layer)
            drift = std::max(
                drift, Vector3::Distance(world.GetPose(planks[layer]).position, {0, 0.1f + layer * 0.2f, 0}));
    }
    EXPECT_LT(drift, 0.01f);
    EXPECT_TRUE(world.IsSleeping(planks.back()));
}

TEST_F(World, ConeTwistLimitsHoldWithinThreeDegrees) {
    // An arm hanging from the world, thrown hard against its swing limit and twisted against its twist limit.
    struct Case {
        const char* name;
        Vector3 spin; // rad/s, world axes
        bool twist;
    };
    for (const Case& k : {Case{"swing", {0, 0, 40}, false}, Case{"twist", {0, 12, 0}, true}}) {
        SCOPED_TRACE(k.name);
        PhysicsWorld w;
        BodyDesc d = At({0, 2, 0});
        // Above both spins, so that the throw of 40 is not cut down before it reaches the limit.
        d.maxAngularVelocity = 50;
        d.angularDrag = 0;
        BodyId arm = w.CreateBody(d);
        ColliderDesc capsule;
        capsule.shape = ColliderShape::Capsule;
        capsule.radius = 0.06f;
        capsule.height = 0.6f;
        w.CreateCollider(capsule, arm);
        JointDesc j;
        j.kind = JointKind::ConeTwist;
        j.body = arm;
        // The top end of the arm, at world y 2.3. The twist axis points down from there along the
        // arm.
        j.anchor = {0, 0.3f, 0};
        j.axis = {0, -1, 0};
        j.swingAxis = {1, 0, 0};
        j.swing1 = j.swing2 = 40;
        j.twist = 15;
        w.CreateJoint(j);
        w.SetAngularVelocity(arm, k.spin);
        float widest = 0;
        for (int i = 0; i < 100; ++i) {
            w.Step(Dt);
            Quaternion q = w.GetPose(arm).rotation;
            Vector3 down = q * Vector3(0, -1, 0);
            // The angle between the arm and straight down: -down.y is their dot product. Rounding
            // can take it slightly past 1, where acos would give NaN, so it is clamped first.
            float swing = std::acos(std::clamp(-down.y, -1.0f, 1.0f)) * Maths::Rad2Deg;
            float turned;
            Vector3 axis;
            q.ToAngleAxis(turned, axis);
            // In the twist case the arm turns about its own length and hardly swings, so the whole
            // rotation angle serves as the twist.
            widest = std::max(widest, k.twist ? turned : swing);
        }
        const float limit = k.twist ? 15.0f : 40.0f;
        // The lower bound matters as much as the upper: an arm that never reached its limit would
        // say nothing about how well it holds.
        EXPECT_GT(widest, limit - 3) << "reached the limit";
        EXPECT_LT(widest, limit + 3);
    }
}

TEST_F(World, TheReportedImpulseIsTheMomentumChange) {
    struct Case {
        float mass, speed;
    };
    for (const Case& k : {Case{1, 3}, Case{5, 3}, Case{2, 9}}) {
        SCOPED_TRACE(std::to_string(k.mass) + " kg at " + std::to_string(k.speed) + " m/s");
        PhysicsWorld w;
        w.CreateCollider(Box({20, 1, 20}), {}, {{0, -0.5f, 0}, {}});
        BodyDesc d = At({0, 0.6f, 0});
        d.mass = k.mass;
        BodyId box = w.CreateBody(d);
        ColliderId c = w.CreateCollider(Box({0.5f, 0.5f, 0.5f}), box);
        w.SetVelocity(box, {0, -k.speed, 0});
        const ContactReport* begin = nullptr;
        Vector3 before;
        // Ends as soon as a begin is found, so `begin` still points at the latest step's reports
        // and `before` is the velocity just ahead of the impact.
        for (int i = 0; i < 50 && !begin; ++i) {
            before = w.GetVelocity(box);
            w.Step(Dt);
            for (const ContactReport& r : w.ContactReports())
                if (r.begin)
                    begin = &r;
        }
        ASSERT_NE(begin, nullptr);
        ContactReport r = begin->collider[0] == c ? *begin : begin->Flipped();
        // Gravity acted during the same step and is taken out. For mass 1 stopped from -4, the
        // change is 4 and gravity's share -0.1962, so the contact must have given 4.1962.
        Vector3 change = (w.GetVelocity(box) - before) * k.mass - w.Gravity() * (k.mass * Dt);
        EXPECT_NEAR(r.impulse.y, change.y, 0.02f * k.mass * k.speed);
        // Keeps an impulse and a change that are both near zero from counting as agreement.
        EXPECT_GT(r.impulse.y, 0.5f * k.mass * k.speed);
    }
}

TEST_F(World, JointDampingStopsRelativeTurningAndKeepsMomentum) {
    // Two equal wheels on one free axle: one spins, the other is still.
    for (float damping : {0.0f, 5.0f}) {
        SCOPED_TRACE(damping);
        PhysicsWorld w;
        BodyDesc d;
        d.useGravity = false;
        d.angularDrag = 0;
        // High enough that the cap does not touch a spin of 4, which would look like damping.
        d.maxAngularVelocity = 100;
        BodyId spinning = w.CreateBody(d);
        w.CreateCollider(Sphere(0.3f), spinning);
        // The same description is used again with only the place changed, so both wheels have
        // equal inertia and their spins can simply be added. At 1 apart with radius 0.3 they do
        // not touch.
        d.pose.position = {1, 0, 0};
        BodyId still = w.CreateBody(d);
        w.CreateCollider(Sphere(0.3f), still);
        JointDesc j;
        j.kind = JointKind::Hinge;
        j.body = spinning;
        j.connectedBody = still;
        j.anchor = {0.5f, 0, 0};
        j.axis = {1, 0, 0};
        j.damping = damping;
        w.CreateJoint(j);
        w.SetAngularVelocity(spinning, {4, 0, 0});
        for (int i = 0; i < 50; ++i)
            w.Step(Dt);
        // The start is 4 and 0. Undamped, the hinge passes no spin along its axis and the
        // difference stays 4. With damping 5 for one second it shrinks to 4 * exp(-5), about 0.03,
        // leaving both near 2.
        float a = w.GetAngularVelocity(spinning).x, b = w.GetAngularVelocity(still).x;
        EXPECT_NEAR(a + b, 4, 0.05f) << "momentum kept";
        if (damping > 0)
            EXPECT_NEAR(a - b, 4 * std::exp(-5.0f), 0.05f) << "relative spin decays at the rate";
        else
            EXPECT_NEAR(a - b, 4, 0.05f);
    }
}

// Handles carry their world: the same slot and generation in another world (or in one made after the first
// went) is not the same item.
TEST_F(World, HandlesAreValidOnlyInTheWorldThatMadeThem) {
    PhysicsWorld other;
    const ColliderId otherFloor = other.CreateCollider(Box({20, 1, 20}));
    BodyId mine = world.CreateBody(At({0, 5, 0}));
    BodyId theirs = other.CreateBody(At({0, 5, 0}));
    world.CreateCollider(Box({1, 1, 1}), mine);
    other.CreateCollider(Box({1, 1, 1}), theirs);
    // The same order of creation gives both worlds the same slots and generations. These checks
    // make sure of it, so that the results below can only come from the world part of a handle.
    ASSERT_EQ(mine.index, theirs.index);
    ASSERT_EQ(mine.generation, theirs.generation);
    ASSERT_EQ(floor.index, otherFloor.index);

    EXPECT_TRUE(world.IsValid(mine));
    EXPECT_FALSE(world.IsValid(theirs));
    EXPECT_FALSE(other.IsValid(mine));
    EXPECT_FALSE(other.IsValid(floor));
    // Without the world check this would set the velocity of `mine`, which holds the same slot
    // here.
    EXPECT_THROW(world.SetVelocity(theirs, {1, 0, 0}), std::invalid_argument);
    JointDesc j;
    j.kind = JointKind::Fixed;
    j.body = theirs;
    JointId joint = other.CreateJoint(j);
    EXPECT_TRUE(other.IsValid(joint));
    // Joint handles follow the same rule as those of bodies and colliders.
    EXPECT_FALSE(world.IsValid(joint));
    EXPECT_FALSE(world.IsValid(BodyId{})) << "a default handle names no world";
}
