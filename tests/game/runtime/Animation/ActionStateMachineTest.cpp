/*
 * Switches a two-state animator graph back and forth and checks that entering a state writes a
 * variant within its range into that state's integer parameter. Figure builds the graph; the test
 * fires one trigger per step.
 */
#include "game/runtime/Animation/ActionStateMachine.h"

#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorGraph.h"
#include "engine/base/Random.h"

#include <gtest/gtest.h>

#include <set>

namespace {

std::shared_ptr<const Orvo::AnimatorGraph> Figure() {
    // Registered before the parse, since the graph refers to both behaviours by type name.
    Core::ActionStateMachine::RegisterStateListener();
    Core::IdleStateMachine::RegisterStateListener();
    const char* text = R"({
      "parameters": [{"name": "ActionIndex", "type": "Int"}, {"name": "IdleIndex", "type": "Int"},
                     {"name": "Go", "type": "Trigger"}],
      "layers": [{"name": "Base", "defaultState": "Idle", "states": [
        {"name": "Idle", "behaviours": [{"type": "IdleStateMachine"}],
         "transitions": [{"destination": "Action", "conditions": [{"parameter": "Go"}]}]},
        {"name": "Action", "behaviours": [{"type": "ActionStateMachine", "animationsCount": 3}],
         "transitions": [{"destination": "Idle", "conditions": [{"parameter": "Go"}]}]}
      ]}]
    })";
    std::string error;
    auto controller = Orvo::AnimatorGraph::Parse(nlohmann::json::parse(text), error);
    EXPECT_TRUE(controller) << error;
    return std::make_shared<const Orvo::AnimatorGraph>(*controller);
}

} // namespace

TEST(ActionStateMachineTest, EnteringTheStatesPicksVariantsInTheirRanges) {
    // A fixed seed repeats the same draws on each run, so the exact sets below are stable.
    Orvo::Random::InitState(11);
    Orvo::Animator animator(Figure());
    std::set<int> actions, idles;
    animator.Step(0.0f);
    for (int i = 0; i < 60; ++i) {
        idles.insert(animator.GetInteger(Core::IdleStateMachine::IdleIndex));
        animator.SetTrigger("Go");
        animator.Step(0.01f);
        // Even rounds go from Idle to Action, odd ones back, so a fresh action is read only on
        // even rounds: 30 draws from three variants.
        if (i % 2 == 0)
            actions.insert(animator.GetInteger(Core::ActionStateMachine::ActionIndex));
    }
    EXPECT_EQ(actions, (std::set<int>{0, 1, 2}));
    EXPECT_EQ(idles, (std::set<int>{0, 1}));
}
