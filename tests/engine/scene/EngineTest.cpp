/*
 * Runs engine frames of chosen lengths and checks which callbacks come, in what order and with
 * what time values. Recording behaviours and RecordingSystem append to one journal, so the order
 * across objects and stages can be compared as a single list. Awake and OnEnable are noted as soon
 * as a component is added, which is why tests often clear the journal after setup. The length
 * given to Step decides whether physics runs: steps are 0.02 s, and time left over carries into
 * later frames.
 */
#include "engine/scene/Engine.h"
#include "engine/base/LogCapture.h"
#include "tests/engine/scene/SceneFixture.h"

using namespace Orvo;
using namespace Orvo::Testing;

namespace {

// Stands in for input, rendering, GUI and physics at once, so one object notes every stage outside
// the behaviours. It keeps a reference to the journal, which must outlive it.
struct RecordingSystem : IFrameSystem, IPhysicsStepper {
    std::vector<std::string>& journal;
    explicit RecordingSystem(std::vector<std::string>& j) : journal(j) {}
    void BeginFrame() override { journal.push_back("input"); }
    void Render() override { journal.push_back("render"); }
    void BeginGui() override { journal.push_back("gui.begin"); }
    void EndGui() override { journal.push_back("gui.end"); }
    void EndFrame() override { journal.push_back("endframe"); }
    // std::to_string gives six decimals, so 0.02 becomes \"0.020000\" and its first four
    // characters \"0.02\".
    void StepWorld(float dt) override { journal.push_back("world.step " + std::to_string(dt).substr(0, 4)); }
    void ReportTriggers() override { journal.push_back("triggers"); }
    void ReportContacts() override { journal.push_back("contacts"); }
};

// Starts one routine per wait kind in Start and notes where each one resumes.
struct Waiter : Recorder {
    // The awaitable is taken by value so that it is kept in the coroutine's own frame; a reference
    // to the temporaries passed in Start could dangle once the routine is suspended.
    Routine Wait(const char* name, auto awaitable) {
        co_await awaitable;
        Note(name);
    }
    void Start() override {
        // The base call notes \"Start\"; without it the journal would lack a.Start.
        Recorder::Start();
        StartRoutine(Wait("after.NextFrame", NextFrame{}));
        StartRoutine(Wait("after.AwaitPhysicsStep", AwaitPhysicsStep{}));
        StartRoutine(Wait("after.AwaitFrameEnd", AwaitFrameEnd{}));
    }
};

// Throws on each Update, so a run of several frames shows whether the engine goes on calling it.
struct Thrower : Behaviour {
    void Update() override { throw std::runtime_error("broken on purpose"); }
};

struct Counter : Behaviour {
    int updates = 0;
    void Update() override { ++updates; }
};

struct EngineTest : SceneFixture {};

} // namespace

TEST_F(EngineTest, OneFrameRunsEveryStageInOrder) {
    RecordingSystem system(journal);
    engine.AddFrameSystem(system);
    engine.SetPhysicsStepper(&system);
    SceneObject& a = scene.CreateObject("a");
    Waiter& w = a.AddComponent<Waiter>();
    w.Set(journal, "a");
    AddRecorded(scene.CreateObject("b"), journal, "b");
    journal.clear();

    Step(0.04); // two physics steps
    // Each routine resumes once. The physics wait ends after the contacts of the first step and
    // not again in the second; the frame-end wait comes between gui.end and endframe. The
    // NextFrame wait is absent because it belongs to the second frame.
    const std::vector<std::string> first = {"input",         "a.Start",       "b.Start",
                                            "a.FixedUpdate", "b.FixedUpdate", "world.step 0.02",
                                            "triggers",      "contacts",      "a.after.AwaitPhysicsStep",
                                            "a.FixedUpdate", "b.FixedUpdate", "world.step 0.02",
                                            "triggers",      "contacts",      "a.Update",
                                            "b.Update",      "a.LateUpdate",  "b.LateUpdate",
                                            "render",        "gui.begin",     "a.OnGui",
                                            "b.OnGui",       "gui.end",       "a.after.AwaitFrameEnd",
                                            "endframe"};
    EXPECT_EQ(journal, first);
    EXPECT_EQ(engine.lastFrameSteps(), 2);
    EXPECT_EQ(Time::frameCount(), 1);

    journal.clear();
    Step(0.01); // no physics step yet; the frame wait resumes after Update
    const std::vector<std::string> second = {"input",        "a.Update",     "b.Update", "a.after.NextFrame",
                                             "a.LateUpdate", "b.LateUpdate", "render",   "gui.begin",
                                             "a.OnGui",      "b.OnGui",      "gui.end",  "endframe"};
    EXPECT_EQ(journal, second);
    // The system is a local while the engine belongs to the fixture, so both registrations are
    // undone before the system goes out of scope.
    engine.SetPhysicsStepper(nullptr);
    engine.RemoveFrameSystem(system);
}

