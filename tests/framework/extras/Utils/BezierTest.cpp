/*
 * Compares sampled linear, quadratic and cubic curves with known points or with each other, within
 * a small tolerance.
 */
#include "framework/extras/Utils/Bezier.h"

#include <gtest/gtest.h>

#include <cmath>

using Modules::General::Bezier;
using Orvo::Vector3;

namespace {
// The size assertion leaves this helper on a mismatch, which keeps the loop from indexing past the
// shorter list. The index is printed with each failure.
void ExpectNear(const std::vector<Vector3>& actual, const std::vector<Vector3>& expected) {
    ASSERT_EQ(actual.size(), expected.size());
    for (size_t i = 0; i < actual.size(); ++i) {
        EXPECT_NEAR(actual[i].x, expected[i].x, 1e-5f) << i;
        EXPECT_NEAR(actual[i].y, expected[i].y, 1e-5f) << i;
        EXPECT_NEAR(actual[i].z, expected[i].z, 1e-5f) << i;
    }
}
} // namespace

TEST(Bezier, SampledCurvesStartOneStepInAndEndAtTheEnd) {
    // With four samples the parameter runs 1/4, 2/4, 3/4, 1, so the start is left out and the end
    // is included.
    ExpectNear(Bezier::GetLinearCurve({0, 0, 0}, {4, 0, 0}, 4), {{1, 0, 0}, {2, 0, 0}, {3, 0, 0}, {4, 0, 0}});
    EXPECT_TRUE(Bezier::GetLinearCurve({0, 0, 0}, {4, 0, 0}, 0).empty());
}

TEST(Bezier, CurvinessBendsTheQuadraticCurveToTheRight) {
    ExpectNear(Bezier::GetQuadraticCurve({0, 0, 0}, {2, 0, 0}, 0.0f, 5),
               Bezier::GetLinearCurve({0, 0, 0}, {2, 0, 0}, 5));
    // The midpoint (1, 0, 0) moves one unit to the right of the direction of travel, giving the
    // pivot (1, -1, 0).
    ExpectNear(Bezier::GetQuadraticCurve({0, 0, 0}, {2, 0, 0}, 1.0f, 4),
               Bezier::GetQuadraticCurve({0, 0, 0}, {2, 0, 0}, Vector3(1, -1, 0), 4));
    // Ends that meet give a straight (degenerate) curve, not NaN.
    for (const Vector3& p : Bezier::GetQuadraticCurve({1, 1, 0}, {1, 1, 3}, 1.0f, 3))
        EXPECT_FALSE(std::isnan(p.x) || std::isnan(p.y));
}

TEST(Bezier, ACubicCurveWithEqualPivotsIsTheQuadraticOne) {
    const Vector3 pivot(1, 2, 0);
    ExpectNear(Bezier::GetCubicCurve({0, 0, 0}, {3, 0, 0}, pivot, pivot, 6),
               Bezier::GetQuadraticCurve({0, 0, 0}, {3, 0, 0}, pivot, 6));
    // Both pivots have y = 3 and weigh 3/8 each halfway along, so y is 2 * 3/8 * 3 = 2.25.
    EXPECT_NEAR(Bezier::GetCubicPoint({0, 0, 0}, {3, 0, 0}, {1, 3, 0}, {2, 3, 0}, 0.5f).y, 2.25f, 1e-6f);
}
