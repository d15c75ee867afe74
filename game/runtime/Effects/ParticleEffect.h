#pragma once

#include "game/runtime/Effects/ParticleSystemEffect.h"

namespace Orvo {
class TypeRegistry;
} // namespace Orvo

namespace Core {

// A one-shot particle effect: goes back to its pool by itself once its particles have died.
class ParticleEffect : public ParticleSystemEffect {
public:
    // Its field table entry; the layer's registration calls it.
    static void RegisterFields(Orvo::TypeRegistry& registry);

    void Play(Orvo::Transform* target, Orvo::Vector3 offset, bool needRotateWithTarget,
              bool needImmediatelyKillWithTarget) override;
    void Stop(bool isImmediately) override;
    void Release() override;
};

} // namespace Core
