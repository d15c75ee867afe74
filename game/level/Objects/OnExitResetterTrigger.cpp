#include "game/level/Objects/OnExitResetterTrigger.h"

#include "engine/anim/Animator.h"

namespace Tumblix::Level::Objects {

void OnExitResetterTrigger::OnStateExit(Orvo::Animator& animator, const Orvo::AnimatorStateInfo&, int) {
    animator.ResetTrigger(TriggerName);
}

void OnExitResetterTrigger::Register() {
    Orvo::StateMachineBehaviour::Register("OnExitResetterTrigger", [](const nlohmann::json& settings) {
        auto behaviour = std::make_unique<OnExitResetterTrigger>();
        behaviour->TriggerName = settings.value("TriggerName", std::string());
        return std::unique_ptr<Orvo::StateMachineBehaviour>(std::move(behaviour));
    });
}

} // namespace Tumblix::Level::Objects
