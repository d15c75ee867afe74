/*
 * Clears a named animator trigger when its state is left, and registers a factory that builds the
 * listener from JSON settings.
 */
#include "game/level/Objects/OnExitResetterTrigger.h"

#include "engine/anim/Animator.h"

namespace Tumblix::Level::Objects {

void OnExitResetterTrigger::OnStateExit(Orvo::Animator& animator, const Orvo::AnimatorStateStatus&, int) {
    animator.ResetTrigger(TriggerName);
}

void OnExitResetterTrigger::RegisterStateListener() {
    Orvo::AnimatorStateListener::Register("OnExitResetterTrigger", [](const nlohmann::json& settings) {
        auto behaviour = std::make_unique<OnExitResetterTrigger>();
        // A missing key falls back to the default instead of throwing, but settings that are not a
        // JSON object do throw.
        behaviour->TriggerName = settings.value("TriggerName", std::string());
        return std::unique_ptr<Orvo::AnimatorStateListener>(std::move(behaviour));
    });
}

} // namespace Tumblix::Level::Objects
