/*
 * Checks gradients whose colour and alpha keys are separate tracks, sampled at the same time and
 * combined. Times outside the keys take the nearest end key, and a gradient without keys is white.
 */
#include "engine/curves/Gradient.h"

#include <gtest/gtest.h>

using namespace Orvo;

TEST(GradientTest, BlendsColourAndAlphaKeysApart) {
    Gradient g({{Color::red(), 0.0f}, {Color::blue(), 1.0f}}, {{1.0f, 0.0f}, {0.0f, 0.5f}});
    EXPECT_EQ(g.Evaluate(0.5f), Color(0.5f, 0, 0.5f, 0));
    // A quarter of the way from red to blue, but halfway along the alpha track, which ends at 0.5.
    EXPECT_EQ(g.Evaluate(0.25f), Color(0.75f, 0, 0.25f, 0.5f));
    EXPECT_EQ(g.Evaluate(-1.0f), Color(1, 0, 0, 1));
    EXPECT_EQ(g.Evaluate(2.0f), Color(0, 0, 1, 0));
    EXPECT_EQ(Gradient().Evaluate(0.3f), Color::white());
}

TEST(GradientTest, FixedModeTakesTheNextKey) {
    Gradient g({{Color::red(), 0.2f}, {Color::green(), 0.6f}}, {}, GradientBlend::Fixed);
    EXPECT_EQ(g.Evaluate(0.1f), Color::red());
    // 0.3 lies between the keys and takes the later one; past the last key that one holds.
    EXPECT_EQ(g.Evaluate(0.3f), Color::green());
    EXPECT_EQ(g.Evaluate(0.6f), Color::green());
    EXPECT_EQ(g.Evaluate(0.9f), Color::green());
}

TEST(GradientTest, ReadsAuthoredJson) {
    auto g = nlohmann::json::parse(
                 R"({"colorKeys":[{"color":[0,1,0],"time":1},{"color":{"r":1,"g":0,"b":0},"time":0}],
        "alphaKeys":[{"alpha":0.5,"time":0}],"mode":"Blend"})")
                 .get<Gradient>();
    ASSERT_EQ(g.colorKeys().size(), 2u);
    EXPECT_FLOAT_EQ(g.colorKeys()[0].time, 0.0f); // sorted on the way in
    EXPECT_EQ(g.Evaluate(0.5f), Color(0.5f, 0.5f, 0, 0.5f));
    nlohmann::json j = g;
    EXPECT_EQ(j.get<Gradient>().Evaluate(0.75f), g.Evaluate(0.75f));
    EXPECT_THROW(nlohmann::json::parse(R"({"mode":"Rainbow"})").get<Gradient>(), nlohmann::json::exception);
}
