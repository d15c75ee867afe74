#pragma once

#include "engine/scene/Behaviour.h"
#include "game/runtime/Audio/AudioManager.h"

namespace Orvo {
class TypeRegistry;
} // namespace Orvo

namespace Core {

// Plays a sound when the button on its own object is clicked.
class ButtonSound : public Orvo::Behaviour {
public:
    // Its field table entry; the layer's registration calls it.
    static void RegisterFields(Orvo::TypeRegistry& registry);

    AudioManager::Clip audioClip;

    void PlaySound();

protected:
    void Awake() override;
    void OnDestroy() override;
};

} // namespace Core
