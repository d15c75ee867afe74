#include "engine/render/Primitives.h"

#include <gtest/gtest.h>

using namespace Orvo;

namespace {
// Every face must wind so that Cross(b - a, c - a) points the way its vertex normals do.
void ExpectOutwardWinding(const Mesh& m) {
    const auto& v = m.vertices();
    const auto& n = m.normals();
    const auto& t = m.GetTriangles();
    int wrong = 0;
    for (size_t i = 0; i < t.size(); i += 3) {
        Vector3 face = Vector3::Cross(v[t[i + 1]] - v[t[i]], v[t[i + 2]] - v[t[i]]);
        EXPECT_GT(face.SqrMagnitude(), 0.0f) << m.name << " triangle " << i / 3 << " has no area";
        if (Vector3::Dot(face, n[t[i]] + n[t[i + 1]] + n[t[i + 2]]) <= 0.0f)
            ++wrong;
    }
    EXPECT_EQ(wrong, 0) << m.name;
}
} // namespace

TEST(Primitives, CountsNormalsUVsAndWindingPerType) {
    struct Case {
        PrimitiveShape type;
        size_t vertices;
        size_t indices;
    };
    // Sphere: 17 rings of 25 vertices; 24 segments x (16 - 1) quads minus the pole halves.
    // Capsule: two caps of 9 rings each; cylinder: the side, two fans with a centre each.
    const Case cases[] = {
        {PrimitiveShape::Box, 24, 36},
        {PrimitiveShape::Quad, 4, 6},
        {PrimitiveShape::Plane, 121, 600},
        {PrimitiveShape::Sphere, 17 * 25, 24 * 15 * 6},
        {PrimitiveShape::Capsule, 18 * 25, 24 * 16 * 6},
        {PrimitiveShape::Cylinder, 2 * 25 + 2 * 26, 24 * 6 + 2 * 24 * 3},
    };
    for (const Case& c : cases) {
        Mesh m = Primitives::Create(c.type);
        SCOPED_TRACE(ToString(c.type));
        EXPECT_EQ(m.vertices().size(), c.vertices);
        EXPECT_EQ(m.indexCount(), c.indices);
        ASSERT_EQ(m.normals().size(), m.vertices().size());
        ASSERT_EQ(m.uv().size(), m.vertices().size());
        for (Vector3 n : m.normals())
            EXPECT_NEAR(n.Magnitude(), 1.0f, 1e-4f);
        for (Vector2 uv : m.uv()) {
            EXPECT_GE(uv.x, 0.0f);
            EXPECT_LE(uv.x, 1.0f);
            EXPECT_GE(uv.y, 0.0f);
            EXPECT_LE(uv.y, 1.0f);
        }
        ExpectOutwardWinding(m);
    }
}

TEST(Primitives, ShapesHaveTheirSizes) {
    Mesh sphere = Primitives::Sphere(0.5f);
    for (size_t i = 0; i < sphere.vertices().size(); ++i) {
        EXPECT_NEAR(sphere.vertices()[i].Magnitude(), 0.5f, 1e-5f);
        // A sphere's normal is its position's direction.
        EXPECT_NEAR(Vector3::Dot(sphere.vertices()[i].Normalized(), sphere.normals()[i]), 1.0f, 1e-4f);
    }
    Mesh capsule = Primitives::Capsule(0.5f, 2.0f);
    float top = -1e9f, bottom = 1e9f, widest = 0.0f;
    for (Vector3 p : capsule.vertices()) {
        top = std::max(top, p.y);
        bottom = std::min(bottom, p.y);
        widest = std::max(widest, std::hypot(p.x, p.z));
    }
    EXPECT_NEAR(top, 1.0f, 1e-5f);
    EXPECT_NEAR(bottom, -1.0f, 1e-5f);
    EXPECT_NEAR(widest, 0.5f, 1e-5f);
    Mesh box = Primitives::Box();
    for (Vector3 p : box.vertices())
        for (int a = 0; a < 3; ++a)
            EXPECT_FLOAT_EQ(std::fabs(p[a]), 0.5f);
    // The quad faces the camera, which looks toward +z.
    Mesh quad = Primitives::Quad();
    for (Vector3 n : quad.normals())
        EXPECT_EQ(n, Vector3::back());
}

TEST(Mesh, TrianglesOutsideTheVerticesAreDropped) {
    Mesh m;
    m.SetVertices({{0, 0, 0}, {0, 1, 0}, {1, 0, 0}});
    m.SetTriangles({0, 1, 2, 0, 1, 7}, 1);
    EXPECT_EQ(m.subMeshCount(), 2);
    EXPECT_TRUE(m.GetTriangles(0).empty());
    EXPECT_EQ(m.GetTriangles(1), (std::vector<uint32_t>{0, 1, 2}));
    EXPECT_TRUE(m.GetTriangles(5).empty());
    m.RecalculateNormals();
    // (0,1,0) - origin cross (1,0,0) - origin points toward -z: the triangle faces the camera.
    EXPECT_EQ(m.normals()[0], Vector3::back());
}
