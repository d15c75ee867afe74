#include "engine/render/LineMesh.h"

#include "engine/render/Mesh.h"

#include <vector>

namespace Orvo {

namespace {
Vector3 Side(Vector3 along, Vector3 view) {
    Vector3 side = Vector3::Cross(view, along);
    if (side.SqrMagnitude() < 1e-12f)
        side = Vector3::Cross(Vector3::up(), along); // a segment straight along the view
    if (side.SqrMagnitude() < 1e-12f)
        side = Vector3::right();
    return side.Normalized();
}
} // namespace

void BuildLineMesh(Mesh& mesh, std::span<const Vector3> input, const LineStyle& style,
                   Vector3 viewDirection) {
    mesh.Clear();
    mesh.name = "Line";
    std::vector<Vector3> points(input.begin(), input.end());
    if (points.size() < 2)
        return;
    if (style.loop)
        points.push_back(points.front());
    size_t n = points.size();
    Vector3 view = viewDirection.Normalized();
    if (view == Vector3::zero())
        view = Vector3::forward();

    std::vector<float> along(n, 0.0f);
    for (size_t i = 1; i < n; ++i)
        along[i] = along[i - 1] + Vector3::Distance(points[i - 1], points[i]);
    float total = along.back();

    std::vector<Vector3> vertices, normals;
    std::vector<Vector2> uvs;
    std::vector<Color> colors;
    std::vector<uint32_t> indices;
    for (size_t i = 0; i < n; ++i) {
        // The side at a corner bisects its two segments, so neighbouring quads share their edge.
        Vector3 in = i > 0 ? (points[i] - points[i - 1]).Normalized() : Vector3::zero();
        Vector3 out = i + 1 < n ? (points[i + 1] - points[i]).Normalized() : Vector3::zero();
        if (style.loop && (i == 0 || i + 1 == n)) {
            in = (points[n - 1] - points[n - 2]).Normalized();
            out = (points[1] - points[0]).Normalized();
        }
        Vector3 sideIn = in == Vector3::zero() ? Side(out, view) : Side(in, view);
        Vector3 sideOut = out == Vector3::zero() ? sideIn : Side(out, view);
        Vector3 side = (sideIn + sideOut).Normalized();
        if (side == Vector3::zero())
            side = sideIn;
        // Keep the strip's width across a sharp corner, within reason.
        float cosHalf = Vector3::Dot(side, sideIn);
        float stretch = cosHalf > 0.25f ? 1.0f / cosHalf : 4.0f;

        float t = total > 0.0f ? along[i] / total : static_cast<float>(i) / (n - 1);
        float halfWidth = 0.5f * Mathf::LerpUnclamped(style.startWidth, style.endWidth, t) * stretch;
        Color c = Color::LerpUnclamped(style.startColor, style.endColor, t);
        vertices.push_back(points[i] - side * halfWidth);
        vertices.push_back(points[i] + side * halfWidth);
        normals.insert(normals.end(), {-view, -view});
        uvs.insert(uvs.end(), {{t, 0.0f}, {t, 1.0f}});
        colors.insert(colors.end(), {c, c});
        if (i > 0) {
            uint32_t a = static_cast<uint32_t>(2 * (i - 1)), b = a + 1, c2 = a + 2, d = a + 3;
            indices.insert(indices.end(), {a, b, d, a, d, c2});
        }
    }
    mesh.SetVertices(std::move(vertices));
    mesh.SetNormals(std::move(normals));
    mesh.SetUVs(std::move(uvs));
    mesh.SetColors(std::move(colors));
    mesh.SetTriangles(std::move(indices));
}

} // namespace Orvo
