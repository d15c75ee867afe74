/*
 * Drives the static Physics queries and settings through scene objects built by the fixture, then
 * checks what comes back in terms of components. The query test turns the static trigger setting
 * off and on again partway through, so its later checks depend on that order. The other two change
 * gravity, layer pairs and solver settings and read the effect from a stepped ball or from the
 * physics world.
 */
#include "engine/physics/Physics.h"
#include "engine/json/Json.h"
#include "tests/engine/physics/PhysicsFixture.h"

using namespace Orvo;
using namespace Orvo::Testing;

namespace {
struct PhysicsTest : PhysicsFixture {};
} // namespace

TEST_F(PhysicsTest, QueriesNameCollidersBodiesAndObjects) {
    SceneObject& floor = Floor();
    SceneObject& ball = Ball("ball", {0, 3, 0});
    SceneObject& zone = scene.CreateObject("zone");
    zone.transform().SetPosition({0, 6, 0});
    zone.AddComponent<SphereCollider>().SetIsTrigger(true);

    RayHit hit;
    // Straight down the column the ray meets the zone first, around y 6. With triggers left out it
    // goes on to the ball's top at 3.5, hence 10 - 3.5 = 6.5.
    ASSERT_TRUE(Physics::Raycast({0, 10, 0}, {0, -1, 0}, hit));
    EXPECT_EQ(hit.sceneObject, &zone) << "triggers are hit by default";
    Physics::SetQueriesHitTriggers(false);
    EXPECT_FALSE(Physics::queriesHitTriggers());
    ASSERT_TRUE(Physics::Raycast({0, 10, 0}, {0, -1, 0}, hit));
    EXPECT_EQ(hit.sceneObject, &ball);
    EXPECT_EQ(hit.rigidbody, ball.GetComponent<Rigidbody>());
    EXPECT_EQ(hit.transform, &ball.transform());
    EXPECT_NEAR(hit.distance, 6.5f, 1e-3f);
    Physics::SetQueriesHitTriggers(true);

    ASSERT_TRUE(Physics::SphereCast({0, 3, 0}, 0.2f, {0, -1, 0}, hit, 10));
    EXPECT_EQ(hit.sceneObject, &floor) << "the ball it starts in is ignored";
    auto all = Physics::SphereCastAll({0, 3, 0}, 0.2f, {0, -1, 0}, 10);
    ASSERT_EQ(all.size(), 2u);
    EXPECT_EQ(all[0].sceneObject, &ball);
    EXPECT_EQ(all[0].distance, 0);
    EXPECT_EQ(all[1].sceneObject, &floor);

    // Spans y 3.3 to 5.7, enough to reach the ball's top at 3.5 and the zone's underside.
    auto near = Physics::OverlapSphere({0, 4.5f, 0}, 1.2f);
    ASSERT_EQ(near.size(), 2u);
    EXPECT_EQ(Physics::OverlapSphere({0, 4.5f, 0}, 1.2f, PhysicsLayers::All, QueryTriggers::Ignore).size(),
              1u);
}

TEST_F(PhysicsTest, GravityAndTheLayerMatrixAreSceneSettings) {
    EXPECT_EQ(Physics::gravity(), Vector3(0, -9.81f, 0));
    Physics::SetGravity({0, -2, 0});
    SceneObject& ball = Ball("ball", {0, 10, 0});
    Step();
    // One 0.02 s step at -2 gives -0.04.
    EXPECT_NEAR(ball.GetComponent<Rigidbody>()->velocity().y, -0.04f, 1e-4f);

    Floor();
    ball.SetLayer(8);
    Physics::IgnoreLayerCollision(8, 0);
    // Asked in the opposite order, since a layer pair has no direction.
    EXPECT_TRUE(Physics::GetIgnoreLayerCollision(0, 8));
    ball.transform().SetPosition({0, 0.5f, 0});
    Step(0.02, 60);
    EXPECT_LT(ball.transform().position().y, 0) << "falls through the floor";
}

TEST_F(PhysicsTest, SubstepsAndSolverPassesComeFromTheSettingsAsset) {
    EXPECT_EQ(physics.settings().substeps, 4);
    EXPECT_EQ(physics.settings().solverIterations, 20);
    // A partial asset keeps the other defaults; nonsense reads as the least that works.
    PhysicsSettings read = FromJsonText<PhysicsSettings>(R"({"substeps": 2})");
    EXPECT_EQ(read.solverIterations, 20);
    physics.ApplySettings(read);
    EXPECT_EQ(physics.world().Substeps(), 2);
    physics.ApplySettings({0, -3});
    EXPECT_EQ(physics.settings().substeps, 1);
    EXPECT_EQ(physics.settings().solverIterations, 1);
    EXPECT_THROW(FromJsonText<PhysicsSettings>(R"({"substeps": "many"})"), std::exception);
}
