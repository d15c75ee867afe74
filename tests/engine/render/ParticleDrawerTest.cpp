/*
 * Emits a known number of particles, steps the engine and reads the vertices, colours and texture
 * coordinates of the mesh the drawer built. The emitter's own rate, speed and spread are set to
 * zero, so each particle sits exactly on its object and its corners can be worked out by hand. A
 * Step has to follow each change, because the mesh and the recorded draws belong to a frame.
 */
#include "engine/render/ParticleDrawer.h"

#include "engine/fx/ParticleSystem.h"
#include "tests/engine/render/RenderSceneFixture.h"

using namespace Orvo;
using namespace Orvo::Testing;

using ParticleDrawerTest = RenderSceneFixture;

TEST_F(ParticleDrawerTest, EachParticleIsASquareOfItsSizeAndColourFacingTheCamera) {
    Camera& camera = AddCamera("Main Camera", 0);
    SceneObject& o = engine.CreateObject("sparks");
    o.transform().SetPosition({2, 1, 0});
    ParticleSystemSettings settings;
    settings.playOnAwake = false;
    // With no rate of its own, the system holds only what Emit adds, which makes the empty first
    // frame and the later counts exact.
    settings.rateOverTime = 0.0f;
    settings.startSpeed = 0.0f;
    settings.startSize = 2.0f;
    settings.startLifetime = 10.0f;
    settings.shapeRadius = 0.0f;
    settings.startColor = Color::yellow();
    ParticleSystem& system = o.AddComponent<ParticleSystem>();
    system.settings = settings;
    ParticleDrawer& renderer = o.AddComponent<ParticleDrawer>();

    Step();
    EXPECT_TRUE(device.DrawsOfFrame(device.frame()).empty()) << "no particles, nothing drawn";

    system.Emit(3);
    Step();
    auto draws = device.DrawsOfFrame(device.frame());
    ASSERT_EQ(draws.size(), 1u);
    EXPECT_EQ(draws[0].shader, "Orvo/Sprite");
    const Mesh& mesh = renderer.mesh();
    // Three particles with 4 corners and 6 indices each give 12 and 18, all in one draw. Vertex 5
    // belongs to the second particle, so the colour check looks beyond the first.
    ASSERT_EQ(mesh.vertices().size(), 12u);
    EXPECT_EQ(mesh.indexCount(), 18u);
    EXPECT_EQ(mesh.colors()[5], Color::yellow());
    // A size of 2 reaches 1 to each side of the object at (2, 1, 0), so the corners run from (1,
    // 0) to (3, 2), in world coordinates.
    EXPECT_EQ(mesh.vertices()[0], Vector3(1, 0, 0));
    EXPECT_EQ(mesh.vertices()[2], Vector3(3, 2, 0));

    // Turned to face a camera that looks along +x.
    camera.transform().SetRotation(Quaternion::Euler(0, 90, 0));
    Step();
    for (int k = 0; k < 4; ++k)
        EXPECT_NEAR(renderer.mesh().vertices()[k].x, 2.0f, 1e-4f);
}

TEST_F(ParticleDrawerTest, RotationTurnsTheSquareAndSheetFramesPickTheirTile) {
    AddCamera("Main Camera", 0);
    SceneObject& o = engine.CreateObject("shards");
    ParticleSystemSettings settings;
    settings.playOnAwake = false;
    settings.rateOverTime = 0.0f;
    settings.startSpeed = 0.0f;
    settings.startSize = 2.0f;
    settings.startLifetime = 10.0f;
    settings.shapeRadius = 0.0f;
    settings.startRotation = 90.0f;
    ParticleTextureSheet sheet;
    sheet.tilesX = 4;
    sheet.tilesY = 2;
    // A constant zero curve leaves startFrame alone to choose the tile.
    sheet.frameOverTime = AnimationCurve::Constant(0, 1, 0.0f);
    sheet.startFrame = 6.0f; // second row, third column
    settings.textureSheet = sheet;
    ParticleSystem& system = o.AddComponent<ParticleSystem>();
    system.settings = settings;
    ParticleDrawer& renderer = o.AddComponent<ParticleDrawer>();
    system.Emit(1);
    Step();
    const Mesh& mesh = renderer.mesh();
    ASSERT_EQ(mesh.vertices().size(), 4u);
    // A quarter turn: the first corner moves from the lower left to the lower right.
    EXPECT_NEAR(mesh.vertices()[0].x, 1.0f, 1e-4f);
    EXPECT_NEAR(mesh.vertices()[0].y, -1.0f, 1e-4f);
    // Frames count from the top-left; the bottom row of tiles is v 0..0.5.
    EXPECT_EQ(mesh.uv()[0], Vector2(0.5f, 0.0f));
    // With four columns, frame 6 is 1 * 4 + 2, so u runs from 2/4 to 3/4. The coordinates stay
    // with their corners when the square turns.
    EXPECT_EQ(mesh.uv()[2], Vector2(0.75f, 0.5f));
}
