/*
 * Drives an animator from one state to another and counts how often the sound set on the second
 * state's behaviour is played. The graph is parsed from text, so the behaviour is built from its
 * type name.
 */
#include "game/shell/Feedback/PlaySoundStateMachine.h"

#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorGraph.h"
#include "game/shell/ShellTypes.h"
#include "tests/game/runtime/Ui/WidgetsFixture.h"

namespace {

struct PlaySoundStateMachineTest : Core::Testing::WidgetsFixture {};

TEST_F(PlaySoundStateMachineTest, EnteringTheStatePlaysItsAuthoredSound) {
    // Comes before the parse, since the graph names its behaviour by type.
    Tumblix::RegisterShellTypes();
    const char* text = R"({"parameters": [{"name": "Go", "type": "Trigger"}],
      "layers": [{"name": "Base", "defaultState": "Idle", "states": [
        {"name": "Idle", "transitions": [{"destination": "Pop", "conditions": [{"parameter": "Go"}]}]},
        {"name": "Pop", "behaviours": [{"type": "PlaySoundStateMachine", "sound": "ButtonClick"}]}]}]})";
    std::string error;
    auto controller = Orvo::AnimatorGraph::Parse(nlohmann::json::parse(text), error);
    ASSERT_TRUE(controller) << error;
    auto& animator = engine.CreateObject("Badge").AddComponent<Orvo::Animator>();
    animator.SetController(std::make_shared<const Orvo::AnimatorGraph>(*controller));
    auto click = Core::AudioManager::LoadClip("ButtonClick");
    ASSERT_NE(click, nullptr);

    // A frame in Idle first, to show that loading the graph alone plays nothing.
    Step();
    EXPECT_EQ(Plays(click), 0);
    animator.SetTrigger("Go");
    Step();
    Step();
    // Two frames have passed since the trigger, so a sound replayed on each update of the state
    // would count more than once.
    EXPECT_EQ(Plays(click), 1);
}

} // namespace
