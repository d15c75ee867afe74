/*
 * Checks logging through LogCapture, which collects messages while it exists and hands the sink
 * back when it is destroyed.
 */
#include "engine/base/LogCapture.h"

#include <gtest/gtest.h>

#include <thread>

using namespace Orvo;

TEST(Log, CaptureSeesMessagesFromEveryThreadAndRestoresTheSink) {
    {
        LogCapture capture;
        Log::Warning("main");
        // The join makes sure the worker's message has arrived, as the second entry, before the
        // entries are read.
        std::thread([] { Log::Error("worker"); }).join();
        auto entries = capture.Entries();
        ASSERT_EQ(entries.size(), 2u);
        EXPECT_EQ(entries[0].level, LogLevel::Warning);
        EXPECT_EQ(entries[1].message, "worker");
        {
            LogCapture inner;
            Log::Info("inner");
            EXPECT_TRUE(inner.Contains("inner"));
        }
        Log::Info("after inner");
        EXPECT_TRUE(capture.Contains("after inner"));
    }
}

TEST(Log, MinimumLevelDropsQuieterMessages) {
    LogCapture capture;
    Log::SetMinimumLevel(LogLevel::Warning);
    Log::Info("dropped");
    Log::Warning("kept");
    // The level applies to the whole process. It is set back before the ASSERT, which would leave
    // the test early on failure.
    Log::SetMinimumLevel(LogLevel::Info);
    ASSERT_EQ(capture.Entries().size(), 1u);
    EXPECT_EQ(capture.Entries()[0].message, "kept");
}
