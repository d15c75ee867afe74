#include "framework/core/Scheduling/Scheduler.h"

#include "engine/base/LogCapture.h"
#include "framework/core/Debug/BuildInfo.h"
#include "framework/core/Initialization/InitializationQueue.h"
#include "framework/core/ServiceLocator/Services.h"
#include "tests/engine/scene/SceneFixture.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <string>
#include <thread>
#include <vector>

using namespace Modules::General;
using Orvo::Testing::SceneFixture;

namespace {

struct SchedulerFixture : SceneFixture {
    Scheduler& scheduler = scene.CreateObject("Tasks").AddComponent<Scheduler>();
    std::vector<std::string> calls;
    int targetA = 0;
    int targetB = 0;

    Orvo::Delegate<void()> Note(std::string what) {
        return [this, what] { calls.push_back(what); };
    }
    size_t Active() { return scheduler.ActiveTasks().size(); }
};

// A receiver whose member functions give equal selectors each time they are named.
struct Receiver {
    int hits = 0;
    void Hit() { ++hits; }
};

} // namespace

TEST_F(SchedulerFixture, ATickActivatesNewCallsThenDropsRemovedOnesThenRunsInSchedulingOrder) {
    scheduler.CallMethodWithDelay(&targetA, Note("first"), 0.0f);
    scheduler.ScheduleMethod(&targetB, Note("repeating"));
    auto dropped = scheduler.CallMethodWithDelay(&targetA, Note("dropped"), 0.0f);
    scheduler.UnscheduleTask(dropped); // created and dropped between two ticks: never runs
    scheduler.CallMethodWithDelay(&targetB, Note("second"), 0.0f);

    Step();
    EXPECT_EQ(calls, (std::vector<std::string>{"first", "repeating", "second"}));
    EXPECT_EQ(Active(), 3u); // the fired one-shots leave at the next tick

    calls.clear();
    Step();
    EXPECT_EQ(calls, (std::vector<std::string>{"repeating"}));
    EXPECT_EQ(Active(), 1u);
}

TEST_F(SchedulerFixture, ACallScheduledByAFiringCallbackFirstCountsAtTheNextTick) {
    scheduler.CallMethodWithDelay(
        &targetA,
        [&] {
            calls.push_back("outer");
            scheduler.CallMethodWithDelay(&targetA, Note("inner"), 0.0f);
        },
        0.0f);
    Step();
    EXPECT_EQ(calls, (std::vector<std::string>{"outer"}));
    Step();
    EXPECT_EQ(calls, (std::vector<std::string>{"outer", "inner"}));
}

TEST_F(SchedulerFixture, ACallUnscheduledEarlierInTheSameTickStillRunsThatTick) {
    Receiver receiver;
    scheduler.CallMethodWithDelay(
        &targetA,
        [&] {
            scheduler.UnscheduleMethod(&receiver, {&receiver, &Receiver::Hit});
        },
        0.0f);
    scheduler.ScheduleMethod(&receiver, {&receiver, &Receiver::Hit});
    Step();
    EXPECT_EQ(receiver.hits, 1);
    Step();
    EXPECT_EQ(receiver.hits, 1);
}

TEST_F(SchedulerFixture, DelayZeroRunsAtTheNextTickEvenWhenGameTimeStands) {
    Orvo::Time::SetTimeScale(0.0f);
    scheduler.CallMethodFromOrvoThread(&targetA, Note("now"));
    scheduler.CallMethodWithDelay(&targetA, Note("scaled"), 0.1f);
    scheduler.CallMethodWithDelay(&targetA, Note("unscaled"), 0.1f, true);
    EXPECT_TRUE(calls.empty()); // never inside the scheduling call
    Step(0.06);
    EXPECT_EQ(calls, (std::vector<std::string>{"now"}));
    Step(0.06);
    EXPECT_EQ(calls, (std::vector<std::string>{"now", "unscaled"}));
    Orvo::Time::SetTimeScale(1.0f);
}

TEST_F(SchedulerFixture, ReschedulingAPairChangesItsIntervalRestartsItAndLogsTheChange) {
    BuildInfo::SetDebugBuild(true);
    Orvo::LogCapture log;
    Receiver receiver;
    scheduler.ScheduleMethod(&receiver, {&receiver, &Receiver::Hit}, 1.0f);
    Step(0.25);
    scheduler.ScheduleMethod(&receiver, {&receiver, &Receiver::Hit}, 3.0f, true);
    Step(0.25);
    auto tasks = scheduler.ActiveTasks();
    ASSERT_EQ(tasks.size(), 1u);
    EXPECT_EQ(tasks.front()->Interval, 3.0f);
    EXPECT_NEAR(tasks.front()->Elapsed, 0.25f, 1e-5f);
    EXPECT_FALSE(tasks.front()->IsNeedUnscaledDeltaTime); // the flag stays as first scheduled
    EXPECT_TRUE(log.Contains("Scheduler: update interval for method Orvo.Delegate<void()> from: 1 to: 3"));
}

TEST_F(SchedulerFixture, OneShotsOfOnePairAreSeparateTasksAndUnschedulingThePairDropsBoth) {
    Receiver receiver;
    auto first = scheduler.CallMethodWithDelay(&receiver, {&receiver, &Receiver::Hit}, 1.0f);
    auto second = scheduler.CallMethodWithDelay(&receiver, {&receiver, &Receiver::Hit}, 1.0f);
    EXPECT_NE(first, second);
    Step();
    EXPECT_EQ(Active(), 2u);
    scheduler.UnscheduleMethod(&receiver, {&receiver, &Receiver::Hit});
    Step();
    EXPECT_EQ(Active(), 0u);
}

