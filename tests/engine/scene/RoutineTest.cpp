/*
 * Drives coroutine routines frame by frame on the manual clock and checks when each kind of wait
 * resumes and what ends a routine. The coroutines append to a list of steps, often with the frame
 * count, so a test compares order and timing in one go. StartRoutine runs a body up to its first
 * suspension before any Step, and RunFrame then resumes it. Lifetime is observed through a
 * shared_ptr witness: its use count falls back to 1 when the coroutine frames holding copies are
 * destroyed.
 */
#include "engine/scene/Routine.h"
#include "engine/base/LogCapture.h"
#include "tests/engine/scene/SceneFixture.h"

using namespace Orvo;
using namespace Orvo::Testing;

namespace {

struct Host : Behaviour {
    std::vector<std::string> steps;
};

struct RoutineTest : SceneFixture {
    SceneObject& object = scene.CreateObject("host");
    Host& host = object.AddComponent<Host>();
};

// Notes the frame at which it passes each point.
Routine Frames(Host& h) {
    h.steps.push_back("start@" + std::to_string(Time::frameCount()));
    co_await NextFrame{};
    h.steps.push_back("one@" + std::to_string(Time::frameCount()));
    co_await NextFrame{};
    h.steps.push_back("two@" + std::to_string(Time::frameCount()));
}

Routine Seconds(Host& h, bool realtime) {
    if (realtime)
        co_await AwaitRealSeconds(0.5f);
    else
        co_await AwaitSeconds(0.5f);
    h.steps.push_back("done@" + std::to_string(Time::frameCount()));
}

Routine Inner(Host& h) {
    h.steps.push_back("inner.start");
    co_await NextFrame{};
    h.steps.push_back("inner.end");
}

Routine Outer(Host& h) {
    h.steps.push_back("outer.start");
    co_await Inner(h);
    h.steps.push_back("outer.after");
    co_await NextFrame{};
    h.steps.push_back("outer.end");
}

Routine Forever(Host& h, std::shared_ptr<int> witness) {
    // The witness lives in the frame; it is released exactly when the frame is destroyed.
    std::shared_ptr<int> keep = witness;
    for (;;) {
        h.steps.push_back("tick");
        co_await NextFrame{};
    }
}

// Adds a copy of the witness in the outer frame to the two in the inner one, so the count returns
// to 1 only when both frames are gone.
Routine NestedForever(Host& h, std::shared_ptr<int> witness) {
    co_await Forever(h, witness);
}

// The throw comes after a suspension, so it happens while the engine resumes the routine in a
// frame, not inside StartRoutine.
Routine Throws(Host& h) {
    co_await NextFrame{};
    h.steps.push_back("before");
    throw std::runtime_error("routine broke");
}

} // namespace

TEST_F(RoutineTest, StartsSynchronouslyAndResumesOncePerFrame) {
    host.StartRoutine(Frames(host));
    EXPECT_EQ(host.steps, (std::vector<std::string>{"start@0"}));
    Step(0.01, 3);
    // Frame counting starts at 0 and the first Step runs frame 0, so the first resume still reads
    // 0. The third frame has nothing left to resume.
    EXPECT_EQ(host.steps, (std::vector<std::string>{"start@0", "one@0", "two@1"}));
    Step();
    EXPECT_EQ(engine.runningRoutineCount(), 0);
}

TEST_F(RoutineTest, GameSecondsStandStillAtTimeScaleZeroWhileRealSecondsRun) {
    host.StartRoutine(Seconds(host, false));
    host.StartRoutine(Seconds(host, true));
    Time::SetTimeScale(0);
    Step(0.25);
    EXPECT_TRUE(host.steps.empty());
    Step(0.25);
    EXPECT_EQ(host.steps, (std::vector<std::string>{"done@1"})); // the real-time one
    // Frames 2 to 5 add a second of real time but no game time. The game wait gets its 0.25 + 0.25
    // in frames 6 and 7, hence done@7.
    Step(0.25, 4);
    EXPECT_EQ(host.steps.size(), 1u);
    Time::SetTimeScale(1);
    Step(0.25);
    EXPECT_EQ(host.steps.size(), 1u);
    Step(0.25);
    EXPECT_EQ(host.steps, (std::vector<std::string>{"done@1", "done@7"}));
}

