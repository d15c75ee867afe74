/*
 * Plays the listener's clip on state entry; the registered factory builds a listener from its
 * authored settings.
 */
#include "game/shell/Feedback/PlaySoundStateMachine.h"

namespace Tumblix {

void PlaySoundStateMachine::OnStateEnter(Orvo::Animator&, const Orvo::AnimatorStateStatus&, int) {
    Core::AudioManager::Instance()->PlaySound(sound, 1.0f, 0.0f, false, false);
}

void PlaySoundStateMachine::RegisterStateListener() {
    Orvo::AnimatorStateListener::Register("PlaySoundStateMachine", [](const nlohmann::json& settings) {
        auto behaviour = std::make_unique<PlaySoundStateMachine>();
        // A missing or non-text "sound" leaves the clip at its default, and the listener is still
        // created.
        if (settings.contains("sound") && settings["sound"].is_string())
            behaviour->sound = Core::AudioManager::LoadClip(settings["sound"].get<std::string>());
        return behaviour;
    });
}

} // namespace Tumblix
