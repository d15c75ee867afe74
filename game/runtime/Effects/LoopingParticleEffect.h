#pragma once

#include "engine/fx/ParticleSystem.h"
#include "engine/fx/TrailRenderer.h"
#include "game/runtime/Effects/Effect.h"

namespace Orvo {
class TypeRegistry;
} // namespace Orvo

namespace Core {

// A looping particle effect: lives until stopped or its target goes; a soft stop lets the live particles die.
class LoopingParticleEffect : public Effect {
public:
    // Its field table entry; the layer's registration calls it.
    static void RegisterFields(Orvo::TypeRegistry& registry);

    Orvo::Ref<Orvo::ParticleSystem> root;

    void Play(Orvo::Transform* target, Orvo::Vector3 offset, bool needRotateWithTarget,
              bool needImmediatelyKillWithTarget) override;
    void Stop(bool isImmediately) override;
    void Release() override;

private:
    Orvo::Routine ReleaseWhenDead();
};

} // namespace Core
