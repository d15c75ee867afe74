#pragma once

#include "engine/audio/AudioClip.h"
#include "engine/base/Delegate.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/Ref.h"
#include "game/level/PhysicalSystem/ExplosionSystem.h"
#include "game/runtime/Effects/Vfx.h"

#include <memory>
#include <vector>

namespace Orvo {
class TypeRegistry;
} // namespace Orvo

namespace Tumblix::PhysicalSystem {

// Makes the body beside it breakable: the impulse it withstands, and what breaking shows, sounds and sets
// off. A body breaks once; its object is switched off, and a pooled copy can break again once it is back on.
// OnBreak may be changed from any thread (copy-on-write under a lock).
class DestructionInfo : public Orvo::Behaviour {
public:
    // Its field table entry; the layer's registration calls it.
    static void RegisterFields(Orvo::TypeRegistry& registry);

    Orvo::MulticastDelegate<> OnBreak;
    float impulseToBreak = 0.0f;
    Orvo::Ref<Core::Vfx> destructionEffect;
    ExplosionSystem::ExplosionParameters explosionParameters;
    std::vector<std::shared_ptr<const Orvo::AudioClip>> sounds;

    float ImpulseToBreak() const { return impulseToBreak; }
    bool IsBroken() const { return broken; }

    // Effect, one of the sounds, the explosion request, OnBreak, then the object goes off. Nothing once
    // broken.
    void Destroy();

    void Awake() override;
    void OnEnable() override;

private:
    bool broken = false;
};

} // namespace Tumblix::PhysicalSystem
