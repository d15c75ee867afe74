/*
 * Passes the one global type registry to the moving and pushing object types in turn, and each
 * adds its own field table; a further type needs its own call here.
 */
#include "game/level/Objects/Moving/MovingTypes.h"

#include "engine/scene/TypeRegistry.h"
#include "game/level/Objects/Moving/DynamicPlank.h"
#include "game/level/Objects/Moving/PushingObjects.h"

namespace Tumblix::Level::Objects {

void RegisterMovingObjectTypes() {
    Orvo::TypeRegistry& registry = Orvo::TypeRegistry::Global();
    DynamicPlank::RegisterFields(registry);
    Wheel::RegisterFields(registry);
    Fan::RegisterFields(registry);
    Tube::RegisterFields(registry);
    Trampoline::RegisterFields(registry);
}

} // namespace Tumblix::Level::Objects
