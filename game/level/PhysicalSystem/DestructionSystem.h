#pragma once

#include "engine/scene/Behaviour.h"
#include "engine/scene/Ref.h"
#include "game/level/PhysicalSystem/InteractionEvents.h"
#include "game/runtime/Events/GlobalEvent.h"

namespace Orvo {
class TypeRegistry;
} // namespace Orvo

namespace Tumblix::PhysicalSystem {

class PhysicalBody;

// Breaks breakable bodies hit harder than they withstand: on every collision start, each body judged by its
// own impulse estimate, and on explicit requests. Works while enabled; a level in play has one.
class DestructionSystem : public Orvo::Behaviour {
public:
    // Its field table entry; the layer's registration calls it.
    static void RegisterFields(Orvo::TypeRegistry& registry);

    // Any code may ask for a body to be damaged by an impulse.
    struct EventRequest : Core::GlobalEvent<EventRequest, Orvo::Ref<PhysicalBody>, float> {};

    // Breaks `body` when it is breakable and `impulse` is strictly over its limit.
    static void TryDestroy(PhysicalBody* body, float impulse);

    void OnEnable() override;
    void OnDisable() override;

private:
    void OnRequest(Orvo::Ref<PhysicalBody> body, float impulse);
    void OnCollisionStarted(CollisionStartInfo info);
};

} // namespace Tumblix::PhysicalSystem
