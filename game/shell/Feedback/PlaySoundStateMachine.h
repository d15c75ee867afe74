#pragma once

#include "engine/anim/AnimatorStateListener.h"
#include "game/runtime/Audio/AudioManager.h"

namespace Tumblix {

// Plays a sound when the animator enters its state. Authored as {"type": "PlaySoundStateMachine",
// "sound": "<clip name>"}.
class PlaySoundStateMachine : public Orvo::AnimatorStateListener {
public:
    Core::AudioManager::Clip sound;

    void OnStateEnter(Orvo::Animator& animator, const Orvo::AnimatorStateStatus& state, int layer) override;

    // Makes the type known to authored animators.
    // Makes the listener known to authored animators by its type name (it has no field table).
    static void RegisterStateListener();
};

} // namespace Tumblix
