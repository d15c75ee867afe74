#pragma once

#include "engine/anim/AnimatorStateListener.h"

#include <string>

namespace Tumblix::Level::Objects {

// On an animation state: leaving the state resets the trigger named TriggerName, so a trigger set while
// the state played does not fire again later. Authored as {"type": "OnExitResetterTrigger", "TriggerName":
// "..."}.
class OnExitResetterTrigger : public Orvo::AnimatorStateListener {
public:
    std::string TriggerName;

    void OnStateExit(Orvo::Animator& animator, const Orvo::AnimatorStateStatus& state, int layer) override;

    // Makes the listener known to authored animators by its type name (it has no field table).
    static void RegisterStateListener();
};

} // namespace Tumblix::Level::Objects
