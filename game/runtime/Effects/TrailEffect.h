#pragma once

#include "engine/fx/ParticleSystem.h"
#include "engine/fx/TrailRenderer.h"
#include "game/runtime/Effects/Effect.h"

#include <vector>

namespace Orvo {
class TypeRegistry;
} // namespace Orvo

namespace Core {

// Trails that draw as the effect moves; a soft stop lets the last segments fade before the copy is reused.
class TrailEffect : public Effect {
public:
    // Its field table entry; the layer's registration calls it.
    static void RegisterFields(Orvo::TypeRegistry& registry);

    std::vector<Orvo::Ref<Orvo::TrailRenderer>> trails;

    void Play(Orvo::Transform* target, Orvo::Vector3 offset, bool needRotateWithTarget,
              bool needImmediatelyKillWithTarget) override;
    void Stop(bool isImmediately) override;

private:
    Orvo::Routine FadeOut();
};

} // namespace Core
