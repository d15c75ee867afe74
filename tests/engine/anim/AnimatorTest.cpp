/*
 * Checks the Animator as a bare state machine, as a component stepped by the engine, and as a
 * player of clips that write to scene objects. Controllers are parsed from JSON, by Button for the
 * first two and by ControllerWith, with clips from a table, for the last. Tests set parameters,
 * advance time in known amounts and read back the state, the scene values or a log of calls.
 * Parameters take effect at the next step, while Play switches the state at once.
 */
#include "engine/anim/Animator.h"

#include "engine/EngineRegistration.h"
#include "engine/anim/AnimationClip.h"
#include "engine/anim/ClipEventMethods.h"
#include "engine/base/LogCapture.h"
#include "engine/render/Material.h"
#include "engine/render/MeshDrawer.h"
#include "engine/ui/UiImage.h"
#include "engine/ui/UiRect.h"
#include "tests/engine/scene/SceneFixture.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <map>
#include <string>
#include <vector>

using namespace Orvo;

namespace {

// A button-like machine: Idle -> Pressed on a trigger, Pressed -> Idle after its clip, Fire on a bool,
// any state -> Hit on a trigger; "Push" runs at a speed taken from a parameter.
constexpr const char* ButtonJson = R"({
  "name": "Button",
  "parameters": [
    {"name": "Pressed", "type": "Trigger"},
    {"name": "Hit", "type": "Trigger"},
    {"name": "Armed", "type": "Bool"},
    {"name": "Index", "type": "Int", "default": 2},
    {"name": "SpeedMultiplier", "type": "Float", "default": 1}
  ],
  "layers": [{
    "name": "Base Layer",
    "defaultState": "Idle",
    "states": [
      {"name": "Push", "clips": [{"name": "push", "length": 2}], "speedParameter": "SpeedMultiplier"},
      {"name": "Idle", "clips": [{"name": "idle", "length": 1}], "loop": true,
       "transitions": [
         {"destination": "Pressed", "conditions": [{"parameter": "Pressed", "mode": "If"}]},
         {"destination": "Fire", "conditions": [{"parameter": "Armed", "mode": "If"},
                                                {"parameter": "Index", "mode": "Greater", "threshold": 1}]}
       ]},
      {"name": "Pressed", "clips": [{"name": "press", "length": 0.5}],
       "transitions": [{"destination": "Idle", "hasExitTime": true, "exitTime": 1}]},
      {"name": "Fire", "clips": [{"name": "a", "length": 1}, {"name": "b", "length": 1}]},
      {"name": "Hit"}
    ],
    "anyStateTransitions": [{"destination": "Hit", "conditions": [{"parameter": "Hit"}]}]
  }]
})";

// Needs no clip loader, because ButtonJson gives its clips as a name and a length instead of a
// path.
std::shared_ptr<const AnimatorGraph> Button() {
    std::string error;
    auto controller = AnimatorGraph::Parse(nlohmann::json::parse(ButtonJson), error);
    EXPECT_TRUE(controller) << error;
    return std::make_shared<const AnimatorGraph>(*controller);
}

struct AnimatorFixture : ::testing::Test {
    // The controller is given at construction, so the animator stands in its default state before
    // any step.
    Animator animator{Button()};
    std::vector<std::string> log;

    // Attaching the callbacks here is early enough to record the first state, since it is entered
    // by the first step and not by the constructor.
    void SetUp() override {
        animator.onStateEnter = [this](Animator&, const AnimatorStateStatus& s, int) {
            log.push_back("enter " + Name(s));
        };
        animator.onStateExit = [this](Animator&, const AnimatorStateStatus& s, int) {
            log.push_back("exit " + Name(s));
        };
    }
    static std::string Name(const AnimatorStateStatus& s) {
        for (const char* n : {"Push", "Idle", "Pressed", "Fire", "Hit"})
            if (s.IsName(n))
                return n;
        return "?";
    }
    std::string Current() const { return Name(animator.GetCurrentAnimatorStateInfo(0)); }
};

} // namespace

TEST_F(AnimatorFixture, StartsInTheDefaultStateAndEntersItOnTheFirstStep) {
    // Idle is second in the list of states, so it is the current one because of defaultState and
    // not because of its position.
    EXPECT_EQ(Current(), "Idle");
    EXPECT_TRUE(log.empty());
    animator.Step(0.1f);
    EXPECT_EQ(log, std::vector<std::string>{"enter Idle"});
    // The idle clip lasts 1 s, so 0.1 s is also a tenth of it.
    EXPECT_FLOAT_EQ(animator.GetCurrentAnimatorStateInfo(0).normalizedTime, 0.1f);
}

