/*
 * Moves an object with a trail through three positions and checks the strip mesh built from its
 * points, along with the draws the device received. A frame with fewer than two points, either at
 * the start or after Clear, must draw nothing.
 */
#include "engine/render/TrailStripRenderer.h"

#include "engine/fx/TrailRenderer.h"
#include "tests/engine/render/RenderSceneFixture.h"

using namespace Orvo;
using namespace Orvo::Testing;

using TrailStripRendererTest = RenderSceneFixture;

TEST_F(TrailStripRendererTest, StripRunsFromTheHeadBackWithTheTrailsWidths) {
    AddCamera("Main Camera", 0);
    SceneObject& o = engine.CreateObject("hero");
    TrailRenderer& trail = o.AddComponent<TrailRenderer>();
    trail.startWidth = 1.0f;
    trail.endWidth = 0.0f;
    // Far longer than the few frames run here, so no point expires during the test.
    trail.time = 100.0f;
    TrailStripRenderer& renderer = o.AddComponent<TrailStripRenderer>();

    Step(); // one point: nothing to draw yet
    EXPECT_TRUE(device.DrawsOfFrame(device.frame()).empty());

    o.transform().SetPosition({2, 0, 0});
    Step();
    o.transform().SetPosition({4, 0, 0});
    Step();
    auto draws = device.DrawsOfFrame(device.frame());
    ASSERT_EQ(draws.size(), 1u);
    EXPECT_EQ(draws[0].shader, "Orvo/Line");
    const Mesh& mesh = renderer.mesh();
    // Three points with two vertices each. Vertices sit half a width off the centre line, so
    // widths 1, 0.5 and 0 give offsets 0.5, 0.25 and 0.
    ASSERT_EQ(mesh.vertices().size(), 6u);
    // The head (4, 0, 0) is full width, the middle half, the oldest point at the origin none.
    EXPECT_NEAR(mesh.vertices()[0].x, 4.0f, 1e-5f);
    EXPECT_NEAR(std::fabs(mesh.vertices()[0].y), 0.5f, 1e-5f);
    EXPECT_NEAR(std::fabs(mesh.vertices()[2].y), 0.25f, 1e-5f);
    EXPECT_NEAR(std::fabs(mesh.vertices()[4].y), 0.0f, 1e-5f);
    EXPECT_NEAR(mesh.vertices()[5].x, 0.0f, 1e-5f);

    trail.Clear();
    Step();
    EXPECT_TRUE(device.DrawsOfFrame(device.frame()).empty());
}
