#include "engine/anim/Ease.h"

#include <gtest/gtest.h>

using namespace Orvo;

TEST(EaseTest, EveryEaseMapsZeroToZeroAndOneToOne) {
    for (int i = 0; i < EaseCount; ++i) {
        Ease ease = *EaseFromInt(i);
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
    const Case cases[] = {{0, "Unset"},     {1, "Linear"},     {2, "InSine"},      {6, "OutQuad"},
                          {7, "InOutQuad"}, {17, "InExpo"},    {24, "OutElastic"}, {27, "OutBack"},
                          {29, "InBounce"}, {30, "OutBounce"}, {31, "InOutBounce"}};
    for (const Case& c : cases) {
        ASSERT_TRUE(EaseFromInt(c.number));
        EXPECT_EQ(EaseName(*EaseFromInt(c.number)), c.name);
        EXPECT_EQ(static_cast<int>(*EaseFromName(c.name)), c.number);
    }
    EXPECT_FALSE(EaseFromInt(-1));
    EXPECT_FALSE(EaseFromInt(EaseCount));
    EXPECT_FALSE(EaseFromName("Wobble"));
}

TEST(EaseTest, MidpointsHaveTheirShape) {
    EXPECT_FLOAT_EQ(Evaluate(Ease::Linear, 0.25f), 0.25f);
    EXPECT_FLOAT_EQ(Evaluate(Ease::InQuad, 0.5f), 0.25f);
    EXPECT_FLOAT_EQ(Evaluate(Ease::OutQuad, 0.5f), 0.75f);
    EXPECT_FLOAT_EQ(Evaluate(Ease::InOutCubic, 0.5f), 0.5f);
    EXPECT_FLOAT_EQ(Evaluate(Ease::Unset, 0.5f), Evaluate(DefaultEase, 0.5f));
    EXPECT_LT(Evaluate(Ease::InBack, 0.2f), 0.0f);                     // pulls back before going
    EXPECT_GT(Evaluate(Ease::OutBack, 0.8f), 1.0f);                    // overshoots before settling
    EXPECT_NEAR(Evaluate(Ease::OutBounce, 1.0f / 2.75f), 1.0f, 1e-5f); // first landing
}
