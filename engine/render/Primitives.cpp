/*
 * Generates the vertices, normals, UVs and triangle indices of simple shapes. Box and Quad go
 * through Builder::Face; round shapes describe an outline that Builder::Lathe turns about the y
 * axis, and Build then moves the gathered arrays into a Mesh. Triangles are wound clockwise as
 * seen from the side their normals point to, and a new shape must keep to that. Get makes a
 * default-sized mesh through Create on the first request and shares it afterwards.
 */
#include "engine/render/Primitives.h"

#include "engine/math/Maths.h"

#include <algorithm>
#include <cmath>
#include <map>

namespace Orvo {

namespace {

// Gathers the data of one mesh. The first three arrays grow together through Add, so one index
// addresses position, normal and UV alike.
struct Builder {
    std::vector<Vector3> positions;
    std::vector<Vector3> normals;
    std::vector<Vector2> uvs;
    std::vector<uint32_t> indices;

    uint32_t Add(Vector3 p, Vector3 n, Vector2 uv) {
        positions.push_back(p);
        normals.push_back(n);
        uvs.push_back(uv);
        return static_cast<uint32_t>(positions.size() - 1);
    }
    void Triangle(uint32_t a, uint32_t b, uint32_t c) { indices.insert(indices.end(), {a, b, c}); }

    // A rectangle seen from in front: `right` and `up` are half extents as the viewer sees them.
    void Face(Vector3 centre, Vector3 right, Vector3 up, Vector3 normal) {
        uint32_t p0 = Add(centre - right - up, normal, {0, 0});
        uint32_t p1 = Add(centre + right - up, normal, {1, 0});
        uint32_t p2 = Add(centre + right + up, normal, {1, 1});
        uint32_t p3 = Add(centre - right + up, normal, {0, 1});
        Triangle(p0, p2, p1);
        Triangle(p0, p3, p2);
    }

    // Turns a profile (radius, height, outward normal in the r-y plane) about the y axis, bottom to top.
    struct ProfilePoint {
        float radius;
        float y;
        Vector2 normal;
    };
    // Needs at least two profile points, as V divides by rows - 1. Each ring has segments + 1
    // vertices: the last lies where the first does but carries U 1 instead of 0, so the picture
    // does not run backwards across the seam.
    void Lathe(const std::vector<ProfilePoint>& profile, int segments) {
        uint32_t base = static_cast<uint32_t>(positions.size());
        int rows = static_cast<int>(profile.size());
        for (int i = 0; i < rows; ++i) {
            const ProfilePoint& p = profile[i];
            for (int j = 0; j <= segments; ++j) {
                float theta = 2.0f * Maths::PI * j / segments;
                float c = std::cos(theta), s = std::sin(theta);
                Add({p.radius * c, p.y, p.radius * s},
                    Vector3(p.normal.x * c, p.normal.y, p.normal.x * s).Normalized(),
                    {static_cast<float>(j) / segments, static_cast<float>(i) / (rows - 1)});
            }
        }
        uint32_t stride = static_cast<uint32_t>(segments + 1);
        for (int i = 0; i + 1 < rows; ++i)
            for (int j = 0; j < segments; ++j) {
                // a and b are neighbours on the lower ring, with d and c above them. With 24
                // segments the stride is 25, so from base 0 the first cell gives the triangles 0,
                // 26, 1 and 0, 25, 26.
                uint32_t a = base + i * stride + j, b = a + 1;
                uint32_t d = a + stride, c = d + 1;
                // A ring of radius 0 is a pole: one of the two triangles would have no area.
                if (profile[i].radius > 0.0f)
                    Triangle(a, c, b);
                if (profile[i + 1].radius > 0.0f)
                    Triangle(a, d, c);
            }
    }

