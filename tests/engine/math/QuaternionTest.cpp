/*
 * Pins down the rotation conventions that the rest of the engine relies on: axis order, turning
 * direction and the range of angles read back. Rotations are mostly judged by what they do to a
 * vector, since different Euler triples can name one rotation. The matrix test then builds on the
 * same quaternions, composing scale, rotation and translation and undoing them again.
 */
#include "engine/math/Quaternion.h"
#include "engine/math/Mat4.h"

#include <gtest/gtest.h>

using namespace Orvo;

namespace {
void ExpectNear(Vector3 a, Vector3 b, float tol = 1e-3f) {
    EXPECT_NEAR(a.x, b.x, tol);
    EXPECT_NEAR(a.y, b.y, tol);
    EXPECT_NEAR(a.z, b.z, tol);
}
} // namespace

TEST(Quaternion, EulerRoundTripReadsBackInZeroTo360) {
    struct Case {
        Vector3 in;
        Vector3 out;
    };
    const Case cases[] = {
        {{0, 0, 0}, {0, 0, 0}},
        {{0, 0, 90}, {0, 0, 90}},
        {{0, 0, -90}, {0, 0, 270}},
        {{30, 0, 0}, {30, 0, 0}},
        {{-30, 0, 0}, {330, 0, 0}},
        {{0, 45, 0}, {0, 45, 0}},
        {{10, 20, 30}, {10, 20, 30}},
        {{0, 0, 450}, {0, 0, 90}},
        {{80, 200, 300}, {80, 200, 300}},
        // Beyond +-90 about x the same rotation reads back with y and z turned half round.
        {{100, 0, 0}, {80, 180, 180}},
        // Straight down: z folds into y.
        {{90, 0, 30}, {90, 330, 0}},
    };
    for (const Case& c : cases) {
        Vector3 e = Quaternion::Euler(c.in).EulerAngles();
        ExpectNear(e, c.out);
        // ExpectNear alone would accept -0.0005 for an expected 0, so the lower bound is checked
        // without tolerance.
        EXPECT_GE(e.x, 0.0f);
        EXPECT_LT(e.y, 360.0f);
        // Whatever the numbers, they must name the same rotation.
        EXPECT_TRUE(Quaternion::Euler(e) == Quaternion::Euler(c.in))
            << c.in.x << " " << c.in.y << " " << c.in.z;
    }
}

TEST(Quaternion, AppliesZThenXThenY) {
    Quaternion q = Quaternion::Euler(90, 90, 90);
    // A product applies its rightmost factor first, so this reads z, then x, then y.
    Quaternion manual = Quaternion::AngleAxis(90, Vector3::up()) *
                        Quaternion::AngleAxis(90, Vector3::right()) *
                        Quaternion::AngleAxis(90, Vector3::forward());
    EXPECT_TRUE(q == manual);
    // +90 about z turns +x to +y: counter-clockwise as the camera sees it.
    ExpectNear(Quaternion::Euler(0, 0, 90) * Vector3::right(), Vector3::up());
}

TEST(Quaternion, LookAndFromToRotations) {
    ExpectNear(Quaternion::LookRotation(Vector3::right()) * Vector3::forward(), Vector3::right());
    ExpectNear(Quaternion::LookRotation(Vector3::right()) * Vector3::up(), Vector3::up());
    ExpectNear(Quaternion::FromToRotation({1, 0, 0}, {0, 0, 1}) * Vector3(1, 0, 0), {0, 0, 1});
    // Opposite directions have a zero cross product and so give no turning axis; the half turn
    // must still come out.
    ExpectNear(Quaternion::FromToRotation({1, 0, 0}, {-1, 0, 0}) * Vector3(1, 0, 0), {-1, 0, 0});
    EXPECT_NEAR(Quaternion::Angle(Quaternion::identity(), Quaternion::Euler(0, 0, 120)), 120.0f, 1e-3f);
    ExpectNear(Quaternion::Slerp(Quaternion::identity(), Quaternion::Euler(0, 0, 90), 0.5f).EulerAngles(),
               {0, 0, 45});
}

TEST(Mat4, TrsInverseAndPoints) {
    Mat4 m = Mat4::TRS({1, 2, 3}, Quaternion::Euler(0, 0, 90), {2, 2, 2});
    // Scale makes (1, 0, 0) into (2, 0, 0), the turn makes that (0, 2, 0), and adding (1, 2, 3)
    // gives (1, 4, 3).
    ExpectNear(m.MultiplyPoint3x4({1, 0, 0}), {1, 4, 3});
    // A direction takes the scale and turn but not the translation.
    ExpectNear(m.MultiplyVector({1, 0, 0}), {0, 2, 0});
    Mat4 inv = m.Inverse();
    ExpectNear(inv.MultiplyPoint({1, 4, 3}), {1, 0, 0});
    // A rotation leaves volume alone, so the determinant is the scales multiplied: 2 * 2 * 2 = 8.
    EXPECT_NEAR(m.Determinant(), 8.0f, 1e-4f);
    // A zero scale cannot be inverted; the element must be 0 and not infinity or NaN.
    EXPECT_EQ(Mat4::Scale({0, 1, 1}).Inverse().m[0], 0.0f);
}
