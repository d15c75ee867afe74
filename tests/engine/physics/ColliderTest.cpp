/*
 * Checks that colliders keep their shape, layer and owning body in step with the scene objects
 * they sit on. Shapes are measured from outside by casting a ray down and comparing the distance
 * with the height worked out by hand. Ownership is read from attachedRigidbody and from ray hits.
 * Setters on a collider are checked at once, while changes to transforms, parents, layers or a
 * body's enabled state are followed by a Step before they are read.
 */
#include "engine/physics/Collider.h"
#include "engine/base/LogCapture.h"
#include "tests/engine/physics/PhysicsFixture.h"

using namespace Orvo;
using namespace Orvo::Testing;

namespace {
struct ColliderTest : PhysicsFixture {
    // The ray starts 10 above the point and runs 20 down, so a surface at height y over the point
    // reads 10 - y. A miss gives -1, which matches none of the expected distances.
    float DistanceFromAbove(Vector3 at) {
        RayHit hit;
        return Physics::Raycast(at + Vector3(0, 10, 0), {0, -1, 0}, hit, 20) ? hit.distance : -1;
    }
};
} // namespace

TEST_F(ColliderTest, EveryKindScalesWithItsObject) {
    SceneObject& o = scene.CreateObject("scaled");
    o.transform().SetLocalScale({2, 3, 2});
    o.transform().SetPosition({0, 0, 0});
    auto& box = o.AddComponent<BoxCollider>();
    box.SetSize({1, 1, 1});
    box.SetCenter({0, 1, 0}); // 3 m up once scaled
    // The centre lands at 1 * 3 = 3 and half the scaled height is 1.5, so the top is at 4.5 and
    // the distance 5.5.
    EXPECT_NEAR(DistanceFromAbove({0, 0, 0}), 10 - 3 - 1.5f, 1e-3f);
    // The box must go before the next shape is measured: its top at 4.5 would stop the ray above
    // the sphere's 1.5.
    DestroyImmediate(box);

    auto& sphere = o.AddComponent<SphereCollider>();
    sphere.SetRadius(0.5f);
    // 0.5 * 3 = 1.5: a sphere cannot stretch, so one scale serves for the whole radius.
    EXPECT_NEAR(DistanceFromAbove({0, 0, 0}), 10 - 1.5f, 1e-3f) << "largest scale";
    DestroyImmediate(sphere);

    auto& capsule = o.AddComponent<CapsuleCollider>();
    capsule.SetRadius(0.25f);
    capsule.SetHeight(2);
    // The scaled height is 2 * 3 = 6, caps included, which puts the top at 3.
    EXPECT_NEAR(DistanceFromAbove({0, 0, 0}), 10 - 3, 1e-2f) << "height along y scaled by 3";
    DestroyImmediate(capsule);

    auto& mesh = o.AddComponent<MeshCollider>();
    EXPECT_FALSE(mesh.colliderId()) << "waits for its points";
    mesh.SetPoints({{-1, -1, -1}, {1, -1, -1}, {0, 1, 0}, {0, -1, 1}});
    // The apex at y 1 scales to 3, and the surface is expected a further 0.01 outside it.
    EXPECT_NEAR(DistanceFromAbove({0, 0, 0}), 10 - 3 - 0.01f, 2e-3f);
}

TEST_F(ColliderTest, RunTimeChangesOfSizeCentreAndScaleApply) {
    SceneObject& o = scene.CreateObject("box");
    auto& box = o.AddComponent<BoxCollider>();
    EXPECT_NEAR(DistanceFromAbove({}), 9.5f, 1e-3f);
    box.SetSize({1, 4, 1});
    EXPECT_NEAR(DistanceFromAbove({}), 8, 1e-3f);
    o.transform().SetLocalScale({1, 0.5f, 1});
    o.transform().SetPosition({0, 1, 0});
    Step();
    // Half of 4 * 0.5 is 1, and around y 1 that puts the top at 2. The move alone would read 7,
    // the scale alone 9.
    EXPECT_NEAR(DistanceFromAbove({}), 8, 1e-3f) << "moved up 1, half as tall";
}

