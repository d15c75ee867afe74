/*
 * Uses a plain vector as a first-in, first-out queue and reads both of its ends. On an empty
 * vector the queue calls throw, while First and Last fall back to a value-initialized element.
 */
#include "framework/core/Extensions/ListExtensions.h"

#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>

TEST(ListExtensions, QueueHasItsHeadAtElementZero) {
    std::vector<std::string> queue;
    ListExtensions::Enqueue(queue, "a");
    ListExtensions::Enqueue(queue, std::string("b"));
    ListExtensions::Enqueue(queue, "c");
    EXPECT_EQ(ListExtensions::Peek(queue), "a");
    EXPECT_EQ(ListExtensions::Dequeue(queue), "a");
    EXPECT_EQ(ListExtensions::Dequeue(queue), "b");
    EXPECT_EQ(queue, std::vector<std::string>{"c"});
    // Takes out the last element, "c", so that both calls below meet an empty queue.
    ListExtensions::Dequeue(queue);
    EXPECT_THROW(ListExtensions::Peek(queue), std::out_of_range);
    EXPECT_THROW(ListExtensions::Dequeue(queue), std::out_of_range);
}

TEST(ListExtensions, AbsentOrEmptyListsGiveTheDefaultValue) {
    const std::vector<int>* absent = nullptr;
    std::vector<int> empty;
    std::vector<int> numbers{4, 5, 6};
    EXPECT_TRUE(ListExtensions::IsNullOrEmpty(absent));
    EXPECT_TRUE(ListExtensions::IsNullOrEmpty(empty));
    EXPECT_FALSE(ListExtensions::IsNullOrEmpty(numbers));
    EXPECT_EQ(ListExtensions::First(absent), 0);
    EXPECT_EQ(ListExtensions::Last(empty), 0);
    EXPECT_EQ(ListExtensions::First(numbers), 4);
    EXPECT_EQ(ListExtensions::Last(numbers), 6);
    std::vector<std::shared_ptr<int>> pointers;
    // The fallback follows the element type: 0 for int, a null pointer for shared_ptr.
    EXPECT_EQ(ListExtensions::First(pointers), nullptr);
}
