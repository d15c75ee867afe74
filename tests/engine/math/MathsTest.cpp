/*
 * Checks scalar helpers, colour conversion and the rectangle test against hand-worked values,
 * mostly at ties, wrap-arounds and edges, where two plausible implementations would disagree.
 */
#include "engine/math/Maths.h"
#include "engine/math/Color.h"
#include "engine/math/Rect.h"

#include <gtest/gtest.h>

using namespace Orvo;

TEST(Maths, RoundsHalfToEven) {
    // Ties go to the even neighbour: 2.5 gives 2, where rounding away from zero would give 3.
    const std::pair<float, int> cases[] = {{0.5f, 0},   {1.5f, 2}, {2.5f, 2},  {-0.5f, 0},
                                           {-1.5f, -2}, {2.6f, 3}, {-2.4f, -2}};
    for (auto [in, out] : cases) {
        EXPECT_EQ(Maths::RoundToInt(in), out) << in;
        EXPECT_EQ(Maths::Round(in), static_cast<float>(out)) << in;
    }
}

TEST(Maths, ApproximatelyIsRelativeWithATinyFloor) {
    EXPECT_TRUE(Maths::Approximately(1.0f, 1.0f + 5e-7f));
    EXPECT_FALSE(Maths::Approximately(1.0f, 1.0f + 2e-6f));
    // A gap of 0.5 passes here though 2e-6 fails near 1, because the tolerance grows with the
    // values.
    EXPECT_TRUE(Maths::Approximately(1e6f, 1e6f + 0.5f));
    EXPECT_TRUE(Maths::Approximately(0.0f, 0.0f));
    EXPECT_FALSE(Maths::Approximately(0.0f, 1e-30f));
}

TEST(Maths, AnglesAndRanges) {
    EXPECT_FLOAT_EQ(Maths::DeltaAngle(350, 10), 20);
    EXPECT_FLOAT_EQ(Maths::DeltaAngle(10, 350), -20);
    EXPECT_FLOAT_EQ(Maths::Repeat(-1, 360), 359);
    EXPECT_FLOAT_EQ(Maths::PingPong(3, 2), 1);
    EXPECT_FLOAT_EQ(Maths::Sign(0), 1);
    // The range 2 to 2 has no width to divide by and yields 0.
    EXPECT_FLOAT_EQ(Maths::InverseLerp(2, 2, 5), 0);
    EXPECT_FLOAT_EQ(Maths::MoveTowards(0, 10, 3), 3);
}

TEST(Color, QuantisesAndConvertsHsv) {
    Color32 c = Color(1.0f, 0.5f, -1.0f, 2.0f);
    // 0.5 * 255 = 127.5 becomes 128, while -1 and 2 clamp to 0 and 255.
    EXPECT_EQ(c, Color32(255, 128, 0, 255));
    float h, s, v;
    Color::RGBToHSV({0, 1, 0}, h, s, v);
    EXPECT_FLOAT_EQ(h, 1.0f / 3.0f);
    EXPECT_TRUE(Color::HSVToRGB(h, s, v) == Color(0, 1, 0));
    EXPECT_TRUE(Rect(0, 0, 2, 2).Contains({0, 0}));
    EXPECT_FALSE(Rect(0, 0, 2, 2).Contains({2, 1}));
}
