/*
 * Steps a bare engine on a manual clock and reads the scheduler's behaviour from the order of
 * words in one trace string. Within a frame, update handlers run first, then delayed actions that
 * are due, and global events are delivered later in that same frame. Tasks returned by Run are the
 * handles for Stop, for actions and routines alike. The expected texts often include frame
 * numbers, which start at 0 with the first step.
 */
#include "game/runtime/Scheduler/Scheduler.h"
#include "engine/scene/Engine.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "engine/time/Clock.h"
#include "engine/time/Time.h"
#include "framework/core/Exceptions.h"
#include "framework/core/Platform/NxApplicationStateRegister.h"
#include "game/runtime/Events/GlobalEvent.h"
#include "tests/support/ProcessReset.h"

#include <gtest/gtest.h>

#include <string>

using Core::Scheduler;

namespace SchedulerProbe {
// Sits in a named namespace so that its qualified name is predictable, as the error text of the
// Stop test spells it out.
struct ForeignTask : Scheduler::Task {};
} // namespace SchedulerProbe

namespace {

struct SchedulerTest : ::testing::Test {
    Orvo::Testing::FreshProcessState fresh;
    Orvo::ManualClock clock;
    Orvo::Engine engine{clock};
    std::string trace;

    SchedulerTest() { Scheduler::Init(engine); }
    void Step(double dt, int frames = 1) {
        for (int i = 0; i < frames; ++i) {
            clock.Advance(dt);
            engine.RunFrame();
        }
    }
};

TEST_F(SchedulerTest, MakesOnePersistentObject) {
    Orvo::SceneObject* object = engine.FindObject("Scheduler");
    ASSERT_NE(object, nullptr);
    EXPECT_EQ(&object->scene(), &engine.bootScene());
    EXPECT_EQ(object->GetComponent<Scheduler>(), Scheduler::Instance());
}

TEST_F(SchedulerTest, DelayedActionRunsInTheFirstStepItsTimeDropsBelowZero) {
    // Uses up frame 0 before the action is queued, so the counting steps are frames 1, 2 and 3.
    Step(0.2);
    Scheduler::Run([&] { trace += "half@" + std::to_string(Orvo::Time::frameCount()) + " "; }, 0.5f);
    Step(0.2, 4);
    // Counted from the next step: 0.5-0.2-0.2 = 0.1, then -0.1 in the third counting step.
    EXPECT_EQ(trace, "half@3 ");
}

TEST_F(SchedulerTest, ZeroDelayRunsAfterThatFramesUpdateHandlersAndEvenAtTimeScaleZero) {
    Orvo::Delegate<void()> onUpdate([&] { trace += "update "; });
    Scheduler::EventUpdate += onUpdate;
    // No scaled time passes in this step, yet both actions run, after the update handler and in
    // the order they were queued.
    Orvo::Time::SetTimeScale(0.0f);
    Scheduler::Run([&] { trace += "now "; }, 0.0f);
    Scheduler::Run([&] { trace += "second "; }, 0.0f);
    Step(0.1);
    // The scale is global state, so it is put back before the test ends.
    Orvo::Time::SetTimeScale(1.0f);
    EXPECT_EQ(trace, "update now second ");
}

TEST_F(SchedulerTest, StoppedActionsNeverRunAndStopAfterRunChangesNothing) {
    auto task = Scheduler::Run([&] { trace += "stopped "; }, 0.1f);
    auto ran = Scheduler::Run([&] { trace += "ran "; }, 0.0f);
    Scheduler::Stop(task);
    // The first step of 0.2 already exceeds the delay of 0.1, so the stopped action would have
    // shown up if it were still queued.
    Step(0.2, 2);
    Scheduler::Stop(ran);
    EXPECT_EQ(trace, "ran ");
}

TEST_F(SchedulerTest, AnActionStoppingALaterOneInTheSamePassPreventsIt) {
    // Declared ahead of the first action because that action captures it by reference. It is
    // filled only by the second Run, before the step in which both are due.
    std::shared_ptr<Scheduler::Task> later;
    Scheduler::Run(
        [&] {
            trace += "first ";
            Scheduler::Stop(later);
        },
        0.0f);
    later = Scheduler::Run([&] { trace += "later "; }, 0.0f);
    Step(0.1);
    EXPECT_EQ(trace, "first ");
}

Orvo::Routine Ticks(std::string& trace) {
    for (int i = 0; i < 3; ++i) {
        trace += "tick ";
        co_await Orvo::NextFrame{};
    }
}

TEST_F(SchedulerTest, RoutinesSurviveSceneUnloadsAndStopAtOnce) {
    Orvo::Scene& level = engine.CreateScene("Level");
    auto task = Scheduler::Run(Ticks(trace));
    engine.UnloadScene(level);
    Step(0.1);
    // The first tick is written by Run itself, before any frame, and the second by the step.
    // Unloading the level in between doesn't touch the routine, which belongs to the scheduler.
    EXPECT_EQ(trace, "tick tick ");
    Scheduler::Stop(task);
    // The third tick would be due here, so its absence shows that Stop took effect.
    Step(0.1);
    EXPECT_EQ(trace, "tick tick ");
}

TEST_F(SchedulerTest, StopOfAnUnknownHandleKindFailsNamingItsType) {
    try {
        Scheduler::Stop(std::make_shared<SchedulerProbe::ForeignTask>());
        FAIL() << "expected a not-implemented error";
    } catch (const Modules::General::NotImplementedException& e) {
        EXPECT_STREQ(e.what(), "Shaduler.Stop() for type: SchedulerProbe.ForeignTask not implemented.");
    }
    // A null handle has no type to name, so it is refused with a different error.
    EXPECT_THROW(Scheduler::Stop(nullptr), std::invalid_argument);
}

TEST_F(SchedulerTest, ARunFromAnUpdateHandlerCountsThisFrameAndOneFromAnActionTheNext) {
    // Frames of 0.1 s and delays of 0.15 s: counted this frame it runs in the second step, else the third.
    Orvo::Delegate<void()> fromUpdate([&] {
        // Limits the handler to frame 0, so only one action is queued though it is called in all
        // four frames.
        if (Orvo::Time::frameCount() == 0)
            Scheduler::Run([&] { trace += "fromUpdate@" + std::to_string(Orvo::Time::frameCount()) + " "; },
                           0.15f);
    });
    Scheduler::EventUpdate += fromUpdate;
    Scheduler::Run(
        [&] {
            Scheduler::Run([&] { trace += "fromAction@" + std::to_string(Orvo::Time::frameCount()) + " "; },
                           0.15f);
        },
        0.0f);
    Step(0.1, 4);
    // Queued by the update handler, the delay already loses 0.1 in frame 0 and is at -0.05 in
    // frame 1. Queued by an action in frame 0, it is first counted in frame 1, leaving 0.05, and
    // runs in frame 2.
    EXPECT_EQ(trace, "fromUpdate@1 fromAction@2 ");
}

TEST_F(SchedulerTest, BackgroundAndForegroundBecomePauseAndResume) {
    Orvo::Delegate<void()> pause([&] { trace += "pause "; });
    Orvo::Delegate<void()> resume([&] { trace += "resume "; });
    Scheduler::EventApplicationPause += pause;
    Scheduler::EventApplicationResume += resume;
    Modules::General::NxApplicationStateRegister::ApplicationChangedState(false);
    Modules::General::NxApplicationStateRegister::ApplicationChangedState(true);
    // No frame is stepped, so both events are raised inside the state change calls themselves.
    EXPECT_EQ(trace, "pause resume ");
}

struct Ping : Core::GlobalEvent<Ping, int> {};

TEST_F(SchedulerTest, GlobalEventsAreDeliveredAtTheEndOfTheFrameTheyWereRaisedIn) {
    Orvo::Delegate<void(int)> onPing([&](int v) { trace += "ping" + std::to_string(v) + " "; });
    Ping::Subscribe(onPing);
    Orvo::Delegate<void()> raiser([&] {
        trace += "update ";
        // The frame number travels as the payload, so ping0 ahead of the second update shows
        // delivery within the raising frame.
        Ping::Register(Orvo::Time::frameCount());
    });
    Scheduler::EventUpdate += raiser;
    Step(0.1, 2);
    EXPECT_EQ(trace, "update ping0 update ping1 ");
    Scheduler::EventUpdate -= raiser;
    Ping::Unsubscribe(onPing);
}

Orvo::Routine RaiseAtTheEndOfTheFrame(std::string& trace) {
    // Resumes after the frame's global events have been delivered, which makes the raise too late
    // for this frame.
    co_await Orvo::AwaitFrameEnd{};
    trace += "late-raise ";
    Ping::Register(7);
}

TEST_F(SchedulerTest, ARaiseAfterThisFramesDrainWaitsForTheNextFrame) {
    Orvo::Delegate<void(int)> onPing([&](int v) { trace += "ping" + std::to_string(v) + " "; });
    Ping::Subscribe(onPing);
    Scheduler::Run(RaiseAtTheEndOfTheFrame(trace));
    Step(0.1);
    EXPECT_EQ(trace, "late-raise ");
    // The waiting event isn't lost. The next frame delivers it, with its payload of 7 unchanged.
    Step(0.1);
    EXPECT_EQ(trace, "late-raise ping7 ");
    Ping::Unsubscribe(onPing);
}

} // namespace
