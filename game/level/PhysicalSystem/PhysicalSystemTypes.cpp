/*
 * Hands the one global type registry to the RegisterFields of each behaviour in the physical
 * system, which adds its own entry.
 */
#include "game/level/PhysicalSystem/PhysicalSystemTypes.h"

#include "engine/scene/TypeRegistry.h"
#include "game/level/PhysicalSystem/CollisionNotifier.h"
#include "game/level/PhysicalSystem/DestructionInfo.h"
#include "game/level/PhysicalSystem/DestructionSystem.h"
#include "game/level/PhysicalSystem/Explosion.h"
#include "game/level/PhysicalSystem/ExplosionSystem.h"
#include "game/level/PhysicalSystem/PhysicalBody.h"
#include "game/level/PhysicalSystem/PhysicalBodyPart.h"

namespace Tumblix::PhysicalSystem {

// A new behaviour of this system needs its own call here; otherwise this function leaves it out of
// the registry and its authored fields are not described there.
void RegisterPhysicalSystemTypes() {
    Orvo::TypeRegistry& registry = Orvo::TypeRegistry::Global();
    PhysicalBodyPart::RegisterFields(registry);
    CollisionNotifier::RegisterFields(registry);
    PhysicalBody::RegisterFields(registry);
    DestructionInfo::RegisterFields(registry);
    DestructionSystem::RegisterFields(registry);
    ExplosionSystem::RegisterFields(registry);
    Explosion::RegisterFields(registry);
}

} // namespace Tumblix::PhysicalSystem