TEST_F(AnimatorFixture, TriggerFiresOneTransitionAndIsUsedUp) {
    animator.Step(0.1f);
    animator.SetTrigger("Pressed");
    animator.Step(0.1f);
    EXPECT_EQ(Current(), "Pressed");
    // Back to idle once the press clip has played through, and the trigger does not fire again.
    animator.Step(0.3f);
    // The press clip lasts 0.5 s and the exit time is 1. After 0.3 s it is at 0.6 and stays; the
    // next 0.3 s takes it to 1.2, past the exit.
    EXPECT_EQ(Current(), "Pressed");
    animator.Step(0.3f);
    EXPECT_EQ(Current(), "Idle");
    // Were the trigger still set, this step would go back to Pressed.
    animator.Step(0.1f);
    EXPECT_EQ(Current(), "Idle");
    EXPECT_EQ(log, (std::vector<std::string>{"enter Idle", "exit Idle", "enter Pressed", "exit Pressed",
                                             "enter Idle"}));
}

TEST_F(AnimatorFixture, ConditionsMustAllHold) {
    animator.SetBool("Armed", true);
    // The condition is "greater than 1", so exactly 1 does not satisfy it, although Armed does
    // hold.
    animator.SetInteger("Index", 1);
    animator.Step(0.1f);
    EXPECT_EQ(Current(), "Idle");
    // Parameters can be set by the hash of their name as well as by the name.
    animator.SetInteger(Animator::StringToHash("Index"), 5);
    animator.Step(0.1f);
    EXPECT_EQ(Current(), "Fire");
    EXPECT_EQ(animator.GetCurrentAnimatorClipInfoCount(0), 2);
}

TEST_F(AnimatorFixture, AnyStateTransitionWinsFromEveryState) {
    // Fire has no transitions of its own, so only the any-state transition can lead out of it.
    animator.Play("Fire");
    animator.SetTrigger("Hit");
    // A step of no length still evaluates transitions.
    animator.Step(0.0f);
    EXPECT_EQ(Current(), "Hit");
    EXPECT_EQ(animator.GetCurrentAnimatorClipInfoCount(0), 0);
    EXPECT_FLOAT_EQ(animator.GetCurrentAnimatorStateInfo(0).length, 1.0f); // a state without clips
}

TEST_F(AnimatorFixture, PlayAtANormalisedTimeSwitchesAtOnce) {
    animator.SetFloat("SpeedMultiplier", 4.0f);
    animator.Play("Push", 0, 0.75f);
    AnimatorStateStatus info = animator.GetCurrentAnimatorStateInfo(0);
    EXPECT_TRUE(info.IsName("Push"));
    EXPECT_TRUE(info.IsName("Base Layer.Push"));
    EXPECT_FLOAT_EQ(info.normalizedTime, 0.75f);
    EXPECT_FLOAT_EQ(info.length, 0.5f); // a 2 s clip at speed 4
    // At speed 4, 0.125 s covers 0.5 s of the 2 s clip, a quarter, which takes 0.75 to 1.
    animator.Step(0.125f);
    EXPECT_FLOAT_EQ(animator.GetCurrentAnimatorStateInfo(0).normalizedTime, 1.0f);
    EXPECT_EQ(log, std::vector<std::string>{"enter Push"}); // Idle was never entered
}

TEST_F(AnimatorFixture, RebindRestoresDefaultsAndClearsTriggers) {
    animator.SetInteger("Index", 9);
    animator.SetBool("Armed", true);
    animator.Play("Pressed");
    // Left pending on purpose: if Rebind kept it, the step below would end in Hit. In the same
    // way, a surviving Armed with Index back at 2 would lead to Fire.
    animator.SetTrigger("Hit");
    animator.Rebind();
    EXPECT_EQ(Current(), "Idle");
    EXPECT_EQ(animator.GetInteger("Index"), 2);
    EXPECT_FALSE(animator.GetBool("Armed"));
    animator.Step(0.1f);
    EXPECT_EQ(Current(), "Idle");
}

