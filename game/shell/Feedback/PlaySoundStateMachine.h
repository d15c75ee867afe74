#pragma once

#include "engine/anim/StateMachineBehaviour.h"
#include "game/runtime/Audio/AudioManager.h"

namespace Tumblix {

// Plays a sound when the animator enters its state. Authored as {"type": "PlaySoundStateMachine",
// "sound": "<clip name>"}.
class PlaySoundStateMachine : public Orvo::StateMachineBehaviour {
public:
    Core::AudioManager::Clip sound;

    void OnStateEnter(Orvo::Animator& animator, const Orvo::AnimatorStateInfo& state, int layer) override;

    // Makes the type known to authored animators.
    static void Register();
};

} // namespace Tumblix
