#pragma once

#include "engine/scene/Behaviour.h"
#include "game/runtime/Audio/AudioManager.h"

namespace Orvo {
class TypeRegistry;
} // namespace Orvo

namespace Core {

// Clicks like a ratchet while its object turns about z: one click per angleForRachetSound degrees.
class RotationRatchet : public Orvo::Behaviour {
public:
    // Its field table entry; the layer's registration calls it.
    static void RegisterFields(Orvo::TypeRegistry& registry);

    AudioManager::Clip rachetClip;
    float angleForRachetSound = 0.0f;
    float currentDeltaAngle = 0.0f;
    float baseAngle = 0.0f;

    // One frame's turn; the clip plays at most once, whatever the turn.
    void RatchetStep();

protected:
    void Awake() override;
    void Update() override { RatchetStep(); }
};

} // namespace Core
