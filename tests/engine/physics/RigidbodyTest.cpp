/*
 * Drives a body through its component and checks the motion that results. A test builds an object
 * in the fixture's scene, changes it through the component, its transform or its active state, and
 * then calls Step so the change reaches the simulation. Expected values are worked out by hand
 * from steps of 0.02 s and gravity of 9.81.
 */
#include "engine/physics/Rigidbody.h"
#include "tests/engine/physics/PhysicsFixture.h"

using namespace Orvo;
using namespace Orvo::Testing;

namespace {
struct RigidbodyTest : PhysicsFixture {};

// Launches its body from FixedUpdate, as the cannon does.
struct Launcher : Behaviour {
    Vector3 velocity;
    bool fired = false;
    void FixedUpdate() override {
        if (fired)
            return;
        fired = true;
        Rigidbody& rb = *GetComponent<Rigidbody>();
        // A force acts for one step, so dividing by the step length makes it add exactly the
        // wanted velocity: with mass 3 and x velocity 8, 8 * 3 / 0.02 = 1200, and 1200 * 0.02 / 3
        // = 8.
        rb.AddForce(velocity * (rb.mass() / Time::fixedDeltaTime()), ForceMode::Force);
    }
};
} // namespace

TEST_F(RigidbodyTest, ALaunchFromFixedUpdateGivesTheVelocityAfterOneStep) {
    SceneObject& ball = Ball("ball", {0, 10, 0});
    Rigidbody& rb = *ball.GetComponent<Rigidbody>();
    rb.SetMass(3);
    ball.AddComponent<Launcher>().velocity = {8, 6, 0};
    Step();
    EXPECT_NEAR(rb.velocity().x, 8, 1e-3f);
    // Gravity acts in the launch step too, so y ends at 6 - 0.1962 = 5.8038.
    EXPECT_NEAR(rb.velocity().y, 6 - 9.81f * 0.02f, 1e-3f);
}

TEST_F(RigidbodyTest, SettingsMadeBeforeOrAfterEnteringTheWorldHold) {
    SceneObject& o = scene.CreateObject("body");
    // Switched off before the components are added, so the gravity and constraint settings are
    // made while no body exists.
    o.SetActive(false);
    o.transform().SetPosition({0, 5, 0});
    auto& rb = o.AddComponent<Rigidbody>();
    o.AddComponent<SphereCollider>();
    rb.SetUseGravity(false);
    rb.SetConstraints(FreezePositionZ);
    EXPECT_FALSE(rb.bodyId()) << "not in the world while its object is off";
    o.SetActive(true);
    ASSERT_TRUE(rb.bodyId());
    rb.SetVelocity({1, 0, 5});
    Step(0.02, 10);
    EXPECT_NEAR(o.transform().position().y, 5, 1e-4f);
    // The frozen axis discards the z velocity of 5, which would otherwise carry the body 1 unit in
    // ten steps.
    EXPECT_NEAR(o.transform().position().z, 0, 1e-4f);
    EXPECT_NEAR(o.transform().position().x, 0.2f, 1e-3f);

    rb.SetIsKinematic(true);
    rb.MovePosition({3, 5, 0});
    Step();
    EXPECT_EQ(o.transform().position(), Vector3(3, 5, 0));
    EXPECT_TRUE(rb.isKinematic());
}

TEST_F(RigidbodyTest, ComesBackAtItsTransformAndAtRestAfterBeingSwitchedOff) {
    SceneObject& ball = Ball("ball", {0, 10, 0});
    Rigidbody& rb = *ball.GetComponent<Rigidbody>();
    rb.SetVelocity({5, 0, 0});
    Step(0.02, 5);
    ball.SetActive(false);
    ball.transform().SetPosition({-4, 3, 0});
    Step(0.02, 5);
    EXPECT_EQ(ball.transform().position(), Vector3(-4, 3, 0)) << "nothing moves it while off";
    ball.SetActive(true);
    EXPECT_EQ(rb.velocity(), Vector3());
    EXPECT_EQ(rb.position(), Vector3(-4, 3, 0));
    Step();
    // One step of gravity from rest gives -0.1962; fall speed kept from the first five steps would
    // make it far larger.
    EXPECT_NEAR(rb.velocity().y, -9.81f * 0.02f, 1e-4f);
}

TEST_F(RigidbodyTest, ExplosionPushesThroughTheComponent) {
    SceneObject& ball = Ball("ball", {3, 5, 0});
    Rigidbody& rb = *ball.GetComponent<Rigidbody>();
    rb.SetUseGravity(false);
    // The push fades linearly with distance from the centre: at 3 of radius 6, half of 10 is left,
    // which gives 5.
    rb.AddExplosionForce(10, {0, 5, 0}, 6, 0, ForceMode::VelocityChange);
    Step();
    EXPECT_NEAR(rb.velocity().x, 5, 1e-3f);
}

TEST_F(RigidbodyTest, DestroyingTheBodyLeavesItsCollidersStatic) {
    SceneObject& ball = Ball("ball", {0, 5, 0});
    Collider& collider = *ball.GetComponent<Collider>();
    DestroyImmediate(*ball.GetComponent<Rigidbody>());
    EXPECT_EQ(collider.attachedRigidbody(), nullptr);
    Step(0.02, 10);
    EXPECT_EQ(ball.transform().position(), Vector3(0, 5, 0));
    RayHit hit;
    ASSERT_TRUE(Physics::Raycast({0, 10, 0}, {0, -1, 0}, hit));
    EXPECT_EQ(hit.collider, &collider);
    // The ray starts at y 10 and meets the top of the ball at 5.5, so the collider stayed where
    // the body left it.
    EXPECT_NEAR(hit.distance, 4.5f, 1e-3f);
}
