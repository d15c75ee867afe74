/*
 * Adds the field tables of the switching objects and the collision feedback to the global type
 * registry by calling each type's own RegisterFields, so a further type in this group needs its
 * own call in the list.
 */
#include "game/level/Objects/Switching/SwitchingTypes.h"

#include "engine/scene/TypeRegistry.h"
#include "game/level/Objects/Feedback/CollisionFeedback.h"
#include "game/level/Objects/Portal.h"
#include "game/level/Objects/Switching/SwitchingObjects.h"

namespace Tumblix::Level::Objects {

void RegisterSwitchingObjectTypes() {
    Orvo::TypeRegistry& registry = Orvo::TypeRegistry::Global();
    Button::RegisterFields(registry);
    Switch::RegisterFields(registry);
    Cage::RegisterFields(registry);
    Portal::RegisterFields(registry);
    Dynamite::RegisterFields(registry);
    Floor::RegisterFields(registry);
    // The level's collision feedback.
    Sounds::PhysicalInteractionSoundsPlayer::RegisterFields(registry);
    FX::PhysicalInteractionEffectsSpawner::RegisterFields(registry);
}

} // namespace Tumblix::Level::Objects
