#include "framework/extras/Extensions/PolynomialSolvers.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {
void ExpectRoots(const std::vector<float>& got, const std::vector<float>& want, float tol = 1e-3f) {
    ASSERT_EQ(got.size(), want.size());
    for (size_t i = 0; i < want.size(); ++i) {
        if (std::isnan(want[i]))
            EXPECT_TRUE(std::isnan(got[i])) << i;
        else
            EXPECT_NEAR(got[i], want[i], tol) << i;
    }
}
const float NaN = std::nanf("");
} // namespace

TEST(CubicFunction, RootsComeInTheirFixedOrder) {
    ExpectRoots(CubicFunction::Solutions(1, -6, 11, -6), {1, 3, 2});
    ExpectRoots(CubicFunction::Solutions(2, -12, 22, -12), {1, 3, 2});
    ExpectRoots(CubicFunction::Solutions(1, 0, 0, -1), {1});
    ExpectRoots(CubicFunction::Solutions(1, 0, -3, -2), {2, -1});
    // The double root 1 is not listed: A is negative there.
    ExpectRoots(CubicFunction::Solutions(1, 0, -3, 2), {-2});
}

TEST(QuadraticFunction, SolvesQuartics) {
    ExpectRoots(QuadraticFunction::Solutions(1, -5, 5, 5, -6), {2, 1, 3, -1});
    ExpectRoots(QuadraticFunction::Solutions(1, 0, -5, 0, 4), {2, -2, 1, -1});
    ExpectRoots(QuadraticFunction::Solutions(1, 0, 0, 0, -16), {2, -2, NaN, NaN});
}

TEST(QuadraticFunction, WithNoOddTermAfterShiftingStillFindsRealRoots) {
    // (x-1)(x-2)(x-3)(x-4): q is 0 although b is not.
    ExpectRoots(QuadraticFunction::Solutions(1, -10, 35, -50, 24), {4, 1, 3, 2});
}
