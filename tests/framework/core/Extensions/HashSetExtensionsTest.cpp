/*
 * Exercises the set helpers on hashed and ordered sets, with null and empty sets as the edge
 * cases.
 */
#include "framework/core/Extensions/HashSetExtensions.h"

#include <gtest/gtest.h>

#include <set>
#include <unordered_set>
#include <vector>

TEST(HashSetExtensions, AddsOnlyWhatIsMissing) {
    std::unordered_set<int> set{1};
    HashSetExtensions::AddIfNotContains(set, 1);
    HashSetExtensions::AddIfNotContains(set, 2);
    HashSetExtensions::AddRange(set, std::vector<int>{2, 3});
    // 3 is already present and 4 comes twice in the range, so the set grows by one element.
    HashSetExtensions::AddRangeIfNotContains(set, std::vector<int>{3, 4, 4});
    EXPECT_EQ(set, (std::unordered_set<int>{1, 2, 3, 4}));
    const std::unordered_set<int>* absent = nullptr;
    EXPECT_TRUE(HashSetExtensions::IsNullOrEmpty(absent));
    EXPECT_TRUE(HashSetExtensions::IsNullOrEmpty(std::set<int>{}));
    EXPECT_FALSE(HashSetExtensions::IsNullOrEmpty(set));
}

TEST(HashSetExtensions, ItemAtIndexLinearWalksTheEnumerationOrder) {
    // std::set iterates in ascending order, so this is walked as 10, 20, 30 and index 2 gives 30.
    std::set<int> set{30, 10, 20};
    const std::set<int>* absent = nullptr;
    ASSERT_NE(HashSetExtensions::ItemAtIndexLinear(set, 0), nullptr);
    EXPECT_EQ(*HashSetExtensions::ItemAtIndexLinear(set, 0), 10);
    EXPECT_EQ(*HashSetExtensions::ItemAtIndexLinear(set, 2), 30);
    // An index equal to the size, a negative one, a null set and an empty set give a null pointer.
    EXPECT_EQ(HashSetExtensions::ItemAtIndexLinear(set, 3), nullptr);
    EXPECT_EQ(HashSetExtensions::ItemAtIndexLinear(set, -1), nullptr);
    EXPECT_EQ(HashSetExtensions::ItemAtIndexLinear(absent, 0), nullptr);
    EXPECT_EQ(HashSetExtensions::ItemAtIndexLinear(std::set<int>{}, 0), nullptr);
}