TEST_F(AnimatorFixture, UnknownNamesWarnOnceAndChangeNothing) {
    LogCapture capture;
    animator.SetFloat("Nope", 1.0f);
    animator.SetFloat("Nope", 2.0f);
    animator.SetFloat("Armed", 1.0f); // wrong type
    animator.Play("Nowhere");
    EXPECT_EQ(Current(), "Idle");
    // One entry for Nope despite its two calls, one for setting the bool Armed as a float, and one
    // for the state Nowhere.
    EXPECT_EQ(capture.Entries().size(), 3u);
    // Read after the entries are counted, so this lookup cannot affect the count. An unknown float
    // reads as 0.
    EXPECT_FLOAT_EQ(animator.GetFloat("Nope"), 0.0f);
}

namespace {

struct CountingBehaviour : AnimatorStateListener {
    // Points to a counter it does not own, which must outlive the animators that use this
    // listener.
    int* entries;
    int step;
    CountingBehaviour(int* entries, int step) : entries(entries), step(step) {}
    void OnStateEnter(Animator& animator, const AnimatorStateStatus&, int) override {
        *entries += step;
        // Writes the running total into the animator it was handed, so a test can tell which
        // animator was passed in, and when.
        animator.SetInteger("Index", *entries);
    }
};

} // namespace

TEST(AnimatorBehaviourTest, AuthoredBehavioursRunOnEnterPerAnimator) {
    // Static, so that the factory below can use it without a capture and its address stays valid
    // while the factory remains registered.
    static int entries = 0;
    AnimatorStateListener::Register("Counting", [](const nlohmann::json& settings) {
        return std::make_unique<CountingBehaviour>(&entries, settings.value("step", 1));
    });
    auto json = nlohmann::json::parse(ButtonJson);
    // State 1 in ButtonJson is Idle, the default state, so the first step of an animator enters
    // it.
    json["layers"][0]["states"][1]["behaviours"] =
        nlohmann::json::parse(R"([{"type": "Counting", "step": 3}])");
    std::string error;
    auto controller = std::make_shared<const AnimatorGraph>(*AnimatorGraph::Parse(json, error));
    // Both animators share one controller, yet each must run the listener for its own entry.
    Animator a(controller), b(controller);
    a.Step(0.0f);
    b.Step(0.0f);
    // The step of 3 comes from the JSON settings and is added once per animator: 3 + 3.
    EXPECT_EQ(entries, 6);
    // The second animator enters when the total is already 6; the first one saw 3.
    EXPECT_EQ(b.GetInteger("Index"), 6);
    a.Play("Idle"); // re-entering the same state counts again
    EXPECT_EQ(entries, 9);
}

TEST(AnimatorGraphTest, BrokenControllersAreRefusedWithAReason) {
    struct Case {
        const char* json;
        const char* reason;
    };
    // Several faults are in references, to states or parameters that are not declared, and these
    // are caught when parsing and not when the transition is first tried. A transition with
    // neither a condition nor an exit time is refused too, since nothing would say when to take
    // it.
    const Case cases[] = {
        {R"({"layers":[{"states":[{"name":"A","transitions":[{"destination":"B","hasExitTime":true}]}]}]})",
         "unknown state 'B'"},
        {R"({"layers":[{"states":[{"name":"A","transitions":[{"destination":"A","conditions":[{"parameter":"x"}]}]}]}]})",
         "unknown parameter 'x'"},
        {R"({"layers":[{"states":[{"name":"A","transitions":[{"destination":"A"}]}]}]})",
         "neither an exit time nor a condition"},
        {R"({"parameters":[{"name":"p","type":"Colour"}]})", "unknown parameter type"},
        {R"({"layers":[{"states":[{"clips":[]}]}]})", "malformed"},
        {R"({"layers":[{"defaultState":"Z","states":[{"name":"A"}]}]})", "unknown state 'Z'"},
    };
    for (const Case& c : cases) {
        std::string error;
        EXPECT_FALSE(AnimatorGraph::Parse(nlohmann::json::parse(c.json), error)) << c.json;
        EXPECT_NE(error.find(c.reason), std::string::npos) << error;
    }
}

TEST(AnimatorTest, WithoutAControllerEveryCallIsHarmless) {
    // No controller is ever set, so the setters have nothing to act on and the queries must answer
    // with zeros.
    Animator animator;
    animator.SetTrigger("Go");
    animator.Play("Any");
    animator.Step(1.0f);
    EXPECT_EQ(animator.GetCurrentAnimatorClipInfoCount(0), 0);
    EXPECT_EQ(animator.GetCurrentAnimatorStateInfo(0).shortNameHash, 0);
}