TEST_F(RoutineTest, FixedUpdateWaitResumesAtTheEndOfTheNextPhysicsStep) {
    struct StepCounter : Behaviour {
        int steps = 0;
        void FixedUpdate() override { ++steps; }
    };
    StepCounter& counter = object.AddComponent<StepCounter>();
    // The lambda captures nothing and takes what it needs as parameters: a coroutine frame keeps
    // its parameters, whereas captures stay in the lambda object and are lost if that goes first.
    auto body = [](Host& h, StepCounter& c) -> Routine {
        co_await AwaitPhysicsStep{};
        h.steps.push_back("after step " + std::to_string(c.steps));
        co_await AwaitPhysicsStep{};
        h.steps.push_back("after step " + std::to_string(c.steps));
    };
    host.StartRoutine(body(host, counter));
    Step(0.01); // no physics step this frame
    EXPECT_TRUE(host.steps.empty());
    // Together with the 0.01 before, 0.04 seconds have passed, enough for two steps. The count is
    // already 1 at the first resume, so the wait ends after that step's FixedUpdate, and the
    // second wait does not end in the same step.
    Step(0.03); // two steps: one resume in each
    EXPECT_EQ(host.steps, (std::vector<std::string>{"after step 1", "after step 2"}));
}

TEST_F(RoutineTest, NoPhysicsStepMeansNoFixedUpdateResumeAtTimeScaleZero) {
    auto body = [](Host& h) -> Routine {
        co_await AwaitPhysicsStep{};
        h.steps.push_back("stepped");
    };
    host.StartRoutine(body(host));
    Time::SetTimeScale(0);
    Step(0.1, 5);
    EXPECT_TRUE(host.steps.empty());
}

TEST_F(RoutineTest, ConditionsAreCheckedOnceAFrameAfterUpdate) {
    bool flag = false;
    auto until = [](Host& h, bool& f) -> Routine {
        co_await AwaitCondition([&f] { return f; });
        h.steps.push_back("until@" + std::to_string(Time::frameCount()));
        co_await AwaitWhile([&f] { return f; });
        h.steps.push_back("while@" + std::to_string(Time::frameCount()));
    };
    host.StartRoutine(until(host, flag));
    Step(0.01, 2);
    EXPECT_TRUE(host.steps.empty());
    flag = true;
    Step();
    EXPECT_EQ(host.steps, (std::vector<std::string>{"until@2"}));
    // Frame 3: the flag is still true, so AwaitWhile keeps waiting. It ends in frame 4, after the
    // flag is cleared.
    Step();
    EXPECT_EQ(host.steps.size(), 1u);
    flag = false;
    Step();
    EXPECT_EQ(host.steps, (std::vector<std::string>{"until@2", "while@4"}));
}

TEST_F(RoutineTest, EndOfFrameWaitResumesInTheSameFrame) {
    std::vector<std::string> seen;
    struct Late : Behaviour {
        std::vector<std::string>* seen;
        void LateUpdate() override { seen->push_back("late"); }
    };
    object.AddComponent<Late>().seen = &seen;
    auto body = [](std::vector<std::string>& s) -> Routine {
        co_await AwaitFrameEnd{};
        s.push_back("end@" + std::to_string(Time::frameCount()));
        co_await AwaitFrameEnd{};
        s.push_back("end@" + std::to_string(Time::frameCount()));
    };
    host.StartRoutine(body(seen));
    Step(0.01, 2);
    // The second wait begins at the end of frame 0 and must not be met by that same frame end, so
    // it resumes in frame 1, again after LateUpdate.
    EXPECT_EQ(seen, (std::vector<std::string>{"late", "end@0", "late", "end@1"}));
}

TEST_F(RoutineTest, AwaitingANestedRoutineRunsItToTheEndFirst) {
    host.StartRoutine(Outer(host));
    EXPECT_EQ(host.steps, (std::vector<std::string>{"outer.start", "inner.start"}));
    Step();
    // Inner's end resumes Outer within the same frame, so outer.after needs no further Step.
    EXPECT_EQ(host.steps,
              (std::vector<std::string>{"outer.start", "inner.start", "inner.end", "outer.after"}));
    Step();
    EXPECT_EQ(host.steps.back(), "outer.end");
}

