#include "engine/render/LineMesh.h"

#include "engine/render/Mesh.h"

#include <gtest/gtest.h>

using namespace Orvo;

TEST(LineMesh, WidthAndColourRunAlongTheLineByLength) {
    const Vector3 points[] = {{0, 0, 0}, {1, 0, 0}, {4, 0, 0}};
    LineStyle style;
    style.startWidth = 0.2f;
    style.endWidth = 1.0f;
    style.startColor = Color::black();
    style.endColor = Color::white();
    Mesh mesh;
    BuildLineMesh(mesh, points, style);
    ASSERT_EQ(mesh.vertices().size(), 6u);
    EXPECT_EQ(mesh.indexCount(), 12u);
    // Seen along +z, the strip spreads in y around each point.
    EXPECT_NEAR(std::fabs(mesh.vertices()[0].y), 0.1f, 1e-5f);
    EXPECT_NEAR(std::fabs(mesh.vertices()[2].y), 0.2f, 1e-5f); // a quarter of the length along
    EXPECT_NEAR(std::fabs(mesh.vertices()[5].y), 0.5f, 1e-5f);
    EXPECT_NEAR(mesh.vertices()[0].y, -mesh.vertices()[1].y, 1e-5f);
    EXPECT_EQ(mesh.colors()[2], Color(0.25f, 0.25f, 0.25f, 1.0f));
    EXPECT_EQ(mesh.colors()[5], Color::white());
}

TEST(LineMesh, CornersKeepTheStripWidthAndShortInputsDrawNothing) {
    const Vector3 corner[] = {{0, 0, 0}, {1, 0, 0}, {1, 1, 0}};
    LineStyle style;
    style.startWidth = style.endWidth = 0.2f;
    Mesh mesh;
    BuildLineMesh(mesh, corner, style);
    ASSERT_EQ(mesh.vertices().size(), 6u);
    // At the right angle the corner vertices sit on the diagonal, 0.1 from both edges' centre lines.
    for (int k : {2, 3}) {
        Vector3 offset = mesh.vertices()[k] - corner[1];
        EXPECT_NEAR(std::fabs(offset.x), 0.1f, 1e-5f);
        EXPECT_NEAR(std::fabs(offset.y), 0.1f, 1e-5f);
    }

    const Vector3 one[] = {{0, 0, 0}};
    BuildLineMesh(mesh, one, style);
    EXPECT_TRUE(mesh.vertices().empty());
    EXPECT_EQ(mesh.indexCount(), 0u);

    const Vector3 square[] = {{0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {0, 1, 0}};
    style.loop = true;
    BuildLineMesh(mesh, square, style);
    EXPECT_EQ(mesh.vertices().size(), 10u); // the first point again closes the loop
    EXPECT_EQ(mesh.vertices()[0], mesh.vertices()[8]);
}

TEST(LineMesh, WidthCurveAndGradientReplaceTheEndsAndGainVerticesBetweenPoints) {
    // Two points only: a width that swells to 1 at the middle and a colour turning red there must still
    // show, so the strip gains vertices where the curve and the gradient need them.
    const Vector3 points[] = {{0, 0, 0}, {10, 0, 0}};
    LineStyle style;
    style.startWidth = style.endWidth = 5.0f; // ignored beside a curve
    style.widthCurve = AnimationCurve({{0, 0.2f}, {0.5f, 1.0f}, {1, 0.2f}});
    style.widthCurve->SetLinearTangents();
    style.colorGradient = Gradient({{Color::white(), 0}, {Color::red(), 0.5f}, {Color::white(), 1}}, {});
    Mesh mesh;
    BuildLineMesh(mesh, points, style);
    const auto& v = mesh.vertices();
    ASSERT_GT(v.size(), 6u);
    bool sawMiddle = false;
    for (size_t i = 0; i + 1 < v.size(); i += 2) {
        float x = v[i].x, width = std::fabs(v[i + 1].y - v[i].y);
        float t = x / 10.0f;
        EXPECT_NEAR(width, 0.2f + 0.8f * (1.0f - std::fabs(t - 0.5f) * 2.0f), 1e-4f) << "at x " << x;
        EXPECT_EQ(mesh.colors()[i], style.colorGradient->Evaluate(t));
        if (std::fabs(x - 5.0f) < 1e-4f) {
            sawMiddle = true;
            EXPECT_EQ(mesh.colors()[i], Color::red());
        }
    }
    EXPECT_TRUE(sawMiddle) << "a vertex sits on the middle key";
    EXPECT_EQ(mesh.indexCount(), (v.size() / 2 - 1) * 6);
}