namespace {

struct AnimatorSceneFixture : Orvo::Testing::SceneFixture {
    Animator& animator = engine.CreateObject("Cannon").AddComponent<Animator>();
    // The component is created first by the member initialiser; here it gets its controller later,
    // not through the constructor.
    AnimatorSceneFixture() { animator.SetController(Button()); }
};

} // namespace

TEST_F(AnimatorSceneFixture, EngineStepsItOnGameTimeWhileEnabled) {
    animator.SetTrigger("Pressed");
    // This step takes the transition, and its 0.02 s is not counted in the new state. The next 0.1
    // s alone gives 0.1 / 0.5 = 0.2.
    Step(0.02);
    EXPECT_TRUE(animator.GetCurrentAnimatorStateInfo(0).IsName("Pressed"));
    Step(0.1);
    EXPECT_NEAR(animator.GetCurrentAnimatorStateInfo(0).normalizedTime, 0.2f, 1e-4f);
    // Disabled, the animator must hold its time at 0.2 while the engine goes on stepping.
    animator.SetEnabled(false);
    Step(0.1);
    EXPECT_NEAR(animator.GetCurrentAnimatorStateInfo(0).normalizedTime, 0.2f, 1e-4f);
    animator.SetEnabled(true);
    // With game time stopped, an enabled animator stands still as well, until it is switched to
    // unscaled time below.
    Time::SetTimeScale(0.0f);
    Step(0.1);
    EXPECT_NEAR(animator.GetCurrentAnimatorStateInfo(0).normalizedTime, 0.2f, 1e-4f);
    animator.useUnscaledTime = true;
    Step(0.1);
    // The time scale is global, so it is put back before the last check.
    Time::SetTimeScale(1.0f);
    // One more step of 0.1 s on the 0.5 s clip adds 0.2.
    EXPECT_NEAR(animator.GetCurrentAnimatorStateInfo(0).normalizedTime, 0.4f, 1e-4f);
}

namespace {

// The cannon's shape: a barrel with a tip below the animated root, a body whose material glows, and a
// behaviour that answers the clip's "Shoot" event.
struct Gunner : Behaviour {
    std::vector<float> shots; // clip seconds each call reported
    // Null unless a test wants the calls of several methods in one list; Shoot then records times
    // only.
    std::vector<std::string>* order = nullptr;
    void Shoot(const ClipEvent& e) {
        shots.push_back(e.time);
        if (order)
            order->push_back("Shoot " + e.text);
    }
};

// The tip rises by 2 over the 1 s clip and the glow goes from 0 to 1, while green drops from 1 to
// 0 at 0.5 s, the same moment as the event. Tests work out their expected values from these
// slopes.
constexpr const char* FireClipJson = R"({"name": "Fire", "curves": [
    {"path": "Barrel/Tip", "property": "position.y", "tangents": "Linear",
     "keys": [{"time": 0, "value": 0}, {"time": 1, "value": 2}]},
    {"path": "Body", "property": "material._EmissionIntensity", "tangents": "Linear",
     "keys": [{"time": 0, "value": 0}, {"time": 1, "value": 1}]},
    {"path": "Body", "property": "material._Color.g", "tangents": "Step",
     "keys": [{"time": 0, "value": 1}, {"time": 0.5, "value": 0}]}],
  "events": [{"time": 0.5, "method": "Shoot", "text": "bang"}]})";

std::shared_ptr<const AnimationClip> ClipFrom(const char* text) {
    std::string error;
    auto clip = AnimationClip::Parse(nlohmann::json::parse(text), error);
    EXPECT_TRUE(clip) << error;
    // A clip that fails to parse has already failed the test above, and null is passed on instead
    // of an empty value being read.
    return clip ? std::make_shared<const AnimationClip>(*clip) : nullptr;
}

// A controller whose clips come from the given table of paths.
std::shared_ptr<const AnimatorGraph>
ControllerWith(const char* json, std::map<std::string, std::shared_ptr<const AnimationClip>> clips) {
    std::string error;
    auto controller = AnimatorGraph::Parse(
        nlohmann::json::parse(json), error,
        [&](const std::string& path, std::string& why) -> std::shared_ptr<const AnimationClip> {
            // The loader reports a missing clip by returning null and giving the reason in `why`.
            // It holds the table by reference, which is enough because it is used while Parse
            // runs.
            auto it = clips.find(path);
            if (it == clips.end())
                why = "not in the test's table";
            return it == clips.end() ? nullptr : it->second;
        });
    EXPECT_TRUE(controller) << error;
    return controller ? std::make_shared<const AnimatorGraph>(*controller) : nullptr;
}

