/*
 * Covers the component-wise vector helpers, the text form of an integer vector and the scaling of
 * rectangles about a pivot.
 */
#include "framework/core/Extensions/VectorExtension.h"
#include "framework/core/Extensions/RectExtension.h"
#include "framework/core/Extensions/Vector2i.h"

#include <gtest/gtest.h>

using Orvo::Rect;
using Orvo::Vector2;
using Orvo::Vector3;

TEST(VectorExtension, ClampCompareAndLift) {
    EXPECT_EQ(VectorExtension::Clamp(Vector3(-1, 5, 20), 0, 10), Vector3(0, 5, 10));
    // The difference has to be below the tolerance: equal vectors differ by 0, and 0 < 0 is false.
    EXPECT_FALSE(VectorExtension::CompareTo(Vector2(1, 1), Vector2(1, 1), 0.0f));
    EXPECT_TRUE(VectorExtension::CompareTo(Vector3(1, 1, 1), Vector3(1.05f, 1, 1), 0.1f));
    EXPECT_EQ(VectorExtension::Translate(Vector2(1, 2), 1, 1, 7), Vector3(2, 3, 7));
    EXPECT_EQ(VectorExtension::Add(Vector3(1, 2, 3), Vector2(1, 1)), Vector3(2, 3, 3));
    EXPECT_EQ(VectorExtension::FlipY(Vector3(1, 2, 3)), Vector3(1, -2, 3));
}

TEST(Vector2i, TextFormRoundTripsAndBadTextGivesZero) {
    EXPECT_EQ(Vector2i(3, -4).ToString(), "3  -4");
    EXPECT_EQ(Vector2i::FromString(Vector2i(3, -4).ToString()), Vector2i(3, -4));
    // The text must split at white space into exactly two parts, or the result is zero. A part
    // that is no number or does not fit gives 0 for its own component, so "x 5" becomes (0, 5).
    const std::pair<std::optional<std::string>, Vector2i> cases[] = {
        {std::nullopt, Vector2i::zero()},  {"", Vector2i::zero()},      {"7", Vector2i::zero()},
        {"x 5", Vector2i(0, 5)},           {"1 2 3", Vector2i::zero()}, {"  8   9 ", Vector2i(8, 9)},
        {"+3 -4", Vector2i(3, -4)},        {"+-3 4", Vector2i(0, 4)},   {"3\t 4", Vector2i(3, 4)},
        {"99999999999 1", Vector2i(0, 1)},
    };
    for (const auto& [text, want] : cases)
        EXPECT_EQ(Vector2i::FromString(text), want) << text.value_or("<none>");
    // Counted in grid steps: |1 - (-2)| + |1 - 3| = 3 + 2 = 5.
    EXPECT_EQ(Vector2i::Distance({1, 1}, {-2, 3}), 5);
}

TEST(RectExtension, ScalesEveryEdgeAboutThePivot) {
    Rect r = RectExtension::ScaleSizeBy(Rect(0, 0, 4, 2), 2.0f, Vector2(0, 0));
    EXPECT_EQ(r, Rect(0, 0, 8, 4));
    // Without a pivot the centre (2, 1) stays in place: the size 4 by 2 shrinks to 2 by 1, so the
    // corner moves to (1, 0.5).
    Rect c = RectExtension::ScaleSizeBy(Rect(0, 0, 4, 2), 0.5f);
    EXPECT_EQ(c, Rect(1, 0.5f, 2, 1));
}
