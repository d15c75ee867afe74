/*
 * Drives ButtonAnimator and ButtonSound with pointer events and checks the animator state reached
 * and the clips heard. The fixture builds a small state graph in which each trigger leads from
 * Idle to a state of the same name, so the state reached tells which trigger fired. Sounds are
 * counted in the mix of the last frame, which is why a Step comes between an event and a Plays
 * check.
 */
#include "game/runtime/Ui/ButtonAnimator.h"

#include "engine/anim/AnimatorGraph.h"
#include "game/runtime/Ui/ButtonSound.h"
#include "tests/game/runtime/Ui/WidgetsFixture.h"

#include <string>

namespace {

using Core::AudioManager;

// Idle goes to a state named after whichever trigger fired.
std::shared_ptr<const Orvo::AnimatorGraph> ButtonController() {
    std::string states = R"({"name": "Idle", "transitions": [)";
    std::string others;
    // These names must match the parameters spelled out below. For Pressed the loop adds a
    // transition from Idle to Pressed on the trigger Pressed, and a state Pressed without
    // transitions, so a test needs Reset or a re-enable to get back to Idle.
    for (const char* t : {"Pressed", "Clicked", "InactiveClicked", "PointerExit"}) {
        states +=
            std::string(R"({"destination": ")") + t + R"(", "conditions": [{"parameter": ")" + t + R"("}]},)";
        others += std::string(R"(,{"name": ")") + t + R"("})";
    }
    // Drops the comma after the last transition, which JSON does not allow. The entries in others
    // start with a comma instead, because they follow Idle.
    states.pop_back();
    std::string text =
        R"({"parameters": [{"name": "Pressed", "type": "Trigger"}, {"name": "Clicked", "type": "Trigger"},
        {"name": "InactiveClicked", "type": "Trigger"}, {"name": "PointerExit", "type": "Trigger"}],
        "layers": [{"name": "Base", "defaultState": "Idle", "states": [)" +
        states + "]}" + others + "]}]}";
    std::string error;
    auto controller = Orvo::AnimatorGraph::Parse(nlohmann::json::parse(text), error);
    EXPECT_TRUE(controller) << error;
    return std::make_shared<const Orvo::AnimatorGraph>(*controller);
}

struct ButtonAnimatorTest : Core::Testing::WidgetsFixture {
    AudioManager::Clip click = MakeClip("Click"), inactive = MakeClip("Inactive"), press = MakeClip("Press"),
                       exit = MakeClip("Exit");
    Orvo::SceneObject& object = engine.CreateObject("Button");
    Orvo::UiButton& button = object.AddComponent<Orvo::UiButton>();
    Orvo::Animator& animator = object.AddComponent<Orvo::Animator>();
    Core::ButtonAnimator* feedback = nullptr;

    ButtonAnimatorTest() {
        animator.SetController(ButtonController());
        feedback = &object.AddComponent<Core::ButtonAnimator>();
        feedback->button = button;
        feedback->animator = animator;
        feedback->clickAudioClip = click;
        feedback->inactiveClickAudioClip = inactive;
        feedback->pressAudioClip = press;
        feedback->poiterExitAudioClip = exit;
    }
    // A trigger takes effect only when the animator advances, so this steps it a little before
    // reading the state. An unexpected state comes back as "?" and fails the comparison.
    std::string State() {
        animator.Step(0.01f);
        for (const char* name : {"Idle", "Pressed", "Clicked", "InactiveClicked", "PointerExit"})
            if (animator.GetCurrentAnimatorStateInfo(0).IsName(name))
                return name;
        return "?";
    }
    void Reset() {
        animator.Rebind();
        Step(0.5);
    }
};

TEST_F(ButtonAnimatorTest, AnInteractableButtonAnimatesAndSoundsEachPointerEvent) {
    struct Case {
        void (Core::ButtonAnimator::*event)(const Orvo::UiPointerEvent&);
        const char* state;
        AudioManager::Clip* clip;
    };
    // Each case has a clip of its own, so a voice still sounding from an earlier case does not
    // disturb the count.
    for (const Case& c : {Case{&Core::ButtonAnimator::OnPointerDown, "Pressed", &press},
                          Case{&Core::ButtonAnimator::OnPointerExit, "PointerExit", &exit},
                          Case{&Core::ButtonAnimator::OnPointerClick, "Clicked", &click}}) {
        SCOPED_TRACE(c.state);
        Reset();
        (feedback->*c.event)({});
        EXPECT_EQ(State(), c.state);
        Step();
        EXPECT_EQ(Plays(*c.clip), 1);
    }
}

TEST_F(ButtonAnimatorTest, AButtonThatTakesNoClicksOnlyAnswersAClickAndOnlyWhenAsked) {
    button.SetInteractable(false);
    // Neither event may fire its trigger here: the state must still be Idle before the click is
    // tried.
    feedback->OnPointerDown({});
    feedback->OnPointerExit({});
    EXPECT_EQ(State(), "Idle");
    feedback->OnPointerClick({});
    EXPECT_EQ(State(), "InactiveClicked");
    Step();
    EXPECT_EQ(Plays(inactive), 1);
    EXPECT_EQ(Plays(press) + Plays(exit) + Plays(click), 0);

    Reset();
    feedback->needInactiveClickAnimation = false;
    feedback->OnPointerClick({});
    EXPECT_EQ(State(), "Idle");
}

TEST_F(ButtonAnimatorTest, EnablingPutsTheStateMachineBackToItsDefault) {
    feedback->OnPointerDown({});
    EXPECT_EQ(State(), "Pressed");
    feedback->SetEnabled(false);
    feedback->SetEnabled(true);
    EXPECT_EQ(State(), "Idle");
}

TEST(ButtonSoundTest, PlaysItsClipOnEveryClickOfItsButton) {
    // Google Test's base class is abstract until TestBody is overridden; the empty body lets the
    // fixture be built as a plain local object.
    struct Fixture : Core::Testing::WidgetsFixture {
        void TestBody() override {}
    } f;
    Orvo::SceneObject& object = f.engine.CreateObject("Button");
    auto& button = object.AddComponent<Orvo::UiButton>();
    auto& sound = object.AddComponent<Core::ButtonSound>();
    sound.audioClip = f.MakeClip("Tap");
    button.Press();
    f.Step();
    EXPECT_EQ(f.Plays(sound.audioClip), 1);
    f.Step(0.2);
    button.Press();
    f.Step();
    // The first voice is still in the mix, so a second click raises the count to 2.
    EXPECT_EQ(f.Plays(sound.audioClip), 2);
}

} // namespace
