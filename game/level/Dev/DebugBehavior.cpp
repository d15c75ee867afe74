/*
 * Deactivates the whole scene object from Awake and registers the behaviour under its name, with
 * no fields.
 */
#include "game/level/Dev/DebugBehavior.h"

#include "engine/scene/SceneObject.h"
#include "engine/scene/TypeRegistry.h"

namespace Tumblix {

void DebugBehavior::Awake() {
    sceneObject().SetActive(false);
}

void DebugBehavior::RegisterFields(Orvo::TypeRegistry& registry) {
    registry.Register<DebugBehavior>("DebugBehavior");
}

} // namespace Tumblix
