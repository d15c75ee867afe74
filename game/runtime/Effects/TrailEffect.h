#pragma once

#include "engine/fx/ParticleSystem.h"
#include "engine/fx/TrailRenderer.h"
#include "game/runtime/Effects/Effect.h"

#include <vector>

namespace Core {

// Trails that draw as the effect moves; a soft stop lets the last segments fade before the copy is reused.
class TrailEffect : public Effect {
public:
    std::vector<Orvo::Ref<Orvo::TrailRenderer>> trails;

    void Play(Orvo::Transform* target, Orvo::Vector3 offset, bool needRotateWithTarget,
              bool needImmediatelyKillWithTarget) override;
    void Stop(bool isImmediately) override;

private:
    Orvo::Routine FadeOut();
};

} // namespace Core
