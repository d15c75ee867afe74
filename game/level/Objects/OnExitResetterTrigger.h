#pragma once

#include "engine/anim/StateMachineBehaviour.h"

#include <string>

namespace Tumblix::Level::Objects {

// On an animation state: leaving the state resets the trigger named TriggerName, so a trigger set while
// the state played does not fire again later. Authored as {"type": "OnExitResetterTrigger", "TriggerName":
// "..."}.
class OnExitResetterTrigger : public Orvo::StateMachineBehaviour {
public:
    std::string TriggerName;

    void OnStateExit(Orvo::Animator& animator, const Orvo::AnimatorStateInfo& state, int layer) override;

    static void Register();
};

} // namespace Tumblix::Level::Objects
