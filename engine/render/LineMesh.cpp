/*
 * Turns a polyline into a flat ribbon of triangles that faces a view direction. BuildLineMesh
 * prepares the line: it closes a loop, measures lengths, adds points where the curve or gradient
 * needs them, and samples a width and colour for each resulting point. It hands these arrays to
 * BuildStripMesh, which places two vertices per point and two triangles per segment, replacing
 * whatever the mesh held. The two agree that a closed line repeats its first point at the end.
 */
#include "engine/render/LineMesh.h"

#include "engine/render/Mesh.h"

#include <algorithm>
#include <vector>

namespace Orvo {

namespace {
// Unit vector across the ribbon, perpendicular to both the segment and the view. The squared
// length is tested because a cross product of parallel or zero vectors has no usable direction.
// The last fallback covers a segment along both view and up, or one with no length, so callers
// still get a unit vector.
Vector3 Side(Vector3 along, Vector3 view) {
    Vector3 side = Vector3::Cross(view, along);
    if (side.SqrMagnitude() < 1e-12f)
        side = Vector3::Cross(Vector3::up(), along); // a segment straight along the view
    if (side.SqrMagnitude() < 1e-12f)
        side = Vector3::right();
    return side.Normalized();
}
} // namespace

void BuildStripMesh(Mesh& mesh, std::span<const Vector3> points, std::span<const float> widths,
                    std::span<const Color> colors, Vector3 viewDirection, bool closed) {
    // Cleared before the size check, so too few points leave an empty mesh and not the previous
    // strip.
    mesh.Clear();
    mesh.name = "Line";
    size_t n = points.size();
    if (n < 2)
        return;
    Vector3 view = viewDirection.Normalized();
    if (view == Vector3::zero())
        view = Vector3::forward();

    std::vector<Vector3> vertices, normals;
    std::vector<Vector2> uvs;
    std::vector<Color> vertexColors;
    std::vector<uint32_t> indices;
    float total = 0.0f;
    // The whole length is needed before the first vertex, since u is the fraction of it covered so
    // far.
    for (size_t i = 1; i < n; ++i)
        total += Vector3::Distance(points[i - 1], points[i]);
    float along = 0.0f;
    for (size_t i = 0; i < n; ++i) {
        if (i > 0)
            along += Vector3::Distance(points[i - 1], points[i]);
        // The side at a corner bisects its two segments, so neighbouring quads share their edge.
        Vector3 in = i > 0 ? (points[i] - points[i - 1]).Normalized() : Vector3::zero();
        Vector3 out = i + 1 < n ? (points[i + 1] - points[i]).Normalized() : Vector3::zero();
        // First and last point are the same corner here, so both take the last segment as incoming
        // and the first as outgoing. They get the same side and stretch, and the ends meet without
        // a notch.
        if (closed && (i == 0 || i + 1 == n)) {
            in = (points[n - 1] - points[n - 2]).Normalized();
            out = (points[1] - points[0]).Normalized();
        }
        // A zero direction means an open end or a repeated point; the other segment's side then
        // stands in, so an open end is cut square.
        Vector3 sideIn = in == Vector3::zero() ? Side(out, view) : Side(in, view);
        Vector3 sideOut = out == Vector3::zero() ? sideIn : Side(out, view);
        Vector3 side = (sideIn + sideOut).Normalized();
        // When the line doubles straight back, the two sides are opposite and cancel out, so the
        // incoming one is kept.
        if (side == Vector3::zero())
            side = sideIn;
        // Keep the strip's width across a sharp corner, within reason.
        float cosHalf = Vector3::Dot(side, sideIn);
        // Offsetting along the bisector narrows the strip by cosHalf, so the offset is divided by
        // it. For a 90 degree turn seen face on, cosHalf is about 0.707 and the stretch about
        // 1.41. From 0.25 down it is held at 4, or hairpin corners would shoot out into long
        // spikes.
        float stretch = cosHalf > 0.25f ? 1.0f / cosHalf : 4.0f;

        float halfWidth = 0.5f * (i < widths.size() ? widths[i] : 0.0f) * stretch;
        Color c = i < colors.size() ? colors[i] : Color::white();
        // With all points in one place there is no length to divide by, so u is spread by index; n
        // is at least 2 here.
        float u = total > 0.0f ? along / total : static_cast<float>(i) / (n - 1);
        vertices.push_back(points[i] - side * halfWidth);
        vertices.push_back(points[i] + side * halfWidth);
        normals.insert(normals.end(), {-view, -view});
        uvs.insert(uvs.end(), {{u, 0.0f}, {u, 1.0f}});
        vertexColors.insert(vertexColors.end(), {c, c});
        if (i > 0) {
            // Point i owns vertices 2i and 2i + 1. For i = 1 this gives a = 0, b = 1, c2 = 2, d =
            // 3, so the quad is triangles 0,1,3 and 0,3,2.
            uint32_t a = static_cast<uint32_t>(2 * (i - 1)), b = a + 1, c2 = a + 2, d = a + 3;
            indices.insert(indices.end(), {a, b, d, a, d, c2});
        }
    }
    // Vertices go in before the triangles, because SetTriangles drops indices that have no vertex
    // yet.
    mesh.SetVertices(std::move(vertices));
    mesh.SetNormals(std::move(normals));
    mesh.SetUVs(std::move(uvs));
    mesh.SetColors(std::move(vertexColors));
    mesh.SetTriangles(std::move(indices));
}

namespace {

// Fractions of the length where a curved style needs a vertex: every key, and even steps between for the
// bends of a width curve.
std::vector<float> StyleBreaks(const LineStyle& style) {
    std::vector<float> breaks;
    if (style.widthCurve) {
        for (const CurveKey& k : style.widthCurve->keys())
            breaks.push_back(k.time);
        if (style.widthCurve->length() > 1)
            for (int i = 1; i < 32; ++i)
                breaks.push_back(i / 32.0f);
    }
    if (style.colorGradient) {
        for (const GradientColorStop& k : style.colorGradient->colorKeys())
            breaks.push_back(k.time);
        for (const GradientAlphaStop& k : style.colorGradient->alphaKeys())
            breaks.push_back(k.time);
    }
    // The line's own ends already give vertices at 0 and 1. Writing the test as a negated range
    // also removes NaN, which would break the sort.
    std::erase_if(breaks, [](float t) { return !(t > 0.0f && t < 1.0f); });
    std::sort(breaks.begin(), breaks.end());
    return breaks;
}

} // namespace

void BuildLineMesh(Mesh& mesh, std::span<const Vector3> input, const LineStyle& style,
                   Vector3 viewDirection) {
    std::vector<Vector3> given(input.begin(), input.end());
    // The closing point is added before measuring, so the segment back to the start counts toward
    // the length and gets its share of width and colour.
    if (style.loop && given.size() >= 2)
        given.push_back(given.front());
    size_t n = given.size();
    std::vector<float> along(n, 0.0f);
    for (size_t i = 1; i < n; ++i)
        along[i] = along[i - 1] + Vector3::Distance(given[i - 1], given[i]);
    float total = n ? along.back() : 0.0f;

    std::vector<Vector3> points;
    std::vector<float> ts;
    // A line without length takes no breaks, which also keeps the divisions by total below from
    // dividing by zero.
    std::vector<float> breaks = total > 0.0f ? StyleBreaks(style) : std::vector<float>{};
    size_t next = 0;
    const float near = 1e-4f;
    for (size_t i = 0; i < n; ++i) {
        float t = total > 0.0f ? along[i] / total : static_cast<float>(i) / std::max<size_t>(n - 1, 1);
        // Breaks inside the segment that ends here.
        while (i > 0 && next < breaks.size() && breaks[next] < t) {
            float b = breaks[next++];
            float t0 = along[i - 1] / total;
            // A break too close to the last emitted point or to the coming one is consumed without
            // adding a vertex, which avoids sliver quads and drops duplicate breaks.
            if (b - ts.back() > near && t - b > near) {
                // Turns a fraction of the whole line into one of this segment. With points at
                // lengths 0, 1 and 4, a break at 0.5 lies in the segment from 0.25 to 1, so k =
                // 0.25 / 0.75 = 1/3 and the new point sits at length 2.
                float k = (b - t0) / (t - t0);
                points.push_back(Vector3::Lerp(given[i - 1], given[i], k));
                ts.push_back(b);
            }
        }
        points.push_back(given[i]);
        ts.push_back(t);
    }
    std::vector<float> widths(points.size());
    std::vector<Color> colors(points.size());
    for (size_t i = 0; i < points.size(); ++i) {
        float t = ts[i];
        widths[i] = style.widthCurve ? style.widthCurve->Evaluate(t)
                                     : Maths::LerpUnclamped(style.startWidth, style.endWidth, t);
        colors[i] = style.colorGradient ? style.colorGradient->Evaluate(t)
                                        : Color::LerpUnclamped(style.startColor, style.endColor, t);
    }
    BuildStripMesh(mesh, points, widths, colors, viewDirection, style.loop);
}

} // namespace Orvo
