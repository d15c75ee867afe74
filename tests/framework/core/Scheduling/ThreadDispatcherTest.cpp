#include "framework/core/Scheduling/ThreadDispatcher.h"

#include "platform/desktop/android/JavaRuntime.h"
#include "tests/engine/scene/SceneFixture.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <thread>

using namespace Modules::General;
using Orvo::Testing::SceneFixture;

namespace {

struct DispatcherFixture : SceneFixture {
    Orvo::JavaRuntime runtime;
    DispatcherFixture() { ThreadDispatcher::SetJavaRuntime(&runtime); }
    ~DispatcherFixture() override { ThreadDispatcher::SetJavaRuntime(nullptr); }

    template <class F>
    static void OnWorker(F&& work) {
        std::thread worker(std::forward<F>(work));
        worker.join();
    }
};

} // namespace

TEST_F(DispatcherFixture, EveryThreadCountsAsMainUntilTheDispatcherRecordedOne) {
    bool workerWasMain = false;
    OnWorker([&] { workerWasMain = ThreadDispatcher::IsMainThread(); });
    EXPECT_TRUE(workerWasMain);

    ThreadDispatcher::Initialize();
    ThreadDispatcher::Initialize(); // once only
    ASSERT_NE(engine.FindObject("ThreadDispatcher"), nullptr);
    EXPECT_EQ(&engine.FindObject("ThreadDispatcher")->scene(), &engine.bootScene());
    EXPECT_TRUE(ThreadDispatcher::IsMainThread());
    OnWorker([&] { workerWasMain = ThreadDispatcher::IsMainThread(); });
    EXPECT_FALSE(workerWasMain);
}

TEST_F(DispatcherFixture, WorkOffTheMainThreadIsAttachedToTheJavaVmAroundTheCallbackOnly) {
    ThreadDispatcher::Initialize();
    runtime.ResetAttachCounts();

    ThreadDispatcher::CheckThreadAttach([&] { EXPECT_TRUE(runtime.IsCurrentThreadAttached()); });
    EXPECT_EQ(runtime.AttachCount(), 0);

    bool attachedInside = false;
    bool attachedAfter = true;
    OnWorker([&] {
        ThreadDispatcher::CheckThreadAttach([&] { attachedInside = runtime.IsCurrentThreadAttached(); });
        attachedAfter = runtime.IsCurrentThreadAttached();
    });
    EXPECT_TRUE(attachedInside);
    EXPECT_FALSE(attachedAfter);
    EXPECT_EQ(runtime.AttachCount(), 1);
    EXPECT_EQ(runtime.DetachCount(), 1);
}

TEST_F(DispatcherFixture, AThrowingCallbackReachesTheCallerAndLeavesNoAttachmentBehind) {
    ThreadDispatcher::Initialize();
    runtime.ResetAttachCounts();
    bool threw = false;
    OnWorker([&] {
        try {
            ThreadDispatcher::CheckThreadAttach([] { throw std::runtime_error("java call failed"); });
        } catch (const std::runtime_error&) {
            threw = true;
        }
    });
    EXPECT_TRUE(threw);
    EXPECT_EQ(runtime.AttachCount(), runtime.DetachCount());
}
