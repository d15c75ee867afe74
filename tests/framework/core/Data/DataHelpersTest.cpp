/*
 * Checks a vector helper that logs bad indexes instead of failing, and a cache of callbacks that
 * wait under a key until they are called once.
 */
#include "framework/core/Data/ArrayHelper.h"
#include "framework/core/Data/CallbackCache.h"

#include "engine/base/LogCapture.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

using namespace Modules::General;

TEST(ArrayHelper, AddsAtTheEndAndDeletesInsideTheBounds) {
    std::vector<int> array;
    // The helper returns a reference to the new element, so the 4 just added is overwritten by 5
    // inside the vector.
    ArrayHelper::AddArrayElement(array, 4) = 5;
    EXPECT_EQ(ArrayHelper::AddArrayElement(array), 0);
    EXPECT_EQ(array, (std::vector<int>{5, 0}));
    ArrayHelper::DeleteArrayElement(array, 0);
    EXPECT_EQ(array, std::vector<int>{0});

    Orvo::LogCapture log;
    ArrayHelper::DeleteArrayElement(array, -1);
    // With one element left, 1 is the first index past the end; like -1 it is logged and changes
    // nothing.
    ArrayHelper::DeleteArrayElement(array, 1);
    EXPECT_EQ(array, std::vector<int>{0});
    EXPECT_TRUE(log.Contains("invalid index in DeleteArrayElement: -1"));
    EXPECT_TRUE(log.Contains("invalid index in DeleteArrayElement: 1"));
}

TEST(CallbackCache, CallsEachWaitingCallbackOnceInOrder) {
    CallbackCache<int> cache;
    std::string got;
    CallbackCache<int>::Callback first([&](const int& v) { got += "a" + std::to_string(v); });
    cache.AddCallback("k", first);
    // Adding the same callback again has no effect: the result below is "a1b1", not "a1a1b1".
    cache.AddCallback("k", first);
    cache.AddCallback("k", [&](const int& v) { got += "b" + std::to_string(v); });
    EXPECT_TRUE(cache.DoesCallersExist("k"));
    EXPECT_TRUE(cache.Call("k", 1));
    EXPECT_EQ(got, "a1b1");
    // The first call used up the callbacks, so nobody is waiting and nothing runs.
    EXPECT_FALSE(cache.Call("k", 2));
    EXPECT_FALSE(cache.DoesCallersExist("k"));
}

TEST(CallbackCache, AThrowingCallbackKeepsTheKey) {
    CallbackCache<int> cache;
    cache.AddCallback("k", [](const int&) { throw std::runtime_error("no"); });
    EXPECT_THROW(cache.Call("k", 0), std::runtime_error);
    // The exception leaves the callback waiting under its key, so the caller has to remove it
    // explicitly.
    EXPECT_TRUE(cache.DoesCallersExist("k"));
    cache.RemoveAll("k");
    EXPECT_FALSE(cache.DoesCallersExist("k"));
}