TEST_F(EngineTest, PhysicsStepsFollowTheAccumulatorAndTimeScale) {
    struct Case {
        double frame;
        float timeScale;
        int steps;
    };
    // 0.05 s leaves 0.01 over for the next frame; a long frame is capped at maximumDeltaTime (1/3 s), here
    // on top of 0.01 left over.
    const Case cases[] = {{0.02, 1, 1}, {0.05, 1, 2}, {0.03, 1, 2}, {0.01, 1, 0},
                          {0.02, 0, 0}, {0.02, 2, 2}, {5.0, 1, 17}, {0.04, 0.5f, 1}};
    for (const Case& c : cases) {
        Time::SetTimeScale(c.timeScale);
        Step(c.frame);
        EXPECT_EQ(engine.lastFrameSteps(), c.steps) << c.frame << " at scale " << c.timeScale;
    }
}

TEST_F(EngineTest, TimeValuesInsideAndOutsidePhysicsSteps) {
    struct Probe : Behaviour {
        float fixedDelta = 0, frameDelta = 0, unscaled = 0;
        void FixedUpdate() override { fixedDelta = Time::deltaTime(); }
        void Update() override {
            frameDelta = Time::deltaTime();
            unscaled = Time::unscaledDeltaTime();
        }
    };
    Probe& p = scene.CreateObject("p").AddComponent<Probe>();
    Time::SetTimeScale(0.5f);
    // At half speed 0.08 s becomes 0.04 s of game time. Time::deltaTime gives the fixed 0.02
    // inside a physics step and 0.04 in Update, while the unscaled and real-time clocks show the
    // full 0.08.
    Step(0.08);
    EXPECT_FLOAT_EQ(p.fixedDelta, 0.02f);
    EXPECT_FLOAT_EQ(p.frameDelta, 0.04f);
    EXPECT_FLOAT_EQ(p.unscaled, 0.08f);
    EXPECT_FLOAT_EQ(Time::time(), 0.04f);
    EXPECT_FLOAT_EQ(Time::unscaledTime(), 0.08f);
    EXPECT_FLOAT_EQ(Time::realtimeSinceStartup(), 0.08f);
}

TEST_F(EngineTest, StartRunsOnceBeforeTheFirstCallbackOfAnyKind) {
    Step(0.01); // leaves 0.01 in the accumulator
    AddRecorded(scene.CreateObject("a"), journal, "a");
    EXPECT_EQ(journal, (std::vector<std::string>{"a.Awake", "a.OnEnable"}));
    journal.clear();
    Step(0.01); // the first callback is a physics step
    ASSERT_GE(journal.size(), 2u);
    EXPECT_EQ(journal[0], "a.Start");
    EXPECT_EQ(journal[1], "a.FixedUpdate");

    // A disabled behaviour starts when it is first enabled, before its next callback.
    journal.clear();
    SceneObject& b = scene.CreateObject("b");
    Recorded& r = AddRecorded(b, journal, "b");
    // Disabled before any frame has run, so its Start is still pending.
    r.SetEnabled(false);
    Step(0.005);
    EXPECT_EQ(std::count(journal.begin(), journal.end(), "b.Start"), 0);
    r.SetEnabled(true);
    // Drops the b.OnEnable just noted, so that b.Start can be checked as the first entry.
    journal.clear();
    Step(0.005);
    EXPECT_EQ(journal[0], "b.Start");
    EXPECT_EQ(std::count(journal.begin(), journal.end(), "b.Start"), 1);
}

