#include "platform/desktop/android/JavaThread.h"
#include "engine/base/LogCapture.h"

#include <gtest/gtest.h>

#include <atomic>
#include <future>
#include <stdexcept>
#include <thread>
#include <vector>

using namespace Orvo;

TEST(JavaThread, RunsTasksInOrderAndSurvivesAThrowingTask) {
    LogCapture log;
    JavaThread thread;
    std::vector<int> order;
    thread.Post([&] { order.push_back(1); });
    thread.Post([] { throw std::runtime_error("bad callback"); });
    thread.Post([&] { order.push_back(2); });
    thread.WaitUntilIdle();
    EXPECT_EQ(order, (std::vector<int>{1, 2}));
    EXPECT_TRUE(log.Contains("Uncaught exception on the Java thread: bad callback"));
}

TEST(JavaThread, SynchronousModeRunsOnThePostingThread) {
    JavaThread thread;
    thread.SetSynchronous(true);
    std::thread::id ranOn;
    thread.Post([&] { ranOn = std::this_thread::get_id(); });
    EXPECT_EQ(ranOn, std::this_thread::get_id());
    EXPECT_EQ(thread.Id(), std::thread::id());
}

TEST(JavaThread, WaitingForIdleOnItselfIsRefused) {
    JavaThread thread;
    std::promise<bool> refused;
    thread.Post([&] {
        try {
            thread.WaitUntilIdle();
            refused.set_value(false);
        } catch (const std::logic_error&) {
            refused.set_value(true);
        }
    });
    EXPECT_TRUE(refused.get_future().get());
}

TEST(JavaThread, DestructionRunsWhatIsStillQueued) {
    std::atomic<int> ran = 0;
    {
        JavaThread thread;
        for (int i = 0; i < 50; ++i)
            thread.Post([&] { ++ran; });
    }
    EXPECT_EQ(ran, 50);
}
