// The engine calls a frame callback only on behaviours whose type overrides it; these check that every way of
// overriding is still called, in creation order, and that changes made during a pass act as they always did.
#include "engine/scene/TypeRegistry.h"
#include "tests/engine/scene/SceneFixture.h"

#include <functional>
#include <memory>

using namespace Orvo;
using namespace Orvo::Testing;

namespace {

std::vector<std::string>* calls = nullptr;

// Declares no callback itself: what is noted comes from the one each test type overrides.
struct Noting : Behaviour {
    void Note(const char* what) {
        if (calls)
            calls->push_back(name() + "." + what);
    }
};

struct UpdateOnly : Noting {
    void Update() override { Note("Update"); }
};
struct LateProtected : Noting {
protected:
    void LateUpdate() override { Note("LateUpdate"); }
};
struct GuiPrivate : Noting {
private:
    void OnGui() override { Note("OnGui"); }
};
struct FixedFinal : Noting {
    void FixedUpdate() final { Note("FixedUpdate"); }
};
struct StartOnly : Noting {
protected:
    void Start() override { Note("Start"); }
};
// The override comes from a class between Behaviour and the type made.
struct UpdateInMiddle : Noting {
protected:
    void Update() override { Note("Update"); }
};
struct InheritsUpdate : UpdateInMiddle {};
struct NoCallbacks : Noting {};

// Runs `act` in its first Update.
struct Actor : Noting {
    std::function<void()> act;
    void Update() override {
        Note("Update");
        if (act)
            std::exchange(act, nullptr)();
    }
};

static_assert(detail::FrameCallbacksOf<NoCallbacks>() == 0);
static_assert(detail::FrameCallbacksOf<UpdateOnly>() == detail::kCallsUpdate);
static_assert(detail::FrameCallbacksOf<LateProtected>() == detail::kCallsLateUpdate);
static_assert(detail::FrameCallbacksOf<GuiPrivate>() == detail::kCallsOnGui);
static_assert(detail::FrameCallbacksOf<InheritsUpdate>() == detail::kCallsUpdate);
static_assert(detail::FrameCallbacksOf<Recorder>() == detail::kCallsEverything);

struct FrameCallbackTest : SceneFixture {
    FrameCallbackTest() { calls = &journal; }
    ~FrameCallbackTest() override { calls = nullptr; }

