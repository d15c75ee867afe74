#include "framework/extras/Extensions/NumericExtension.h"

#include <gtest/gtest.h>

#include <climits>

TEST(NumericExtension, ClampTestsTheLowerBoundFirst) {
    EXPECT_EQ(NumericExtension::Clamp(5, 10, 0), 10);
    EXPECT_EQ(NumericExtension::Clamp(15, 10, 0), 0);
    EXPECT_EQ(NumericExtension::Clamp(5, 0, 10), 5);
    EXPECT_EQ(NumericExtension::Clamp(-1.5f, 0.0f, 1.0f), 0.0f);
    EXPECT_EQ(NumericExtension::Clamp(2.5, 0.0, 1.0), 1.0);
}

TEST(NumericExtension, CutTruncatesTowardZero) {
    EXPECT_FLOAT_EQ(NumericExtension::Cut(1.987f, 2), 1.98f);
    EXPECT_FLOAT_EQ(NumericExtension::Cut(-1.987f, 2), -1.98f);
    EXPECT_FLOAT_EQ(NumericExtension::Cut(1.987f, 0), 1.0f);
    EXPECT_FLOAT_EQ(NumericExtension::Cut(12345.6f, -2), 12300.0f);
    // Beyond the integer range the value is still truncated, not garbage.
    EXPECT_FLOAT_EQ(NumericExtension::Cut(3.0e9f, 1), 3.0e9f);
}

TEST(NumericExtension, EvenAndOddByTheLowestBit) {
    for (int value : {0, 2, -4, INT_MIN}) {
        EXPECT_TRUE(NumericExtension::IsEven(value)) << value;
        EXPECT_FALSE(NumericExtension::IsOdd(value)) << value;
    }
    for (int value : {1, -3, INT_MAX}) {
        EXPECT_TRUE(NumericExtension::IsOdd(value)) << value;
        EXPECT_FALSE(NumericExtension::IsEven(value)) << value;
    }
}
