#include "engine/anim/Animator.h"

#include "engine/base/LogCapture.h"
#include "tests/engine/scene/SceneFixture.h"

#include <gtest/gtest.h>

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

std::shared_ptr<const AnimatorController> Button() {
    std::string error;
    auto controller = AnimatorController::Parse(nlohmann::json::parse(ButtonJson), error);
    EXPECT_TRUE(controller) << error;
    return std::make_shared<const AnimatorController>(*controller);
}

struct AnimatorFixture : ::testing::Test {
    Animator animator{Button()};
    std::vector<std::string> log;

    void SetUp() override {
        animator.onStateEnter = [this](Animator&, const AnimatorStateInfo& s, int) {
            log.push_back("enter " + Name(s));
        };
        animator.onStateExit = [this](Animator&, const AnimatorStateInfo& s, int) {
            log.push_back("exit " + Name(s));
        };
    }
    static std::string Name(const AnimatorStateInfo& s) {
        for (const char* n : {"Push", "Idle", "Pressed", "Fire", "Hit"})
            if (s.IsName(n))
                return n;
        return "?";
    }
    std::string Current() const { return Name(animator.GetCurrentAnimatorStateInfo(0)); }
};

} // namespace

TEST_F(AnimatorFixture, StartsInTheDefaultStateAndEntersItOnTheFirstStep) {
    EXPECT_EQ(Current(), "Idle");
    EXPECT_TRUE(log.empty());
    animator.Step(0.1f);
    EXPECT_EQ(log, std::vector<std::string>{"enter Idle"});
    EXPECT_FLOAT_EQ(animator.GetCurrentAnimatorStateInfo(0).normalizedTime, 0.1f);
}

TEST_F(AnimatorFixture, TriggerFiresOneTransitionAndIsUsedUp) {
    animator.Step(0.1f);
    animator.SetTrigger("Pressed");
    animator.Step(0.1f);
    EXPECT_EQ(Current(), "Pressed");
    // Back to idle once the press clip has played through, and the trigger does not fire again.
    animator.Step(0.3f);
    EXPECT_EQ(Current(), "Pressed");
    animator.Step(0.3f);
    EXPECT_EQ(Current(), "Idle");
    animator.Step(0.1f);
    EXPECT_EQ(Current(), "Idle");
    EXPECT_EQ(log, (std::vector<std::string>{"enter Idle", "exit Idle", "enter Pressed", "exit Pressed",
                                             "enter Idle"}));
}

TEST_F(AnimatorFixture, ConditionsMustAllHold) {
    animator.SetBool("Armed", true);
    animator.SetInteger("Index", 1);
    animator.Step(0.1f);
    EXPECT_EQ(Current(), "Idle");
    animator.SetInteger(Animator::StringToHash("Index"), 5);
    animator.Step(0.1f);
    EXPECT_EQ(Current(), "Fire");
    EXPECT_EQ(animator.GetCurrentAnimatorClipInfoCount(0), 2);
}

TEST_F(AnimatorFixture, AnyStateTransitionWinsFromEveryState) {
    animator.Play("Fire");
    animator.SetTrigger("Hit");
    animator.Step(0.0f);
    EXPECT_EQ(Current(), "Hit");
    EXPECT_EQ(animator.GetCurrentAnimatorClipInfoCount(0), 0);
    EXPECT_FLOAT_EQ(animator.GetCurrentAnimatorStateInfo(0).length, 1.0f); // a state without clips
}

TEST_F(AnimatorFixture, PlayAtANormalisedTimeSwitchesAtOnce) {
    animator.SetFloat("SpeedMultiplier", 4.0f);
    animator.Play("Push", 0, 0.75f);
    AnimatorStateInfo info = animator.GetCurrentAnimatorStateInfo(0);
    EXPECT_TRUE(info.IsName("Push"));
    EXPECT_TRUE(info.IsName("Base Layer.Push"));
    EXPECT_FLOAT_EQ(info.normalizedTime, 0.75f);
    EXPECT_FLOAT_EQ(info.length, 0.5f); // a 2 s clip at speed 4
    animator.Step(0.125f);
    EXPECT_FLOAT_EQ(animator.GetCurrentAnimatorStateInfo(0).normalizedTime, 1.0f);
    EXPECT_EQ(log, std::vector<std::string>{"enter Push"}); // Idle was never entered
}

TEST_F(AnimatorFixture, RebindRestoresDefaultsAndClearsTriggers) {
    animator.SetInteger("Index", 9);
    animator.SetBool("Armed", true);
    animator.Play("Pressed");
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
    EXPECT_EQ(capture.Entries().size(), 3u);
    EXPECT_FLOAT_EQ(animator.GetFloat("Nope"), 0.0f);
}

namespace {

struct CountingBehaviour : StateMachineBehaviour {
    int* entries;
    int step;
    CountingBehaviour(int* entries, int step) : entries(entries), step(step) {}
    void OnStateEnter(Animator& animator, const AnimatorStateInfo&, int) override {
        *entries += step;
        animator.SetInteger("Index", *entries);
    }
};

} // namespace

TEST(AnimatorBehaviourTest, AuthoredBehavioursRunOnEnterPerAnimator) {
    static int entries = 0;
    StateMachineBehaviour::Register("Counting", [](const nlohmann::json& settings) {
        return std::make_unique<CountingBehaviour>(&entries, settings.value("step", 1));
    });
    auto json = nlohmann::json::parse(ButtonJson);
    json["layers"][0]["states"][1]["behaviours"] =
        nlohmann::json::parse(R"([{"type": "Counting", "step": 3}])");
    std::string error;
    auto controller = std::make_shared<const AnimatorController>(*AnimatorController::Parse(json, error));
    Animator a(controller), b(controller);
    a.Step(0.0f);
    b.Step(0.0f);
    EXPECT_EQ(entries, 6);
    EXPECT_EQ(b.GetInteger("Index"), 6);
    a.Play("Idle"); // re-entering the same state counts again
    EXPECT_EQ(entries, 9);
}

TEST(AnimatorControllerTest, BrokenControllersAreRefusedWithAReason) {
    struct Case {
        const char* json;
        const char* reason;
    };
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
        EXPECT_FALSE(AnimatorController::Parse(nlohmann::json::parse(c.json), error)) << c.json;
        EXPECT_NE(error.find(c.reason), std::string::npos) << error;
    }
}

TEST(AnimatorTest, WithoutAControllerEveryCallIsHarmless) {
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
    AnimatorSceneFixture() { animator.SetController(Button()); }
};

} // namespace

TEST_F(AnimatorSceneFixture, EngineStepsItOnGameTimeWhileEnabled) {
    animator.SetTrigger("Pressed");
    Step(0.02);
    EXPECT_TRUE(animator.GetCurrentAnimatorStateInfo(0).IsName("Pressed"));
    Step(0.1);
    EXPECT_NEAR(animator.GetCurrentAnimatorStateInfo(0).normalizedTime, 0.2f, 1e-4f);
    animator.SetEnabled(false);
    Step(0.1);
    EXPECT_NEAR(animator.GetCurrentAnimatorStateInfo(0).normalizedTime, 0.2f, 1e-4f);
    animator.SetEnabled(true);
    Time::SetTimeScale(0.0f);
    Step(0.1);
    EXPECT_NEAR(animator.GetCurrentAnimatorStateInfo(0).normalizedTime, 0.2f, 1e-4f);
    animator.useUnscaledTime = true;
    Step(0.1);
    Time::SetTimeScale(1.0f);
    EXPECT_NEAR(animator.GetCurrentAnimatorStateInfo(0).normalizedTime, 0.4f, 1e-4f);
}
