#pragma once

#include "engine/scene/Behaviour.h"
#include "game/runtime/Audio/AudioManager.h"

namespace Core {

// Plays a sound when the button on its own object is clicked.
class ButtonSound : public Orvo::Behaviour {
public:
    AudioManager::Clip audioClip;

    void PlaySound();

protected:
    void Awake() override;
    void OnDestroy() override;
};

} // namespace Core