TEST_F(EngineTest, EveryStartOfAFrameRunsBeforeAnyUpdate) {
    AddRecorded(scene.CreateObject("a"), journal, "a");
    AddRecorded(scene.CreateObject("b"), journal, "b");
    journal.clear();
    // Too short for a physics step, so no FixedUpdate comes between the starts and the updates.
    Step(0.01);
    EXPECT_EQ(std::vector<std::string>(journal.begin(), journal.begin() + 4),
              (std::vector<std::string>{"a.Start", "b.Start", "a.Update", "b.Update"}));
}

TEST_F(EngineTest, ObjectsCreatedInUpdateJoinFromTheNextPhase) {
    struct Spawner : Recorder {
        bool spawned = false;
        void Update() override {
            Recorder::Update();
            if (!spawned) {
                // Set once so that later updates do not add more children.
                spawned = true;
                AddRecorded(sceneObject().scene().CreateObject("child"), *journal, "new");
            }
        }
    };
    Spawner& s = scene.CreateObject("spawner").AddComponent<Spawner>();
    s.Set(journal, "s");
    Step(0.01);
    // The child is made during the update pass, so it gets no Update in this frame. Its Start runs
    // before the late update pass, which it then joins. The spawner's own Awake and OnEnable are
    // missing because its journal is set only after AddComponent returns.
    const std::vector<std::string> expected = {"s.Start",        "s.Update",  "new.Awake",
                                               "new.OnEnable",   "new.Start", "s.LateUpdate",
                                               "new.LateUpdate", "s.OnGui",   "new.OnGui"};
    EXPECT_EQ(journal, expected);
}

TEST_F(EngineTest, AnExceptionInUpdateIsLoggedAndOthersStillUpdate) {
    LogCapture log;
    Counter& before = scene.CreateObject("before").AddComponent<Counter>();
    scene.CreateObject("bad").AddComponent<Thrower>();
    Counter& after = scene.CreateObject("after").AddComponent<Counter>();
    Step(0.01, 2);
    EXPECT_EQ(before.updates, 2);
    EXPECT_EQ(after.updates, 2);
    // One entry for each of the two frames: a behaviour that throws is not switched off.
    ASSERT_EQ(log.Entries().size(), 2u);
    EXPECT_EQ(log.Entries()[0].level, LogLevel::Error);
    EXPECT_TRUE(log.Contains("Update of")) << log.Entries()[0].message;
    EXPECT_TRUE(log.Contains("Thrower on 'bad' threw: broken on purpose")) << log.Entries()[0].message;
}

TEST_F(EngineTest, DestroyWaitsForTheEndOfTheFrame) {
    struct Killer : Behaviour {
        SceneObject* victim = nullptr;
        void Update() override {
            if (victim)
                Destroy(*victim);
            // Cleared after the first use, so Destroy is called once and the pointer is not kept
            // past the victim's end.
            victim = nullptr;
        }
    };
    scene.CreateObject("killer").AddComponent<Killer>().victim = &scene.CreateObject("victim");
    SceneObject& victim = *engine.FindObject("victim");
    AddRecorded(victim, journal, "v");
    // The plain reference dangles once the frame ends, so the checks after Step go through this
    // Ref, which then compares equal to null.
    Ref<SceneObject> ref(victim);
    Step(0.01);
    // Still updated in the frame it was destroyed in, gone at its end.
    EXPECT_EQ(journal, (std::vector<std::string>{"v.Awake", "v.OnEnable", "v.Start", "v.Update",
                                                 "v.LateUpdate", "v.OnGui", "v.OnDisable", "v.OnDestroy"}));
    EXPECT_TRUE(ref == nullptr);
    EXPECT_EQ(engine.FindObject("victim"), nullptr);
}

