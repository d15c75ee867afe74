#pragma once

#include "engine/audio/AudioClip.h"
#include "engine/math/Vector3.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/Ref.h"
#include "game/level/PhysicalSystem/InteractionEvents.h"
#include "game/runtime/Effects/Vfx.h"
#include "game/runtime/Events/GlobalEvent.h"

#include <memory>

namespace Orvo {
class TypeRegistry;
} // namespace Orvo

namespace Tumblix::PhysicalSystem {

class Explosion;

// Makes explosions on request: a sphere that lives one physics step, and pushes (and, when destructive,
// damages) every body it overlaps in that step. Works while enabled; a level in play has one.
class ExplosionSystem : public Orvo::Behaviour {
public:
    // Its field table entry; the layer's registration calls it.
    static void RegisterFields(Orvo::TypeRegistry& registry);

    struct ExplosionParameters {
        float power = 0.0f;
        float radius = 0.0f; // world units
        bool isDestructive = false;
        Orvo::Ref<Core::Vfx> explosionEffect;                  // played at the centre, or none
        std::shared_ptr<const Orvo::AudioClip> explosionSound; // played once, or none
    };

    // Any code may ask for an explosion at a point.
    struct EventRequest : Core::GlobalEvent<EventRequest, Orvo::Vector3, ExplosionParameters> {};

    // The sphere template: an Explosion with its trigger sphere, notifier, part and body.
    Orvo::Ref<Explosion> explosionProtoform;

    void OnEnable() override;
    void OnDisable() override;

private:
    void OnRequest(Orvo::Vector3 position, ExplosionParameters parameters);
    void OnTriggerStarted(TriggerInfo info);
};

} // namespace Tumblix::PhysicalSystem
