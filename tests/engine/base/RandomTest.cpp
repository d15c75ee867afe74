/*
 * Checks the seeded random source through static calls that share one generator state, which is
 * why the tests call InitState before drawing. The seed must fix the sequence of draws, integer
 * ranges must leave out their second bound, and float ranges must stay within both bounds.
 */
#include "engine/base/Random.h"

#include <gtest/gtest.h>

#include <set>
#include <vector>

using namespace Orvo;

TEST(Random, SameSeedRepeatsTheSameDraws) {
    auto draw = [] {
        // Whole numbers up to 1000 fit a float exactly, so keeping both kinds in one vector loses
        // nothing.
        std::vector<float> values;
        for (int i = 0; i < 20; ++i) {
            values.push_back(static_cast<float>(Random::Range(0, 1000)));
            values.push_back(Random::Value());
            values.push_back(Random::Range(-5.0f, 5.0f));
        }
        return values;
    };
    Random::InitState(42);
    auto first = draw();
    Random::InitState(42);
    EXPECT_EQ(draw(), first);
    Random::InitState(43);
    EXPECT_NE(draw(), first);
}

TEST(Random, IntegerRangeIncludesTheLowerBoundAndExcludesTheUpper) {
    Random::InitState(7);
    std::set<int> seen;
    for (int i = 0; i < 2000; ++i) {
        int value = Random::Range(3, 7);
        ASSERT_GE(value, 3);
        ASSERT_LT(value, 7);
        seen.insert(value);
    }
    EXPECT_EQ(seen, (std::set<int>{3, 4, 5, 6}));
    EXPECT_EQ(Random::Range(5, 5), 5);
    EXPECT_EQ(Random::Range(0, 1), 0);
    for (int i = 0; i < 200; ++i) {
        // With the bounds swapped the first is still included and the second excluded: results run
        // from 4 to 7.
        int reversed = Random::Range(7, 3);
        ASSERT_GT(reversed, 3);
        ASSERT_LE(reversed, 7);
    }
    // The widest range does not overflow.
    for (int i = 0; i < 200; ++i)
        ASSERT_LT(Random::Range(INT32_MIN, INT32_MAX), INT32_MAX);
}

TEST(Random, FloatRangeStaysInsideBothInclusiveBounds) {
    Random::InitState(9);
    // Starting at the opposite ends lets the first draw pull both in.
    float lowest = 1, highest = 0;
    for (int i = 0; i < 5000; ++i) {
        float value = Random::Value();
        ASSERT_GE(value, 0.0f);
        ASSERT_LE(value, 1.0f);
        lowest = std::min(lowest, value);
        highest = std::max(highest, value);
        float ranged = Random::Range(-2.5f, 4.0f);
        ASSERT_GE(ranged, -2.5f);
        ASSERT_LE(ranged, 4.0f);
    }
    EXPECT_LT(lowest, 0.01f);
    EXPECT_GT(highest, 0.99f);
    EXPECT_EQ(Random::Range(2.0f, 2.0f), 2.0f);
}
