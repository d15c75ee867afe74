/*
 * Fills the global type registry with the effect components, one time per run, after
 * ObjectCloner's own registration step. The tables name the particle and trail references that a
 * template carries. Targets, offsets and follow flags are left out, because Play and Init set them
 * on the copy.
 */
#include "game/runtime/Effects/EffectTypes.h"

#include "engine/scene/TypeRegistry.h"
#include "framework/core/Pools/ObjectCloner.h"
#include "game/runtime/Effects/ComplexLoopingEffect.h"
#include "game/runtime/Effects/LoopingParticleEffect.h"
#include "game/runtime/Effects/ParticleEffect.h"
#include "game/runtime/Effects/TrailEffect.h"
#include "game/runtime/Effects/VfxFollowerParticle.h"
#include "game/runtime/Effects/VfxParticle.h"

namespace Core {

void RegisterEffectTypes() {
    static bool done = false;
    if (done)
        return;
    // Set before the work starts, so a nested call returns at once.
    done = true;
    Modules::General::Obsolete::ObjectCloner::EnsureTypesRegistered();
    Orvo::TypeRegistry& r = Orvo::TypeRegistry::Global();
    r.Register<ParticleEffect>("ParticleEffect").Field("root", &ParticleEffect::root);
    r.Register<LoopingParticleEffect>("LoopingParticleEffect").Field("root", &LoopingParticleEffect::root);
    r.Register<ComplexLoopingEffect>("ComplexLoopingEffect")
        .Field("particles", &ComplexLoopingEffect::particles)
        .Field("trails", &ComplexLoopingEffect::trails);
    r.Register<TrailEffect>("TrailEffect").Field("trails", &TrailEffect::trails);
    r.Register<VfxParticle>("VfxParticle").Field("root", &VfxParticle::root);
    r.Register<VfxLoopingParticle>("VfxLoopingParticle")
        .Field("root", &VfxLoopingParticle::root)
        .Field("trails", &VfxLoopingParticle::trails);
    // Takes root and trails from the VfxLoopingParticle table, which is registered just before it.
    r.Register<VfxFollowerParticle>("VfxFollowerParticle").Inherit<VfxLoopingParticle>();
}

} // namespace Core