    template <class T>
    T& Make(const std::string& name) {
        return scene.CreateObject(name).AddComponent<T>();
    }
    Recorder& MakeRecorder(const std::string& name) {
        Recorder& r = Make<Recorder>(name);
        r.Set(journal, name);
        return r;
    }
};

TEST_F(FrameCallbackTest, EachWayOfOverridingIsCalledInCreationOrder) {
    Make<UpdateOnly>("u1");
    Make<NoCallbacks>("none");
    Make<FixedFinal>("fixed");
    MakeRecorder("all");
    Make<GuiPrivate>("gui");
    Make<InheritsUpdate>("inherits");
    Make<StartOnly>("start");
    Make<LateProtected>("late");
    Make<UpdateOnly>("u2");
    // Made from the type registry, as templates and scene files make them.
    TypeRegistry::Global().Register<LateProtected>("FrameCallbackTestLate");
    scene.CreateObject("registered")
        .AttachComponent(TypeRegistry::Global().Find("FrameCallbackTestLate")->create());
    // Made where its type is not known: it keeps every callback.
    scene.CreateObject("unknown").AttachComponent(std::make_unique<UpdateOnly>());
    journal.clear();

    Step(0.02); // one physics step
    std::vector<std::string> expected = {
        "all.Start",         "start.Start",     // start pass
        "fixed.FixedUpdate", "all.FixedUpdate", // physics step
        "u1.Update",         "all.Update",      "inherits.Update",
        "u2.Update",         "unknown.Update",                           // update
        "all.LateUpdate",    "late.LateUpdate", "registered.LateUpdate", // late update
        "all.OnGui",         "gui.OnGui",                                // GUI pass
    };
    EXPECT_EQ(journal, expected);

    journal.clear();
    Step(0.02);
    std::erase_if(expected, [](const std::string& s) { return s.ends_with(".Start"); });
    EXPECT_EQ(journal, expected) << "Start ran again";
}

TEST_F(FrameCallbackTest, ChangesDuringAPassKeepTheirMeaningAndTheOrder) {
    Actor& a = Make<Actor>("a");
    Make<UpdateOnly>("b");
    Recorder& c = MakeRecorder("c");
    Recorder& d = MakeRecorder("d");
    d.SetEnabled(false);
    LateProtected& e = Make<LateProtected>("e");
    Make<UpdateOnly>("g");
    a.act = [&] {
        c.SetEnabled(false);
        d.SetEnabled(true);
        DestroyImmediate(e);
        AddRecorded(scene.CreateObject("n"), journal, "n");
    };
    journal.clear();

    Step(0.01); // no physics step
    EXPECT_EQ(journal, (std::vector<std::string>{
                           "c.Start",
                           "a.Update",
                           "c.OnDisable",
                           "d.OnEnable",
                           "n.Awake",
                           "n.OnEnable",
                           "b.Update",
                           "g.Update", // d has not started, n arrived during the pass
                           "d.Start",
                           "n.Start", // start pass before late update
                           "d.LateUpdate",
                           "n.LateUpdate", // e is gone
                           "d.OnGui",
                           "n.OnGui",
                       }));

    // Enabled again, c is back in its own place, before later behaviours.
    journal.clear();
    c.SetEnabled(true);
    Step(0.01); // with the first frame's, a physics step's worth of time
    EXPECT_EQ(journal, (std::vector<std::string>{
                           "c.OnEnable",
                           "c.FixedUpdate",
                           "d.FixedUpdate",
                           "n.FixedUpdate",
                           "a.Update",
                           "b.Update",
                           "c.Update",
                           "d.Update",
                           "g.Update",
                           "n.Update",
                           "c.LateUpdate",
                           "d.LateUpdate",
                           "n.LateUpdate",
                           "c.OnGui",
                           "d.OnGui",
                           "n.OnGui",
                       }));
}

TEST_F(FrameCallbackTest, DestroyingAfterTheListsWereClearedOfTheDead) {
    Actor& first = Make<Actor>("first");
    UpdateOnly& gone = Make<UpdateOnly>("gone");
    UpdateOnly& victim = Make<UpdateOnly>("victim");
    Make<UpdateOnly>("last");
    Destroy(gone.sceneObject());
    Step(0.01); // gone is destroyed at the end of this frame and its places dropped
    Ref<UpdateOnly> victimRef(victim);
    first.act = [&] {
        DestroyImmediate(victim.sceneObject());
        Make<UpdateOnly>("added");
    };
    journal.clear();

    Step(0.01);
    EXPECT_FALSE(victimRef);
    EXPECT_EQ(journal, (std::vector<std::string>{"first.Update", "last.Update"}));
    journal.clear();
    Step(0.01);
    EXPECT_EQ(journal, (std::vector<std::string>{"first.Update", "last.Update", "added.Update"}));
    EXPECT_EQ(engine.behaviourCount(), 3);
}

TEST_F(FrameCallbackTest, AWaitingBehaviourStartsOnceItsObjectIsActive) {
    Make<UpdateOnly>("before");
    Recorder& sleeper = MakeRecorder("sleeper");
    Make<UpdateOnly>("after");
    sleeper.sceneObject().SetActive(false);
    journal.clear();
    Step(0.01, 2);
    EXPECT_EQ(journal,
              (std::vector<std::string>{"before.Update", "after.Update", "before.Update", "after.Update"}));
    journal.clear();
    sleeper.sceneObject().SetActive(true);
    Step(0.01);
    EXPECT_EQ(journal, (std::vector<std::string>{"sleeper.OnEnable", "sleeper.Start", "before.Update",
                                                 "sleeper.Update", "after.Update", "sleeper.LateUpdate",
                                                 "sleeper.OnGui"}));
}

} // namespace
