#pragma once

#include "engine/fx/ParticleSystem.h"
#include "engine/fx/TrailRenderer.h"
#include "game/runtime/Effects/Effect.h"

#include <vector>

namespace Core {

// Several looping particle systems and trails; a soft stop waits for the particles, then for the trails.
class ComplexLoopingEffect : public Effect {
public:
    std::vector<Orvo::Ref<Orvo::ParticleSystem>> particles;
    std::vector<Orvo::Ref<Orvo::TrailRenderer>> trails;

    void Play(Orvo::Transform* target, Orvo::Vector3 offset, bool needRotateWithTarget,
              bool needImmediatelyKillWithTarget) override;
    void Stop(bool isImmediately) override;
    void Release() override;

private:
    Orvo::Routine FadeOut();
};

} // namespace Core
