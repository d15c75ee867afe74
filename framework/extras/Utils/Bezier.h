#pragma once

#include "engine/math/Vector3.h"

#include <vector>

namespace Modules::General {

// Points and sampled point lists of Bezier curves in 3D. A sampled curve of n points starts at t = 1/n
// (not at `start`) and ends at t = 1; n = 0 gives no points.
class Bezier {
public:
    using Vector3 = Orvo::Vector3;

    static Vector3 GetLinearPoint(Vector3 start, Vector3 end, float t);
    static Vector3 GetQuadraticPoint(Vector3 start, Vector3 end, Vector3 pivot, float t);
    static Vector3 GetCubicPoint(Vector3 start, Vector3 end, Vector3 pivot1, Vector3 pivot2, float t);

    static std::vector<Vector3> GetLinearCurve(Vector3 start, Vector3 end, int pointsCount);
    static std::vector<Vector3> GetQuadraticCurve(Vector3 start, Vector3 end, Vector3 pivot, int pointsCount);
    // Bent sideways in the xy plane by curviness x half the distance, to the right of start->end for a
    // positive curviness; straight for 0.
    static std::vector<Vector3> GetQuadraticCurve(Vector3 start, Vector3 end, float curviness,
                                                  int pointsCount);
    // Equal pivots give the quadratic curve.
    static std::vector<Vector3> GetCubicCurve(Vector3 start, Vector3 end, Vector3 pivot1, Vector3 pivot2,
                                              int points);
};

} // namespace Modules::General