TEST_F(SchedulerFixture, PausingStopsCountingAndUnpausingGoesOnFromTheOldElapsed) {
    Receiver receiver;
    scheduler.ScheduleMethod(&receiver, {&receiver, &Receiver::Hit}, 0.1f);
    scheduler.ScheduleMethod(&targetA, Note("other"), 0.1f);
    Step(0.06);
    scheduler.PauseMethod(&receiver, {&receiver, &Receiver::Hit});
    Step(0.3, 3);
    EXPECT_EQ(receiver.hits, 0);
    scheduler.UnpauseMethod(&receiver, {&receiver, &Receiver::Hit});
    Step(0.06);
    EXPECT_EQ(receiver.hits, 1);

    calls.clear();
    scheduler.PauseAllMethodForTarget(&targetA);
    Step(0.2);
    EXPECT_TRUE(calls.empty());
    scheduler.UnpauseAllMethodForTarget(&targetA);
    Step(0.2);
    EXPECT_EQ(calls.size(), 1u);
}

TEST_F(SchedulerFixture, UnschedulingATargetDropsAllItsCallsAndNoOthers) {
    scheduler.ScheduleMethod(&targetA, Note("a1"));
    scheduler.CallMethodWithDelay(&targetA, Note("a2"), 5.0f);
    scheduler.ScheduleMethod(&targetB, Note("b"));
    Step();
    scheduler.UnscheduleAllMethodForTarget(&targetA);
    calls.clear();
    Step();
    EXPECT_EQ(calls, (std::vector<std::string>{"b"}));
    EXPECT_EQ(Active(), 1u);
}

TEST_F(SchedulerFixture, ADestroyedBehaviourTargetIsNoLongerCalled) {
    struct Owner : Orvo::Behaviour {};
    Owner& owner = scene.CreateObject("Owner").AddComponent<Owner>();
    scheduler.ScheduleMethod(&owner, Note("owner"));
    Step();
    Orvo::DestroyImmediate(owner.sceneObject());
    Step();
    EXPECT_EQ(calls, (std::vector<std::string>{"owner"}));
}

TEST_F(SchedulerFixture, AFiredOneShotLeavesTheSchedulerThatRanItNotTheInstance) {
    Abstraction::IScheduler& instance = Scheduler::Instance();
    ASSERT_NE(&instance, static_cast<Abstraction::IScheduler*>(&scheduler));
    scheduler.CallMethodWithDelay(&targetA, Note("once"), 0.0f);
    instance.ScheduleMethod(&targetB, Note("instance"));
    Step(0.02, 3);
    EXPECT_EQ(Active(), 0u);
    EXPECT_EQ(std::count(calls.begin(), calls.end(), "once"), 1);
    EXPECT_EQ(std::count(calls.begin(), calls.end(), "instance"), 3);
}

TEST_F(SchedulerFixture, CallsFromWorkerThreadsRunOnTheMainThreadAtTheNextTick) {
    const std::thread::id mainThread = std::this_thread::get_id();
    std::atomic<int> ran{0};
    std::atomic<bool> allOnMain{true};
    std::vector<std::thread> workers;
    for (int w = 0; w < 4; ++w)
        workers.emplace_back([&] {
            for (int i = 0; i < 100; ++i)
                scheduler.CallMethodFromOrvoThread(&targetA, [&] {
                    if (std::this_thread::get_id() != mainThread)
                        allOnMain = false;
                    ++ran;
                });
        });
    for (auto& worker : workers)
        worker.join();
    EXPECT_EQ(ran, 0);
    Step();
    EXPECT_EQ(ran, 400);
    EXPECT_TRUE(allOnMain);
}

TEST_F(SchedulerFixture, InstanceMakesOneLastingSchedulerObjectWhenTheContainerHasNone) {
    Abstraction::IScheduler& instance = Scheduler::Instance();
    EXPECT_EQ(&Scheduler::Instance(), &instance);
    EXPECT_EQ(Scheduler::InstanceIfExist(), &instance);
    Orvo::SceneObject* object = engine.FindObject("Scheduler");
    ASSERT_NE(object, nullptr);
    EXPECT_EQ(&object->scene(), &engine.bootScene());
    EXPECT_EQ(static_cast<Abstraction::IScheduler*>(object->GetComponent<Scheduler>()), &instance);
}

// The queue registers its scheduler in the process-wide container; the check runs in a child process so that
// registration leaves no trace in the other tests.
TEST_F(SchedulerFixture, ADestroyedQueueSchedulerIsNeverAnsweredAgain) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    const auto check = [&] {
        InitQueueServiceRegistry::RegisterFrameworkServices();
        InitializationQueue queue(Services::Container());
        bool completed = false;
        queue.SetOnComplete([&] { completed = true; }).AddService<Scheduler>().Apply();
        Orvo::SceneObject* object = engine.FindObject("Scheduler");
        if (!completed || !object || &Scheduler::Instance() != object->GetComponent<Scheduler>())
            std::_Exit(2);
        Orvo::DestroyImmediate(*object);
        if (Services::GetService<Abstraction::IScheduler>())
            std::_Exit(3);
        // A new one is made, and it works.
        Abstraction::IScheduler& again = Scheduler::Instance();
        int fired = 0;
        again.CallMethodWithDelay(
            &fired, [&] { ++fired; }, 0.0f);
        Step();
        Step();
        std::_Exit(fired == 1 ? 0 : 4);
    };
    EXPECT_EXIT(check(), ::testing::ExitedWithCode(0), "");
}