struct ClipPlaybackFixture : Orvo::Testing::SceneFixture {
    // Members are initialised in the order they are declared, so the root must stay ahead of the
    // objects and components built from it.
    SceneObject& root = engine.CreateObject("Cannon");
    // The inner call creates Barrel under the root and the outer one puts Tip below it, so tests
    // reach Barrel as the tip's parent.
    Transform& tip =
        engine.CreateObject("Tip", &engine.CreateObject("Barrel", &root.transform()).transform()).transform();
    MeshDrawer& body = engine.CreateObject("Body", &root.transform()).AddComponent<MeshDrawer>();
    Gunner& gunner = root.AddComponent<Gunner>();
    Animator& animator = root.AddComponent<Animator>();
    std::shared_ptr<Material> shared = std::make_shared<Material>();

    ClipPlaybackFixture() {
        RegisterEngineTypes(); // curves may name components by their registered names
        ClipEventMethods::Register<Gunner>("Shoot", &Gunner::Shoot);
        body.SetSharedMaterial(shared);
    }
    // Gives the body's own material, which the animator writes to; `shared` is kept apart so a
    // test can see that it does not change.
    Material& bodyMaterial() { return *body.material(); }
    // Steps the animator alone, by `seconds` in steps of 0.05 s.
    void Play(float seconds) {
        // Rounding keeps the number of steps right when the division comes out slightly under a
        // whole number, where a plain cast would drop a step.
        for (int i = 0; i < static_cast<int>(std::lround(seconds / 0.05f)); ++i)
            animator.Step(0.05f);
    }
};

} // namespace

TEST_F(ClipPlaybackFixture, AClipMovesAChildColoursAMaterialAndFiresItsEventAtItsTimeLoopedOrClamped) {
    struct Case {
        bool loop;
        float y;    // of the tip at 1.25 s
        float glow; // the body's emission at 1.25 s
        size_t shots;
    };
    // The three Play calls add up to 1.75 s. Looped, the clip is then at 0.75, so the tip is at 2
    // * 0.75 = 1.5, the glow at 0.75, and the event has fired at 0.5 and 1.5. Clamped, it rests on
    // its last keys, 2 and 1, after one event.
    for (const Case& c : {Case{true, 1.5f, 0.75f, 2}, Case{false, 2.0f, 1.0f, 1}}) {
        SCOPED_TRACE(c.loop ? "looped" : "clamped");
        // Both cases use the same gunner, so shots from the first must not count in the second.
        gunner.shots.clear();
        std::string json = std::string(R"({"name": "Cannon", "layers": [{"states": [{"name": "Fire",
            "loop": )") + (c.loop ? "true" : "false") +
                           R"(, "clips": [{"clip": "Animations/Fire"}]}]}]})";
        animator.SetController(ControllerWith(json.c_str(), {{"Animations/Fire", ClipFrom(FireClipJson)}}));
        ASSERT_TRUE(animator.controller());
        EXPECT_EQ(animator.GetCurrentAnimatorClipInfo(0).front().name, "Fire");
        EXPECT_FLOAT_EQ(animator.GetCurrentAnimatorStateInfo(0).length, 1.0f) << "the clip's length";

        Play(0.25f);
        // A quarter of the linear rise from 0 to 2.
        EXPECT_NEAR(tip.localPosition().y, 0.5f, 1e-4f);
        EXPECT_NEAR(bodyMaterial().GetFloat("_EmissionIntensity"), 0.25f, 1e-4f);
        EXPECT_FLOAT_EQ(bodyMaterial().GetColor("_Color").g, 1.0f);
        EXPECT_TRUE(gunner.shots.empty());
        Play(0.25f);
        ASSERT_EQ(gunner.shots.size(), 1u) << "the event fires at its time, once";
        EXPECT_FLOAT_EQ(gunner.shots[0], 0.5f);
        EXPECT_FLOAT_EQ(bodyMaterial().GetColor("_Color").g, 0.0f) << "a stepped key switches at its time";
        EXPECT_FLOAT_EQ(shared->GetColor("_Color").g, 1.0f) << "the shared material is left as it was";
        Play(1.25f);
        EXPECT_NEAR(tip.localPosition().y, c.y, 1e-4f);
        EXPECT_NEAR(bodyMaterial().GetFloat("_EmissionIntensity"), c.glow, 1e-4f);
        EXPECT_EQ(gunner.shots.size(), c.shots);
        // The normalised time runs on past 1 in both cases; looping and clamping affect the
        // sampled pose, not this number.
        EXPECT_NEAR(animator.GetCurrentAnimatorStateInfo(0).normalizedTime, 1.75f, 1e-4f);
    }
}

