#pragma once

#include "game/runtime/Effects/ParticleSystemEffect.h"

namespace Orvo {
class TypeRegistry;
} // namespace Orvo

namespace Core {

// A looping particle effect: lives until stopped or its target goes; a soft stop lets the live particles die.
class LoopingParticleEffect : public ParticleSystemEffect {
public:
    // Its field table entry; the layer's registration calls it.
    static void RegisterFields(Orvo::TypeRegistry& registry);

    void Stop(bool isImmediately) override;
    void Release() override;
};

} // namespace Core