    // Moves the arrays out, so a Builder is good for one mesh.
    Mesh Build(const char* name) {
        Mesh mesh;
        mesh.name = name;
        mesh.SetVertices(std::move(positions));
        mesh.SetNormals(std::move(normals));
        mesh.SetUVs(std::move(uvs));
        mesh.SetTriangles(std::move(indices));
        return mesh;
    }
};

// Quarter circle from the bottom (-90 degrees) or the equator (0) in `rings` steps.
void AddCap(std::vector<Builder::ProfilePoint>& profile, float radius, float centreY, bool top, int rings) {
    for (int k = 0; k <= rings; ++k) {
        float phi = (top ? 90.0f * k / rings : -90.0f + 90.0f * k / rings) * Maths::Deg2Rad;
        // The pole's radius is set to exactly 0, since the cosine of a rounded 90 degrees need not
        // be, and Lathe's test for poles relies on it.
        float r = k == (top ? rings : 0) ? 0.0f : radius * std::cos(phi);
        profile.push_back({r, centreY + radius * std::sin(phi), {std::cos(phi), std::sin(phi)}});
    }
}

} // namespace

// Each face has four corners of its own, 24 in all, because a corner shared between faces could
// hold only one normal. The right vector flips from x to -x between back and front because the
// viewer has turned round.
Mesh Primitives::Box(Vector3 size) {
    Builder b;
    Vector3 h = size * 0.5f;
    Vector3 x{h.x, 0, 0}, y{0, h.y, 0}, z{0, 0, h.z};
    b.Face(-z, x, y, Vector3::back());
    b.Face(z, -x, y, Vector3::forward());
    b.Face(x, z, y, Vector3::right());
    b.Face(-x, -z, y, Vector3::left());
    b.Face(y, x, z, Vector3::up());
    b.Face(-y, x, -z, Vector3::down());
    return b.Build("Box");
}

// The outline runs from the bottom pole to the top one. Fewer than 3 segments or 2 rings would
// enclose no volume, so smaller counts are raised.
Mesh Primitives::Sphere(float radius, int segments, int rings) {
    segments = std::max(segments, 3);
    rings = std::max(rings, 2);
    std::vector<Builder::ProfilePoint> profile;
    for (int i = 0; i <= rings; ++i) {
        float phi = (-90.0f + 180.0f * i / rings) * Maths::Deg2Rad;
        float r = (i == 0 || i == rings) ? 0.0f : radius * std::cos(phi);
        profile.push_back({r, radius * std::sin(phi), {std::cos(phi), std::sin(phi)}});
    }
    Builder b;
    b.Lathe(profile, segments);
    return b.Build("Sphere");
}

Mesh Primitives::Capsule(float radius, float height, int segments, int capRings) {
    segments = std::max(segments, 3);
    capRings = std::max(capRings, 1);
    // Half the straight part: radius 0.5 and height 2 give 0.5. A height below twice the radius
    // stops at 0, and the result is a sphere.
    float half = std::max(height * 0.5f - radius, 0.0f);
    std::vector<Builder::ProfilePoint> profile;
    AddCap(profile, radius, -half, false, capRings);
    // Both caps add an equator ring, at -half and half; Lathe joins these two into the straight
    // wall.
    AddCap(profile, radius, half, true, capRings);
    Builder b;
    b.Lathe(profile, segments);
    return b.Build("Capsule");
}

Mesh Primitives::Cylinder(float radius, float height, int segments) {
    segments = std::max(segments, 3);
    float half = height * 0.5f;
    Builder b;
    b.Lathe({{radius, -half, {1, 0}}, {radius, half, {1, 0}}}, segments);
    for (bool top : {false, true}) {
        float y = top ? half : -half;
        Vector3 n = top ? Vector3::up() : Vector3::down();
        // The lids get rim vertices of their own, as their normals point along y while the wall's
        // point outwards.
        uint32_t centre = b.Add({0, y, 0}, n, {0.5f, 0.5f});
        uint32_t first = static_cast<uint32_t>(b.positions.size());
        for (int j = 0; j <= segments; ++j) {
            float theta = 2.0f * Maths::PI * j / segments;
            float c = std::cos(theta), s = std::sin(theta);
            b.Add({radius * c, y, radius * s}, n, {0.5f + 0.5f * c, 0.5f + 0.5f * s});
        }
        for (int j = 0; j < segments; ++j) {
            // Seen from above, theta runs anticlockwise, so the top lid swaps p and q to face up
            // while the bottom one keeps them.
            uint32_t p = first + j, q = p + 1;
            if (top)
                b.Triangle(centre, q, p);
            else
                b.Triangle(centre, p, q);
        }
    }
    return b.Build("Cylinder");
}

Mesh Primitives::Quad(Vector2 size) {
    Builder b;
    b.Face({0, 0, 0}, {size.x * 0.5f, 0, 0}, {0, size.y * 0.5f, 0}, Vector3::back());
    return b.Build("Quad");
}

Mesh Primitives::Plane(Vector2 size, int cells) {
    cells = std::max(cells, 1);
    Builder b;
    for (int j = 0; j <= cells; ++j)
        for (int i = 0; i <= cells; ++i) {
            float u = static_cast<float>(i) / cells, v = static_cast<float>(j) / cells;
            b.Add({(u - 0.5f) * size.x, 0, (v - 0.5f) * size.y}, Vector3::up(), {u, v});
        }
    // A side has one more point than it has cells: 10 cells make 121 vertices and 200 triangles.
    uint32_t stride = static_cast<uint32_t>(cells + 1);
    for (int j = 0; j < cells; ++j)
        for (int i = 0; i < cells; ++i) {
            uint32_t p0 = j * stride + i, p1 = p0 + 1, p3 = p0 + stride, p2 = p3 + 1;
            b.Triangle(p0, p2, p1);
            b.Triangle(p0, p3, p2);
        }
    return b.Build("Plane");
}

Mesh Primitives::Create(PrimitiveShape type) {
    switch (type) {
    case PrimitiveShape::Box:
        return Box();
    case PrimitiveShape::Sphere:
        return Sphere();
    case PrimitiveShape::Capsule:
        return Capsule();
    case PrimitiveShape::Cylinder:
        return Cylinder();
    case PrimitiveShape::Quad:
        return Quad();
    case PrimitiveShape::Plane:
        return Plane();
    }
    return Box();
}

std::shared_ptr<const Mesh> Primitives::Get(PrimitiveShape type) {
    static std::map<PrimitiveShape, std::shared_ptr<const Mesh>> cache;
    // The first lookup puts in a null entry, which is then filled through this reference. The
    // cache keeps its own share, so a mesh outlives the callers that asked for it.
    auto& mesh = cache[type];
    if (!mesh)
        mesh = std::make_shared<const Mesh>(Create(type));
    return mesh;
}

const char* ToString(PrimitiveShape type) {
    switch (type) {
    case PrimitiveShape::Box:
        return "Box";
    case PrimitiveShape::Sphere:
        return "Sphere";
    case PrimitiveShape::Capsule:
        return "Capsule";
    case PrimitiveShape::Cylinder:
        return "Cylinder";
    case PrimitiveShape::Quad:
        return "Quad";
    case PrimitiveShape::Plane:
        return "Plane";
    }
    return "?";
}

} // namespace Orvo