TEST_F(ClipPlaybackFixture, ATransitionWithADurationCrossFadesThePose) {
    // Makes a clip with one key per curve that holds x and also switches Body: off when x is above
    // 0, on otherwise. Rest therefore shows Body and Aim hides it.
    auto still = [](float x) {
        return ClipFrom(("{\"curves\": [{\"property\": \"position.x\", \"keys\": [{\"time\": 0, \"value\": " +
                         std::to_string(x) +
                         "}]}, {\"property\": \"active\", \"path\": \"Body\", "
                         "\"keys\": [{\"time\": 0, \"value\": " +
                         std::to_string(x > 0 ? 0 : 1) + "}]}]}")
                            .c_str());
    };
    animator.SetController(ControllerWith(R"({"parameters": [{"name": "Go", "type": "Trigger"}],
        "layers": [{"states": [
          {"name": "Rest", "loop": true, "clips": [{"clip": "Rest"}],
           "transitions": [{"destination": "Aim", "duration": 0.4, "conditions": [{"parameter": "Go"}]}]},
          {"name": "Aim", "loop": true, "clips": [{"clip": "Aim"}],
           "transitions": [{"destination": "Rest", "conditions": [{"parameter": "Go"}]}]}]}]})",
                                          {{"Rest", still(0.0f)}, {"Aim", still(10.0f)}}));
    Play(0.1f);
    EXPECT_FLOAT_EQ(root.transform().localPosition().x, 0.0f);
    body.sceneObject().AddComponent<Orvo::Testing::Recorder>().Set(journal, "Body"); // outlives the engine
    animator.SetTrigger("Go");
    animator.Step(0.05f);
    EXPECT_TRUE(animator.GetCurrentAnimatorStateInfo(0).IsName("Aim")) << "the state switches at once";
    EXPECT_TRUE(animator.IsCrossFading(0));
    // The step that takes the transition starts the fade at no weight, so the pose is still that
    // of Rest.
    EXPECT_NEAR(root.transform().localPosition().x, 0.0f, 1e-4f);
    EXPECT_FALSE(body.sceneObject().activeSelf()) << "an on/off value takes the new state's at once";
    Play(0.2f);
    // After 0.2 s of the 0.4 s fade the pose is halfway between 0 and 10.
    EXPECT_NEAR(root.transform().localPosition().x, 5.0f, 1e-4f);
    Play(0.2f);
    EXPECT_NEAR(root.transform().localPosition().x, 10.0f, 1e-4f);
    EXPECT_FALSE(animator.IsCrossFading(0));
    // Aim's clip sets Body off in each step, during the fade and after it, so a single entry shows
    // that an unchanged value does not switch the object again.
    EXPECT_EQ(journal, std::vector<std::string>{"Body.OnDisable"}) << "switched off once, not every step";

    animator.SetTrigger("Go"); // back without a duration: at once
    animator.Step(0.05f);
    EXPECT_FALSE(animator.IsCrossFading(0));
    EXPECT_FLOAT_EQ(root.transform().localPosition().x, 0.0f);
    EXPECT_TRUE(body.sceneObject().activeSelf());
}

TEST_F(ClipPlaybackFixture, ACrossFadeFromAStateWithoutAClipStartsWhereTheValueStands) {
    animator.SetController(ControllerWith(R"({"parameters": [{"name": "Go", "type": "Trigger"}],
        "layers": [{"states": [
          {"name": "Idle", "transitions": [{"destination": "Aim", "duration": 0.4, "conditions": [{"parameter": "Go"}]}]},
          {"name": "Aim", "clips": [{"clip": "Aim"}]}]}]})",
                                          {{"Aim", ClipFrom(R"({"curves": [{"property": "position.x",
                                                "keys": [{"time": 0, "value": 10}]}]})")}}));
    // Idle has no clip to give a starting value, so the fade has to start from this 4.
    root.transform().SetLocalPosition({4.0f, 0.0f, 0.0f});
    animator.Step(0.05f);
    animator.SetTrigger("Go");
    animator.Step(0.05f);
    EXPECT_NEAR(root.transform().localPosition().x, 4.0f, 1e-4f);
    Play(0.2f);
    // Half of the fade from 4 to 10: 4 + 6 * 0.5 = 7. Fading from 0 would give 5.
    EXPECT_NEAR(root.transform().localPosition().x, 7.0f, 1e-4f);
    Play(0.2f);
    EXPECT_NEAR(root.transform().localPosition().x, 10.0f, 1e-4f);
}

