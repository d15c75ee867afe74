/*
 * Checks that removing the smoothing sets each key's tangents to the slopes of the straight
 * segments beside it, zero where there is no neighbour, and keeps times, values and wrap mode.
 */
#include "game/runtime/Animation/AnimationCurveExtension.h"

#include <gtest/gtest.h>

using Orvo::AnimationCurve;
using Orvo::CurveKey;
using Utils::AnimationCurveExtension;

TEST(AnimationCurveExtensionTest, TangentsBecomeTheSlopesToTheNeighbours) {
    AnimationCurve curve({CurveKey(0, 0, 5, 5), CurveKey(1, 2, -3, 7), CurveKey(2, 2, 1, 1)});
    curve.postWrap = Orvo::WrapStyle::Loop;
    AnimationCurveExtension::RemoveSmoothing(curve);
    ASSERT_EQ(curve.length(), 3);
    EXPECT_EQ(curve[0], CurveKey(0, 0, 0, 2));
    // The last two numbers are the in and out tangents: (2 - 0) / 1 = 2 arriving, (2 - 2) / 1 = 0
    // leaving.
    EXPECT_EQ(curve[1], CurveKey(1, 2, 2, 0));
    EXPECT_EQ(curve[2], CurveKey(2, 2, 0, 0));
    EXPECT_EQ(curve.postWrap, Orvo::WrapStyle::Loop);
    EXPECT_NEAR(curve.Evaluate(0.5f), 1.0f, 1e-5f) << "straight from key to key";
}

TEST(AnimationCurveExtensionTest, SingleKeyGetsFlatTangentsAndAnEmptyCurveStaysEmpty) {
    AnimationCurve one({CurveKey(0.5f, 3, 4, -4)});
    AnimationCurveExtension::RemoveSmoothing(one);
    EXPECT_EQ(one[0], CurveKey(0.5f, 3, 0, 0));
    AnimationCurve none;
    AnimationCurveExtension::RemoveSmoothing(none);
    EXPECT_EQ(none.length(), 0);
}
