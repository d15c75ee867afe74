/*
 * Checks keyed curves: how tangents are derived, how values between keys come from cubic Hermite
 * segments, and how times outside the keyed span are wrapped. Keys stay sorted by time, so the
 * indices returned by AddKey and MoveKey are positions in that order and shift as keys change.
 */
#include "engine/curves/AnimationCurve.h"

#include <gtest/gtest.h>

#include <limits>

using namespace Orvo;

TEST(AnimationCurveTest, LinearTangentsFollowTheNeighbouringSlopes) {
    AnimationCurve curve({CurveKey(0, 0, 5, 5), CurveKey(1, 2, -3, 7), CurveKey(2, 2, 1, 1)});
    // Replaces the given tangents with neighbour slopes: (2-0)/(1-0) = 2 for the first segment and
    // 0 for the second. The outer sides of the end keys have no neighbour and get 0.
    curve.SetLinearTangents();
    ASSERT_EQ(curve.length(), 3);
    EXPECT_FLOAT_EQ(curve[0].inTangent, 0.0f);
    EXPECT_FLOAT_EQ(curve[0].outTangent, 2.0f);
    EXPECT_FLOAT_EQ(curve[1].inTangent, 2.0f);
    EXPECT_FLOAT_EQ(curve[1].outTangent, 0.0f);
    EXPECT_FLOAT_EQ(curve[2].inTangent, 0.0f);
    EXPECT_FLOAT_EQ(curve[2].outTangent, 0.0f);
    EXPECT_FLOAT_EQ(curve.Evaluate(0.25f), 0.5f);
    EXPECT_FLOAT_EQ(curve.Evaluate(0.5f), 1.0f);
    EXPECT_FLOAT_EQ(curve.Evaluate(1.5f), 2.0f);
}

TEST(AnimationCurveTest, LinearTangentsOfOneKeyAreZero) {
    AnimationCurve curve({CurveKey(0.5f, 3, 4, 4)});
    curve.SetLinearTangents();
    EXPECT_FLOAT_EQ(curve[0].inTangent, 0.0f);
    EXPECT_FLOAT_EQ(curve[0].outTangent, 0.0f);
    EXPECT_FLOAT_EQ(curve.Evaluate(-10.0f), 3.0f);
}

TEST(AnimationCurveTest, HermiteSegmentsHitKeysAndUseTangents) {
    AnimationCurve flat({CurveKey(0, 0), CurveKey(1, 1)});
    EXPECT_FLOAT_EQ(flat.Evaluate(0.5f), 0.5f); // symmetric smoothstep
    // Zero tangents give 3t^2 - 2t^3: 0.1875 - 0.03125 = 0.15625.
    EXPECT_FLOAT_EQ(flat.Evaluate(0.25f), 0.15625f);
    EXPECT_FLOAT_EQ(flat.Evaluate(1.0f), 1.0f);
    EXPECT_FLOAT_EQ(AnimationCurve::Linear(0, 1, 2, 5).Evaluate(0.5f), 2.0f);
    // An infinite tangent turns the segment into a step that holds 1 until the next key's time.
    AnimationCurve step({CurveKey(0, 1, 0, std::numeric_limits<float>::infinity()), CurveKey(1, 3)});
    EXPECT_FLOAT_EQ(step.Evaluate(0.99f), 1.0f);
    EXPECT_FLOAT_EQ(step.Evaluate(1.0f), 3.0f);
}

TEST(AnimationCurveTest, WrapStylesRepeatTheKeyedSpan) {
    AnimationCurve curve = AnimationCurve::Linear(1, 0, 3, 2);
    EXPECT_FLOAT_EQ(curve.Evaluate(0.0f), 0.0f);
    EXPECT_FLOAT_EQ(curve.Evaluate(4.0f), 2.0f);
    curve.postWrap = WrapStyle::Loop;
    curve.preWrap = WrapStyle::PingPong;
    EXPECT_FLOAT_EQ(curve.Evaluate(4.0f), 1.0f); // 1 s into the second pass
    EXPECT_FLOAT_EQ(curve.Evaluate(0.5f), 0.5f); // mirrored before the start
    // 3 s before the start folds back over the 2 s span: 2 s out and 1 s back lands on time 2,
    // value 1.
    EXPECT_FLOAT_EQ(curve.Evaluate(-2.0f), 1.0f);
    EXPECT_FLOAT_EQ(AnimationCurve().Evaluate(1.0f), 0.0f);
}

TEST(AnimationCurveTest, KeysAddedOneByOneStaySortedAndSmooth) {
    AnimationCurve curve;
    EXPECT_EQ(curve.AddKey(2, 4), 0);
    EXPECT_EQ(curve.AddKey(0, 0), 0);
    EXPECT_EQ(curve.AddKey(1, 1), 1);
    EXPECT_EQ(curve.AddKey(1, 9), -1); // one key per time
    ASSERT_EQ(curve.length(), 3);
    EXPECT_FLOAT_EQ(curve[1].inTangent, 2.0f); // slope through the neighbours
    // End keys have one neighbour, so their slopes are (1-0)/1 = 1 and (4-1)/1 = 3.
    EXPECT_FLOAT_EQ(curve[0].outTangent, 1.0f);
    EXPECT_FLOAT_EQ(curve[2].inTangent, 3.0f);
    EXPECT_FLOAT_EQ(curve.Evaluate(1.0f), 1.0f);
    // Time 3 is past the other keys, so the moved key goes from index 0 to 2.
    EXPECT_EQ(curve.MoveKey(0, CurveKey(3, 5)), 2);
    EXPECT_FLOAT_EQ(curve[0].time, 1.0f);
    curve.RemoveKey(0);
    EXPECT_EQ(curve.length(), 2);
}

TEST(AnimationCurveTest, JsonRoundTripKeepsKeysAndWrapStyles) {
    AnimationCurve curve({CurveKey(0, 1, 0.5f, -1), CurveKey(2, 3)});
    curve.postWrap = WrapStyle::PingPong;
    nlohmann::json j = curve;
    AnimationCurve back = j.get<AnimationCurve>();
    EXPECT_EQ(back, curve);
    // Absent wrap styles and tangents fall back to Clamp and 0, while an unknown style name
    // throws.
    auto partial = nlohmann::json::parse(R"({"keys":[{"time":1,"value":2}]})").get<AnimationCurve>();
    EXPECT_EQ(partial.postWrap, WrapStyle::Clamp);
    EXPECT_FLOAT_EQ(partial[0].outTangent, 0.0f);
    EXPECT_THROW(nlohmann::json::parse(R"({"postWrap":"Sideways"})").get<AnimationCurve>(),
                 nlohmann::json::exception);
}