TEST_F(ClipPlaybackFixture, EveryKindOfBoundValueIsWritten) {
    SceneObject& panel = engine.CreateObject("Panel", &root.transform());
    UiRect& rect = panel.AddComponent<UiRect>();
    UiImage& image = panel.AddComponent<UiImage>();
    auto on = [](const Behaviour& b) { return b.enabled() ? 1.0f : 0.0f; };
    struct Case {
        const char* curve; // path, component and property members
        std::function<float()> read;
        bool onOff = false; // reads 1 for any value of 0.5 or more
    };
    // Each entry holds JSON members without their braces, which are added when the clip is put
    // together, and a reader for the one value that the curve should change.
    const Case cases[] = {
        {R"("path": "Barrel", "property": "rotation.z")", [&] { return tip.parent()->localEulerAngles().z; }},
        {R"("path": "Barrel", "property": "scale.x")", [&] { return tip.parent()->localScale().x; }},
        {R"("path": "Body", "component": "MeshDrawer", "property": "enabled")", [&] { return on(body); },
         true},
        {R"("path": "Panel", "property": "color.a")", [&] { return image.color().a; }},
        {R"("path": "Panel", "component": "UiImage", "property": "enabled")", [&] { return on(image); },
         true},
        {R"("path": "Panel", "property": "anchoredPosition.x")", [&] { return rect.anchoredPosition().x; }},
        {R"("path": "Panel", "property": "sizeDelta.y")", [&] { return rect.sizeDelta().y; }},
    };
    // Two values are written through each binding, so a value that merely stood at its default
    // cannot pass both rounds. For on/off bindings, 0 switches off and 30 switches on again.
    for (float value : {0.0f, 30.0f}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(c.curve) + " = " + std::to_string(value));
            std::string clip = std::string(R"({"curves": [{)") + c.curve +
                               R"(, "keys": [{"time": 0, "value": )" + std::to_string(value) + "}]}]}";
            // A new controller replaces the previous one for each case, so a single curve is bound
            // at a time.
            animator.SetController(
                ControllerWith(R"({"layers": [{"states": [{"name": "S", "clips": [{"clip": "C"}]}]}]})",
                               {{"C", ClipFrom(clip.c_str())}}));
            animator.Step(0.05f);
            // On/off values read back as 1 for 30, while the others must return the number itself.
            EXPECT_NEAR(c.read(), c.onOff && value > 0.0f ? 1.0f : value, 1e-3f);
        }
    }
}

TEST_F(ClipPlaybackFixture, WhatAClipCannotReachIsReportedOnceAndTheRestStillPlays) {
    LogCapture capture;
    animator.SetController(ControllerWith(R"({"layers": [{"states": [{"name": "S", "loop": true,
        "clips": [{"clip": "C"}]}]}]})",
                                          {{"C", ClipFrom(R"({"length": 1, "curves": [
        {"path": "Barrel/Nowhere", "property": "position.x", "keys": [{"time": 0, "value": 3}]},
        {"path": "Barrel", "property": "color.r", "keys": [{"time": 0, "value": 3}]},
        {"path": "Barrel/Tip", "property": "position.x", "keys": [{"time": 0, "value": 3}]}],
        "events": [{"time": 0.1, "method": "NobodyListens"}]})")}}));
    // The 1 s clip loops, so its event at 0.1 is passed three times in 2.5 s, and the bad curves
    // are sampled in many more steps.
    Play(2.5f);
    // The good curve comes last in the clip, so the two bad ones before it must not stop the
    // binding.
    EXPECT_FLOAT_EQ(tip.localPosition().x, 3.0f);
    // One entry each for the path that does not exist, the colour on an object without a graphic,
    // and the event without a listener.
    EXPECT_EQ(capture.Entries().size(), 3u);
    EXPECT_TRUE(capture.Contains("has nothing at 'Barrel/Nowhere'"));
    EXPECT_TRUE(capture.Contains("'Barrel' has no UiGraphic"));
    EXPECT_TRUE(capture.Contains("'NobodyListens', which no behaviour of 'Cannon' answers"));
}

