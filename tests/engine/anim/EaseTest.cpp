/*
 * Pins down the easing curves: their end points, their numbers and names, and their shape in
 * between. Numbers and names are converted both ways, and out-of-range or unknown input must give
 * an empty result. The last test holds a second, independent set of formulas and compares each
 * kind with its own at three points. A change to the enum therefore has to be matched in these
 * tables.
 */
#include "engine/anim/Ease.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <iterator>
#include <string>

using namespace Orvo;

TEST(EaseTest, EveryEaseMapsZeroToZeroAndOneToOne) {
    for (int i = 0; i < EaseCount; ++i) {
        Ease ease = *EaseFromInt(i);
        // Adds the curve's name to a failure, which would otherwise show only numbers from
        // somewhere in the loop.
        SCOPED_TRACE(std::string(EaseName(ease)));
        EXPECT_NEAR(Evaluate(ease, 0.0f), 0.0f, 1e-5f);
        EXPECT_NEAR(Evaluate(ease, 1.0f), 1.0f, 1e-5f);
    }
}

TEST(EaseTest, NumberingIsFixed) {
    struct Case {
        int number;
        const char* name;
    };
    // A sample spread over the range: inserting or removing a kind shifts the later numbers, so at
    // least one later row fails.
    const Case cases[] = {{0, "Unset"},     {1, "Linear"},     {2, "InSine"},      {6, "OutQuad"},
                          {7, "InOutQuad"}, {17, "InExpo"},    {24, "OutElastic"}, {27, "OutBack"},
                          {29, "InBounce"}, {30, "OutBounce"}, {31, "InOutBounce"}};
    for (const Case& c : cases) {
        // ASSERT leaves the test here on an empty result, before the next line dereferences it.
        ASSERT_TRUE(EaseFromInt(c.number));
        EXPECT_EQ(EaseName(*EaseFromInt(c.number)), c.name);
        EXPECT_EQ(static_cast<int>(*EaseFromName(c.name)), c.number);
    }
    EXPECT_FALSE(EaseFromInt(-1));
    // Valid numbers run from 0 to EaseCount - 1, so the count itself is the first one past the
    // end.
    EXPECT_FALSE(EaseFromInt(EaseCount));
    EXPECT_FALSE(EaseFromName("Wobble"));
}

TEST(EaseTest, MidpointsHaveTheirShape) {
    EXPECT_FLOAT_EQ(Evaluate(Ease::Linear, 0.25f), 0.25f);
    EXPECT_FLOAT_EQ(Evaluate(Ease::InQuad, 0.5f), 0.25f);
    EXPECT_FLOAT_EQ(Evaluate(Ease::OutQuad, 0.5f), 0.75f);
    EXPECT_FLOAT_EQ(Evaluate(Ease::InOutCubic, 0.5f), 0.5f);
    // Unset is not an error: it evaluates as the default curve.
    EXPECT_FLOAT_EQ(Evaluate(Ease::Unset, 0.5f), Evaluate(DefaultEase, 0.5f));
    EXPECT_LT(Evaluate(Ease::InBack, 0.2f), 0.0f);                     // pulls back before going
    EXPECT_GT(Evaluate(Ease::OutBack, 0.8f), 1.0f);                    // overshoots before settling
    // At t = 1 / 2.75 the first arc gives 7.5625 / 2.75², which is exactly 1.
    EXPECT_NEAR(Evaluate(Ease::OutBounce, 1.0f / 2.75f), 1.0f, 1e-5f); // first landing
}