TEST_F(RoutineTest, StopByHandleEndsOnlyThatRoutine) {
    auto a = std::make_shared<int>(0);
    auto b = std::make_shared<int>(0);
    RoutineHandle first = host.StartRoutine(Forever(host, a));
    host.StartRoutine(NestedForever(host, b));
    EXPECT_EQ(a.use_count(), 3); // a, its parameter copy and the local
    // Stopping destroys the coroutine frame at once, without a Step, which releases both copies
    // inside it.
    host.StopRoutine(first);
    EXPECT_EQ(a.use_count(), 1);
    EXPECT_GT(b.use_count(), 1);
    host.StopAllRoutines();
    EXPECT_EQ(b.use_count(), 1) << "the nested frame goes with its parent";
}

TEST_F(RoutineTest, RoutinesEndWhenTheirObjectIsDeactivatedOrDestroyed) {
    struct Case {
        const char* how;
        std::function<void(SceneObject&, Host&)> act;
        bool endsRoutine;
    };
    const Case cases[] = {
        {"deactivate", [](SceneObject& o, Host&) { o.SetActive(false); }, true},
        {"deactivate parent",
         [](SceneObject& o, Host&) { o.transform().parent()->sceneObject().SetActive(false); }, true},
        {"destroy object", [](SceneObject& o, Host&) { DestroyImmediate(o); }, true},
        {"destroy behaviour", [](SceneObject&, Host& h) { DestroyImmediate(h); }, true},
        {"destroy at end of frame", [](SceneObject& o, Host&) { Destroy(o); }, true},
        {"disable the behaviour only", [](SceneObject&, Host& h) { h.SetEnabled(false); }, false},
    };
    for (const Case& c : cases) {
        SceneObject& parent = scene.CreateObject("parent");
        SceneObject& o = scene.CreateObject("o", &parent.transform());
        Host& h = o.AddComponent<Host>();
        auto witness = std::make_shared<int>(0);
        h.StartRoutine(NestedForever(h, witness));
        Step();
        // After this o and h may be gone; what follows uses the witness and parent, which none of
        // the cases destroys. The second Step lets the deferred Destroy take effect.
        c.act(o, h);
        Step();
        EXPECT_EQ(witness.use_count() == 1, c.endsRoutine) << c.how;
        DestroyImmediate(parent);
    }
}

TEST_F(RoutineTest, ARoutineMayDestroyItsOwnObjectMidWay) {
    auto witness = std::make_shared<int>(0);
    auto body = [](Host& h, std::shared_ptr<int> w) -> Routine {
        co_await NextFrame{};
        SceneObject& self = h.sceneObject();
        self.SetActive(false); // stops this very routine; it ends at its next suspension
        co_await NextFrame{};
        (void)w;
        ADD_FAILURE() << "resumed after its object was deactivated";
    };
    host.StartRoutine(body(host, witness));
    // Frame 0 runs the body up to its second wait, where it ends; frames 1 and 2 would expose a
    // wrong resume.
    Step(0.01, 3);
    EXPECT_EQ(witness.use_count(), 1);
}

TEST_F(RoutineTest, AnExceptionEndsTheRoutineAndIsLogged) {
    LogCapture log;
    host.StartRoutine(Throws(host));
    Step(0.01, 2);
    EXPECT_EQ(host.steps, (std::vector<std::string>{"before"}));
    EXPECT_TRUE(log.Contains("routine broke"));
    EXPECT_EQ(engine.runningRoutineCount(), 0);
}

TEST_F(RoutineTest, StartingOnAnInactiveObjectIsRefused) {
    LogCapture log;
    object.SetActive(false);
    auto witness = std::make_shared<int>(0);
    RoutineHandle h = host.StartRoutine(Forever(host, witness));
    EXPECT_FALSE(h);
    // The coroutine object is created before StartRoutine can refuse it, so the count of 1 shows
    // that its frame, with the witness copy, was destroyed.
    EXPECT_EQ(witness.use_count(), 1);
    EXPECT_TRUE(log.Contains("not started"));
}