TEST_F(EngineTest, DelayedDestroyCountsGameTime) {
    SceneObject& o = scene.CreateObject("o");
    Ref<SceneObject> ref(o);
    Destroy(o, 0.5f);
    Step(0.25);
    EXPECT_TRUE(ref);
    Time::SetTimeScale(0);
    // Four frames, a full second of real time, add nothing at scale 0. The delay stays at 0.25 of
    // 0.5 until the last step brings the other 0.25.
    Step(0.25, 4);
    EXPECT_TRUE(ref);
    Time::SetTimeScale(1);
    Step(0.25);
    EXPECT_FALSE(ref);
}

TEST_F(EngineTest, DestroyImmediateOfAComponentAndOfAnObject) {
    SceneObject& parent = scene.CreateObject("parent");
    SceneObject& child = scene.CreateObject("child", &parent.transform());
    Recorded& p = AddRecorded(parent, journal, "p");
    AddRecorded(child, journal, "c");
    Recorded& extra = AddRecorded(parent, journal, "x");
    Ref<Recorded> extraRef(extra);
    journal.clear();

    // Both callbacks run before this returns, with no frame in between, and the other Recorded on
    // the same object stays.
    DestroyImmediate(extra);
    EXPECT_EQ(journal, (std::vector<std::string>{"x.OnDisable", "x.OnDestroy"}));
    EXPECT_TRUE(extraRef == nullptr);
    EXPECT_EQ(parent.GetComponents<Recorded>().size(), 1u);
    (void)p;

    journal.clear();
    Ref<SceneObject> childRef(child);
    DestroyImmediate(parent);
    // The whole tree is disabled first and only then destroyed, parent before child in both
    // passes. During any OnDestroy here, every behaviour of the tree has already had its
    // OnDisable.
    EXPECT_EQ(journal,
              (std::vector<std::string>{"p.OnDisable", "c.OnDisable", "p.OnDestroy", "c.OnDestroy"}));
    EXPECT_TRUE(childRef == nullptr);
    EXPECT_EQ(scene.rootCount(), 0);
    Step(0.01); // nothing dangling in the frame lists
}

TEST_F(EngineTest, TheTransformCannotBeDestroyedAlone) {
    LogCapture log;
    SceneObject& o = scene.CreateObject("o");
    // Both the deferred and the immediate form must refuse, since an object without its transform
    // would break what relies on it.
    Destroy(o.transform());
    DestroyImmediate(o.transform());
    Step();
    EXPECT_TRUE(log.Contains("cannot be destroyed"));
    EXPECT_EQ(&o.transform().sceneObject(), &o);
}

TEST_F(EngineTest, PauseAndFocusReachActiveEnabledBehaviours) {
    struct Listener : Behaviour {
        std::vector<std::string> got;
        void OnApplicationPause(bool p) override { got.push_back(p ? "pause" : "resume"); }
        void OnApplicationFocus(bool f) override { got.push_back(f ? "focus" : "blur"); }
    };
    Listener& on = scene.CreateObject("on").AddComponent<Listener>();
    Listener& off = scene.CreateObject("off").AddComponent<Listener>();
    off.SetEnabled(false);
    // Dispatched directly with no Step before it: these notices do not wait for a frame.
    engine.DispatchApplicationPause(true);
    engine.DispatchApplicationFocus(false);
    EXPECT_EQ(on.got, (std::vector<std::string>{"pause", "blur"}));
    EXPECT_TRUE(off.got.empty());
}

TEST_F(EngineTest, DestroyingTheEngineRunsOnDestroyForEveryObject) {
    // Hides the fixture's journal on purpose of scope: it lies outside the block, so it still
    // exists while the engine's destructor makes the behaviours write to it.
    std::vector<std::string> journal;
    {
        ManualClock c;
        Engine e(c);
        AddRecorded(e.CreateObject("a"), journal, "a");
        // One object is made through the engine and one in the boot scene; a count of exactly 1
        // for each rules out both a missed and a repeated OnDestroy.
        AddRecorded(e.bootScene().CreateObject("boot"), journal, "boot");
    }
    EXPECT_EQ(std::count(journal.begin(), journal.end(), "a.OnDestroy"), 1);
    EXPECT_EQ(std::count(journal.begin(), journal.end(), "boot.OnDestroy"), 1);
}
