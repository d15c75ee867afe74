#pragma once

#include "engine/fx/ParticleSystem.h"
#include "engine/fx/TrailRenderer.h"
#include "engine/scene/Ref.h"
#include "game/runtime/Effects/Vfx.h"

namespace Core {

// Played once; goes back to its pool when its particles have died.
class VfxParticle : public Vfx {
public:
    Orvo::Ref<Orvo::ParticleSystem> root;

    void Play() override;

private:
    Orvo::Routine Life();
};

} // namespace Core
