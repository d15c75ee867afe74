#include "framework/core/Tasks/Task.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <thread>

using namespace Modules::General;

TEST(Task, WhenAllCompletesAfterTheLastTask) {
    TaskCompletionSource a, b;
    Task all = Task::WhenAll({a.GetTask(), Task(), b.GetTask()});
    EXPECT_FALSE(all.IsCompleted());
    a.TrySetResult();
    EXPECT_FALSE(all.IsCompleted());
    b.TrySetResult();
    EXPECT_TRUE(all.IsCompleted());
    EXPECT_FALSE(all.IsFaulted());
    EXPECT_TRUE(Task::WhenAll({}).IsCompleted());
}

TEST(Task, WhenAllFaultsWhenOneFaultsButOnlyOnceAllAreDone) {
    TaskCompletionSource a, b;
    Task all = Task::WhenAll({a.GetTask(), b.GetTask()});
    a.TrySetException(std::make_exception_ptr(std::runtime_error("boom")));
    EXPECT_FALSE(all.IsCompleted());
    b.TrySetResult();
    ASSERT_TRUE(all.IsFaulted());
    EXPECT_THROW(all.Wait(), std::runtime_error);

    Task done = Task::WhenAll({Task::CompletedTask(), Task::FromException(all.Exception())});
    EXPECT_TRUE(done.IsFaulted());
}

TEST(Task, CompletesOnceAndRunsContinuationsOnTheCompletingThread) {
    TaskCompletionSource source;
    std::thread::id ranOn;
    source.GetTask().OnCompleted([&](const Task&) { ranOn = std::this_thread::get_id(); });
    std::thread worker([&] { EXPECT_TRUE(source.TrySetResult()); });
    worker.join();
    source.GetTask().Wait();
    EXPECT_NE(ranOn, std::this_thread::get_id());
    EXPECT_FALSE(source.TrySetException(nullptr));
    bool late = false;
    source.GetTask().OnCompleted([&](const Task&) { late = true; });
    EXPECT_TRUE(late);
}
