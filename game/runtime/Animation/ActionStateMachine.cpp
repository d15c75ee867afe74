/*
 * Two animator state listeners that write a random index into an integer parameter of the animator
 * on state entry, with the factories that build them by name from JSON settings.
 */
#include "game/runtime/Animation/ActionStateMachine.h"

#include "engine/anim/Animator.h"
#include "engine/base/Random.h"

namespace Core {

void ActionStateMachine::OnStateEnter(Orvo::Animator& animator, const Orvo::AnimatorStateStatus&, int) {
    animator.SetInteger(ActionIndex, Orvo::Random::Range(0, animationsCount));
}

void IdleStateMachine::OnStateEnter(Orvo::Animator& animator, const Orvo::AnimatorStateStatus&, int) {
    // The upper bound is exclusive, so the result is 0 or 1.
    animator.SetInteger(IdleIndex, Orvo::Random::Range(0, 2));
}

void ActionStateMachine::RegisterStateListener() {
    Orvo::AnimatorStateListener::Register("ActionStateMachine", [](const nlohmann::json& settings) {
        auto behaviour = std::make_unique<ActionStateMachine>();
        // A missing or non-integer count, such as 2.5, leaves the default of 0.
        if (auto it = settings.find("animationsCount"); it != settings.end() && it->is_number_integer())
            behaviour->animationsCount = it->get<int>();
        return behaviour;
    });
}

void IdleStateMachine::RegisterStateListener() {
    Orvo::AnimatorStateListener::Register(
        "IdleStateMachine", [](const nlohmann::json&) { return std::make_unique<IdleStateMachine>(); });
}

} // namespace Core