TEST_F(ColliderTest, LayerComesFromTheObject) {
    SceneObject& o = scene.CreateObject("box");
    o.AddComponent<BoxCollider>();
    o.SetLayer(PhysicsLayers::IgnoreRaycast);
    Step();
    // The default mask leaves this layer out; the next cast names all layers and finds the box.
    EXPECT_FALSE(Physics::Raycast({0, 10, 0}, {0, -1, 0}));
    EXPECT_TRUE(Physics::Raycast({0, 10, 0}, {0, -1, 0}, 20, PhysicsLayers::All));
}

TEST_F(ColliderTest, AColliderAddedBeforeItsRigidbodyJoinsTheBody) {
    SceneObject& o = scene.CreateObject("late body");
    o.transform().SetPosition({0, 5, 0});
    auto& sphere = o.AddComponent<SphereCollider>();
    EXPECT_EQ(sphere.attachedRigidbody(), nullptr);
    auto& rb = o.AddComponent<Rigidbody>();
    // The sphere changes hands as soon as the body is added, with no Step between.
    EXPECT_EQ(sphere.attachedRigidbody(), &rb);
    Step(0.02, 10);
    EXPECT_LT(o.transform().position().y, 5);
    RayHit hit;
    ASSERT_TRUE(Physics::Raycast({0, 10, 0}, {0, -1, 0}, hit));
    EXPECT_EQ(hit.rigidbody, &rb);
}

TEST_F(ColliderTest, ReparentingMovesAColliderToTheNewBody) {
    SceneObject& a = Ball("a", {0, 5, 0});
    a.GetComponent<Rigidbody>()->SetUseGravity(false);
    SceneObject& b = Ball("b", {5, 5, 0});
    b.GetComponent<Rigidbody>()->SetUseGravity(false);
    SceneObject& part = scene.CreateObject("part", &a.transform());
    part.transform().SetLocalPosition({0, 2, 0});
    auto& box = part.AddComponent<BoxCollider>();
    EXPECT_EQ(box.attachedRigidbody(), a.GetComponent<Rigidbody>());
    // Passing true keeps the part where it is in the world, at x 0, although its new parent stands
    // at x 5. The ray below relies on that.
    part.transform().SetParent(&b.transform(), true);
    Step();
    EXPECT_EQ(box.attachedRigidbody(), b.GetComponent<Rigidbody>());
    b.GetComponent<Rigidbody>()->SetVelocity({1, 0, 0});
    // Ten steps of 0.02 s at 1 m/s carry b, and the box with it, 0.2 m along x, to where the ray
    // comes down.
    Step(0.02, 10);
    RayHit hit;
    ASSERT_TRUE(Physics::Raycast({0.2f, 10, 0}, {0, -1, 0}, hit, 20));
    EXPECT_EQ(hit.collider, &box);
    EXPECT_EQ(hit.rigidbody, b.GetComponent<Rigidbody>());
}

TEST_F(ColliderTest, AColliderFollowsItsBodyBeingSwitchedOffAndOn) {
    // A part under an inner body under an outer one: the inner body switched off hands the part to the outer.
    // Nothing moves and the outer body sleeps, so only the switch itself can tell the part.
    SceneObject& outer = Ball("outer", {0, 5, 0});
    outer.GetComponent<Rigidbody>()->SetUseGravity(false);
    SceneObject& inner = scene.CreateObject("inner", &outer.transform());
    inner.transform().SetLocalPosition({3, 0, 0});
    Rigidbody& innerBody = inner.AddComponent<Rigidbody>();
    innerBody.SetUseGravity(false);
    SceneObject& part = scene.CreateObject("part", &inner.transform());
    auto& box = part.AddComponent<BoxCollider>();
    Step();
    // The nearest enabled body up the hierarchy owns the collider, so the inner one comes before
    // the outer.
    EXPECT_EQ(box.attachedRigidbody(), &innerBody);
    outer.GetComponent<Rigidbody>()->Sleep(); // its transform is no longer written
    innerBody.SetEnabled(false);
    Step();
    EXPECT_EQ(box.attachedRigidbody(), outer.GetComponent<Rigidbody>());
    innerBody.SetEnabled(true);
    Step();
    EXPECT_EQ(box.attachedRigidbody(), &innerBody);
}
