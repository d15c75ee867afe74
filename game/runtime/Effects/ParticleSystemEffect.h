#pragma once

#include "engine/fx/ParticleSystem.h"
#include "engine/fx/TrailRenderer.h"
#include "game/runtime/Effects/Effect.h"

namespace Core {

// An effect of one particle system, `root`: what the one-shot and the looping kinds share. They differ only
// in when they go back to the pool.
class ParticleSystemEffect : public Effect {
public:
    Orvo::Ref<Orvo::ParticleSystem> root;

    void Play(Orvo::Transform* target, Orvo::Vector3 offset, bool needRotateWithTarget,
              bool needImmediatelyKillWithTarget) override;

protected:
    // Back to the pool once every particle of the root has died.
    Orvo::Routine ReleaseWhenDead();
};

} // namespace Core
