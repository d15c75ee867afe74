#include "framework/extras/Extensions/StackRandomizer.h"

#include "engine/base/Random.h"

#include <gtest/gtest.h>

#include <set>
#include <stdexcept>
#include <vector>

TEST(StackRandomizer, AFullStackRepeatsTheFirstOrder) {
    Orvo::Random::InitState(11);
    StackRandomizer randomizer(3, 2);
    std::vector<int> first;
    for (int i = 0; i < 3; ++i)
        first.push_back(randomizer.GetRandomIndex());
    EXPECT_EQ(std::set<int>(first.begin(), first.end()), (std::set<int>{0, 1, 2}));
    for (int round = 0; round < 5; ++round)
        for (int i = 0; i < 3; ++i)
            ASSERT_EQ(randomizer.GetRandomIndex(), first[i]);
}

TEST(StackRandomizer, StackSizeOneOnlyAvoidsThePreviousPick) {
    Orvo::Random::InitState(5);
    StackRandomizer randomizer(10, 3, 1);
    int previous = randomizer.GetRandomIndex();
    std::set<int> seen{previous};
    bool repeatedAfterOne = false;
    std::vector<int> picks{previous};
    for (int i = 0; i < 300; ++i) {
        int pick = randomizer.GetRandomIndex();
        ASSERT_NE(pick, previous);
        ASSERT_GE(pick, 10);
        ASSERT_LE(pick, 12);
        seen.insert(pick);
        picks.push_back(pick);
        previous = pick;
    }
    for (size_t i = 2; i < picks.size(); ++i)
        repeatedAfterOne = repeatedAfterOne || picks[i] == picks[i - 2];
    EXPECT_EQ(seen.size(), 3u);
    EXPECT_TRUE(repeatedAfterOne);
}

TEST(StackRandomizer, StackSizeIsKeptBelowCount) {
    Orvo::Random::InitState(1);
    StackRandomizer single(1, 5);
    EXPECT_EQ(single.GetRandomIndex(), 0);
    EXPECT_EQ(single.GetRandomIndex(), 0);
    StackRandomizer pair(2, 2); // behaves as stack size 1: alternates
    int a = pair.GetRandomIndex();
    EXPECT_EQ(pair.GetRandomIndex(), 1 - a);
    EXPECT_EQ(pair.GetRandomIndex(), a);
    EXPECT_THROW(StackRandomizer(0, 0), std::invalid_argument);
}
