#include "framework/extras/Utils/Bezier.h"

#include <cmath>
#include <limits>

namespace Modules::General {

namespace {

template <class F>
std::vector<Orvo::Vector3> Sample(int count, F&& point) {
    std::vector<Orvo::Vector3> points;
    if (count <= 0)
        return points;
    points.reserve(static_cast<size_t>(count));
    const float step = 1.0f / static_cast<float>(count);
    for (int i = 0; i < count; ++i)
        points.push_back(point(step * static_cast<float>(i + 1)));
    return points;
}

} // namespace

Orvo::Vector3 Bezier::GetLinearPoint(Vector3 start, Vector3 end, float t) {
    return start + (end - start) * t;
}

Orvo::Vector3 Bezier::GetQuadraticPoint(Vector3 start, Vector3 end, Vector3 pivot, float t) {
    const float u = 1.0f - t;
    return start * (u * u) + pivot * (2.0f * u * t) + end * (t * t);
}

Orvo::Vector3 Bezier::GetCubicPoint(Vector3 start, Vector3 end, Vector3 pivot1, Vector3 pivot2, float t) {
    const float u = 1.0f - t;
    return start * (u * u * u) + pivot1 * (3.0f * u * u * t) + pivot2 * (3.0f * u * t * t) +
           end * (t * t * t);
}

std::vector<Orvo::Vector3> Bezier::GetLinearCurve(Vector3 start, Vector3 end, int pointsCount) {
    return Sample(pointsCount, [&](float t) { return GetLinearPoint(start, end, t); });
}

std::vector<Orvo::Vector3> Bezier::GetQuadraticCurve(Vector3 start, Vector3 end, Vector3 pivot,
                                                     int pointsCount) {
    return Sample(pointsCount, [&](float t) { return GetQuadraticPoint(start, end, pivot, t); });
}

std::vector<Orvo::Vector3> Bezier::GetQuadraticCurve(Vector3 start, Vector3 end, float curviness,
                                                     int pointsCount) {
    if (std::fabs(curviness) < std::numeric_limits<float>::denorm_min())
        return GetLinearCurve(start, end, pointsCount);
    const float midX = (start.x + end.x) * 0.5f;
    const float midY = (start.y + end.y) * 0.5f;
    const Vector3 span = end - start;
    const float h = std::sqrt(span.x * span.x + span.y * span.y + span.z * span.z) * 0.5f * curviness;
    const float dx = midX - end.x;
    const float dy = midY - end.y;
    const float len = std::sqrt(dx * dx + dy * dy);
    // Ends that meet in the xy plane give no sideways direction (and would divide by zero).
    if (len <= 0.0f)
        return GetLinearCurve(start, end, pointsCount);
    const Vector3 pivot(midX - dy * h / len, midY + dx * h / len, 0.0f);
    return GetQuadraticCurve(start, end, pivot, pointsCount);
}

std::vector<Orvo::Vector3> Bezier::GetCubicCurve(Vector3 start, Vector3 end, Vector3 pivot1, Vector3 pivot2,
                                                 int points) {
    const Vector3 d = pivot1 - pivot2;
    if (d.x * d.x + d.y * d.y + d.z * d.z < 1e-10f)
        return GetQuadraticCurve(start, end, pivot1, points);
    return Sample(points, [&](float t) { return GetCubicPoint(start, end, pivot1, pivot2, t); });
}

} // namespace Modules::General
