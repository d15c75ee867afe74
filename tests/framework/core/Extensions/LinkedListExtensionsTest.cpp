/*
 * Checks that appending a range to a list keeps its order and its duplicates, and that null and
 * empty lists both count as empty.
 */
#include "framework/core/Extensions/LinkedListExtensions.h"

#include <gtest/gtest.h>

#include <vector>

TEST(LinkedListExtensions, AddRangeAsLastAppendsInOrder) {
    std::list<int> list{1};
    const std::list<int>* absent = nullptr;
    EXPECT_TRUE(LinkedListExtensions::IsNullOrEmpty(absent));
    EXPECT_TRUE(LinkedListExtensions::IsNullOrEmpty(std::list<int>{}));
    LinkedListExtensions::AddRangeAsLast(list, std::vector<int>{2, 3, 2});
    EXPECT_EQ(list, (std::list<int>{1, 2, 3, 2}));
    EXPECT_FALSE(LinkedListExtensions::IsNullOrEmpty(list));
}