// Every curve at its quarter points and midpoint, against the textbook formula of its kind written out here
// in double precision (not the shape the implementation shares between kinds).
TEST(EaseTest, EveryCurveFollowsItsFormulaAtTheQuarterPointsAndTheMidpoint) {
    const double pi = 3.14159265358979323846;
    // c3 is c1 + 1 so that InBack ends on c3 - c1 = 1. In the same way (c2 + 1) - c2 = 1 brings
    // InOutBack to 0.5 at its middle.
    const double c1 = 1.70158, c2 = c1 * 1.525, c3 = c1 + 1.0;
    // These turn the sine's argument into a wave length: with c4 and a factor of 10 one swing
    // takes 0.3 of the run, with c5 and a factor of 20 it takes 0.225.
    const double c4 = 2.0 * pi / 3.0, c5 = 2.0 * pi / 4.5;
    // Four parabolas that meet at height 1. For t = 0.5 the second applies: 7.5625 * (0.5 - 1.5 /
    // 2.75)² + 0.75 = 0.765625. The order of the tests matters, since each one relies on the
    // earlier limits having been passed.
    auto outBounce = [](double t) {
        const double n = 7.5625, d = 2.75;
        if (t < 1.0 / d)
            return n * t * t;
        if (t < 2.0 / d)
            return n * (t - 1.5 / d) * (t - 1.5 / d) + 0.75;
        if (t < 2.5 / d)
            return n * (t - 2.25 / d) * (t - 2.25 / d) + 0.9375;
        return n * (t - 2.625 / d) * (t - 2.625 / d) + 0.984375;
    };
    struct Case {
        Ease ease;
        std::function<double(double)> formula;
    };
    // Unset repeats OutQuad's formula, so this table also fixes which curve is the default. The
    // lambdas capture the constants and outBounce by reference, which holds because the table
    // lives in the same scope.
    const Case cases[] = {
        {Ease::Unset, [](double t) { return 1 - (1 - t) * (1 - t); }},
        {Ease::Linear, [](double t) { return t; }},
        {Ease::InSine, [&](double t) { return 1 - std::cos(t * pi / 2); }},
        {Ease::OutSine, [&](double t) { return std::sin(t * pi / 2); }},
        {Ease::InOutSine, [&](double t) { return -(std::cos(pi * t) - 1) / 2; }},
        {Ease::InQuad, [](double t) { return t * t; }},
        {Ease::OutQuad, [](double t) { return 1 - (1 - t) * (1 - t); }},
        {Ease::InOutQuad, [](double t) { return t < 0.5 ? 2 * t * t : 1 - std::pow(-2 * t + 2, 2) / 2; }},
        {Ease::InCubic, [](double t) { return t * t * t; }},
        {Ease::OutCubic, [](double t) { return 1 - std::pow(1 - t, 3); }},
        {Ease::InOutCubic,
         [](double t) { return t < 0.5 ? 4 * t * t * t : 1 - std::pow(-2 * t + 2, 3) / 2; }},
        {Ease::InQuart, [](double t) { return std::pow(t, 4); }},
        {Ease::OutQuart, [](double t) { return 1 - std::pow(1 - t, 4); }},
        {Ease::InOutQuart,
         [](double t) { return t < 0.5 ? 8 * std::pow(t, 4) : 1 - std::pow(-2 * t + 2, 4) / 2; }},
        {Ease::InQuint, [](double t) { return std::pow(t, 5); }},
        {Ease::OutQuint, [](double t) { return 1 - std::pow(1 - t, 5); }},
        {Ease::InOutQuint,
         [](double t) { return t < 0.5 ? 16 * std::pow(t, 5) : 1 - std::pow(-2 * t + 2, 5) / 2; }},
        {Ease::InExpo, [](double t) { return std::pow(2, 10 * t - 10); }},
        {Ease::OutExpo, [](double t) { return 1 - std::pow(2, -10 * t); }},
        {Ease::InOutExpo,
         [](double t) {
             // Both halves give 0.5 at t = 0.5, so the curve has no jump there. At 0.25 the first
             // gives 2^-5 / 2 = 0.015625.
             return t < 0.5 ? std::pow(2, 20 * t - 10) / 2 : (2 - std::pow(2, -20 * t + 10)) / 2;
         }},
        {Ease::InCirc, [](double t) { return 1 - std::sqrt(1 - t * t); }},
        {Ease::OutCirc, [](double t) { return std::sqrt(1 - (t - 1) * (t - 1)); }},
        {Ease::InOutCirc,
         [](double t) {
             return t < 0.5 ? (1 - std::sqrt(1 - 4 * t * t)) / 2
                            : (std::sqrt(1 - std::pow(-2 * t + 2, 2)) + 1) / 2;
         }},
        {Ease::InElastic,
         [&](double t) { return -std::pow(2, 10 * t - 10) * std::sin((t * 10 - 10.75) * c4); }},
        {Ease::OutElastic,
         [&](double t) { return std::pow(2, -10 * t) * std::sin((t * 10 - 0.75) * c4) + 1; }},
        {Ease::InOutElastic,
         [&](double t) {
             // At t = 0.5 the sine's argument is -1.125 * c5 = -pi / 2, so the second half gives
             // -1 / 2 + 1 = 0.5 and joins the first.
             return t < 0.5 ? -(std::pow(2, 20 * t - 10) * std::sin((20 * t - 11.125) * c5)) / 2
                            : std::pow(2, -20 * t + 10) * std::sin((20 * t - 11.125) * c5) / 2 + 1;
         }},
        {Ease::InBack, [&](double t) { return c3 * t * t * t - c1 * t * t; }},
        {Ease::OutBack, [&](double t) { return 1 + c3 * std::pow(t - 1, 3) + c1 * std::pow(t - 1, 2); }},
        {Ease::InOutBack,
         [&](double t) {
             return t < 0.5 ? std::pow(2 * t, 2) * ((c2 + 1) * 2 * t - c2) / 2
                            : (std::pow(2 * t - 2, 2) * ((c2 + 1) * (t * 2 - 2) + c2) + 2) / 2;
         }},
        {Ease::InBounce, [&](double t) { return 1 - outBounce(1 - t); }},
        {Ease::OutBounce, [&](double t) { return outBounce(t); }},
        {Ease::InOutBounce,
         [&](double t) { return t < 0.5 ? (1 - outBounce(1 - 2 * t)) / 2 : (1 + outBounce(2 * t - 1)) / 2; }},
    };
    // Raising EaseCount without adding a row stops the test here.
    ASSERT_EQ(std::size(cases), static_cast<size_t>(EaseCount)) << "one row per kind";
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(EaseName(c.ease)));
        // These three values are exact in float, so the cast adds no error of its own. 0.5 takes
        // the second branch of the in-out formulas.
        for (double t : {0.25, 0.5, 0.75})
            EXPECT_NEAR(Evaluate(c.ease, static_cast<float>(t)), c.formula(t), 1e-5) << "at " << t;
    }
}
