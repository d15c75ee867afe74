#pragma once

#include "engine/fx/ParticleSystem.h"
#include "engine/fx/TrailRenderer.h"
#include "engine/scene/Ref.h"
#include "game/runtime/Effects/Vfx.h"

namespace Orvo {
class TypeRegistry;
} // namespace Orvo

namespace Core {

// Played once; goes back to its pool when its particles have died.
class VfxParticle : public Vfx {
public:
    // Its field table entry; the layer's registration calls it.
    static void RegisterFields(Orvo::TypeRegistry& registry);

    Orvo::Ref<Orvo::ParticleSystem> root;

    void Play() override;

private:
    Orvo::Routine Life();
};

} // namespace Core
