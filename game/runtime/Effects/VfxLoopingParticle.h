#pragma once

#include "engine/fx/ParticleSystem.h"
#include "engine/fx/TrailRenderer.h"
#include "engine/scene/Ref.h"
#include "game/runtime/Effects/Vfx.h"

#include <vector>

namespace Orvo {
class TypeRegistry;
} // namespace Orvo

namespace Core {

// Loops until its owner stops it.
class VfxLoopingParticle : public Vfx {
public:
    // Its field table entry; the layer's registration calls it.
    static void RegisterFields(Orvo::TypeRegistry& registry);

    Orvo::Ref<Orvo::ParticleSystem> root;
    std::vector<Orvo::Ref<Orvo::TrailRenderer>> trails;

    void Play() override;
    // Emission stops; live particles finish.
    virtual void PauseParticles();
    virtual void Resume();
    bool IsPlaying() const;
    // Emission and trails stop.
    void Pause();
    // Back to the pool at once, particles and all (the next Play clears them).
    void Stop();

    void OnEnable() override;

protected:
    void SetTrailsEmitting(bool value);
};

} // namespace Core
