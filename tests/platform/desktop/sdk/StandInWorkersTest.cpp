#include "platform/desktop/sdk/StandInWorkers.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>

using namespace Orvo;

// A worker that answers by starting another (a completion that asks again) is waited for too.
TEST(StandInWorkerThreads, JoinAllWaitsForWorkersStartedByWorkers) {
    StandInWorkerThreads workers;
    std::atomic<int> finished{0};
    for (int i = 0; i < 3; ++i)
        workers.Start([&] {
            workers.Start([&] {
                std::this_thread::sleep_for(std::chrono::milliseconds(20));
                ++finished;
            });
            ++finished;
        });

    workers.JoinAll();
    EXPECT_EQ(finished.load(), 6);

    workers.JoinAll(); // nothing left: returns at once
    workers.Start([&] { ++finished; });
    workers.JoinAll();
    EXPECT_EQ(finished.load(), 7);
}