TEST_F(ClipPlaybackFixture, AnEventThatSwitchesStateEndsTheStepsOtherEvents) {
    std::vector<std::string> order;
    // Shoot and Reload now write to the same list, which gives their order across both methods.
    gunner.order = &order;
    ClipEventMethods::Register<Gunner>(
        "Reload", std::function<void(Gunner&, const ClipEvent&)>([this, &order](Gunner&, const ClipEvent&) {
            order.push_back("Reload");
            // Switches the state from inside the animator's own step, while later events of that
            // step are still waiting.
            animator.Play("Idle");
        }));
    animator.SetController(ControllerWith(R"({"layers": [{"states": [
        {"name": "Fire", "clips": [{"clip": "C"}]}, {"name": "Idle"}]}]})",
                                          {{"C", ClipFrom(R"({"length": 1, "events": [
        {"time": 0, "method": "Shoot", "text": "first"}, {"time": 0.2, "method": "Reload"},
        {"time": 0.3, "method": "Shoot", "text": "late"}]})")}}));
    // One step covers the events at 0, 0.2 and 0.3. Reload, the second, leaves Fire, so the Shoot
    // at 0.3 must be dropped.
    animator.Step(0.5f);
    EXPECT_EQ(order, (std::vector<std::string>{"Shoot first", "Reload"}));
    EXPECT_TRUE(animator.GetCurrentAnimatorStateInfo(0).IsName("Idle"));
}

TEST_F(ClipPlaybackFixture, AStateMayTakeItsTimeFromAParameter) {
    animator.SetController(ControllerWith(R"({"parameters": [{"name": "PullFactor", "type": "Float"}],
        "layers": [{"states": [{"name": "Pull", "timeParameter": "PullFactor", "clips": [{"clip": "Fire"}]}]}]})",
                                          {{"Fire", ClipFrom(FireClipJson)}}));
    // The parameter is the normalised time itself: 0.25 of the rise to 2 puts the tip at 0.5,
    // however long the animator is stepped.
    animator.SetFloat("PullFactor", 0.25f);
    Play(1.0f);
    EXPECT_NEAR(tip.localPosition().y, 0.5f, 1e-4f) << "time passing does not move it";
    EXPECT_FLOAT_EQ(animator.GetCurrentAnimatorStateInfo(0).normalizedTime, 0.25f);
    animator.SetFloat("PullFactor", 0.75f);
    // No time passes, so the move to 1.5 comes from the parameter alone.
    animator.Step(0.0f);
    EXPECT_NEAR(tip.localPosition().y, 1.5f, 1e-4f);
    // Going from 0.25 to 0.75 crosses the event at 0.5 once; the first second spent at 0.25 never
    // reached it.
    EXPECT_EQ(gunner.shots.size(), 1u) << "pulling past an event's time fires it";

    std::string error;
    // A time parameter that is not declared is refused when parsing, so such a state cannot reach
    // an animator.
    EXPECT_FALSE(AnimatorGraph::Parse(
        nlohmann::json::parse(R"({"layers": [{"states": [{"name": "S", "timeParameter": "Nope"}]}]})"),
        error));
    EXPECT_NE(error.find("takes its time from 'Nope'"), std::string::npos) << error;
}

TEST_F(ClipPlaybackFixture, AnglesAnimatedOnTwoAxesStayAsAuthoredStepAfterStep) {
    // x 120 reads back through the rotation as other, equal angles; writing z into those would turn it.
    animator.SetController(
        ControllerWith(R"({"layers": [{"states": [{"name": "S", "clips": [{"clip": "C"}]}]}]})",
                       {{"C", ClipFrom(R"({"curves": [
        {"path": "Barrel", "property": "rotation.x", "keys": [{"time": 0, "value": 120}]},
        {"path": "Barrel", "property": "rotation.z", "keys": [{"time": 0, "value": 30}, {"time": 1, "value": 60}],
         "tangents": "Linear"}]})")}}));
    Transform& barrel = *tip.parent();
    for (int i = 1; i <= 4; ++i) {
        animator.Step(0.25f);
        // Each step of 0.25 s adds a quarter of the 30 degrees between the keys: 37.5 at the first
        // and 60 at the fourth, where the clip ends. Rotations are compared because the angles
        // read back may be a different, equal set.
        EXPECT_TRUE(barrel.localRotation() == Quaternion::Euler({120.0f, 0.0f, 30.0f + 7.5f * i})) << i;
    }
}
