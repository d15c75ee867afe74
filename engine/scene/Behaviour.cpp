/*
 * Switches a behaviour on and off and hands lifecycle and routine work to its object's engine, so
 * these calls need an attached behaviour.
 */
#include "engine/scene/Behaviour.h"
#include "engine/scene/Engine.h"
#include "engine/scene/HierarchyChanges.h"
#include "engine/scene/SceneObject.h"

namespace Orvo {

void Behaviour::SetEnabled(bool value) {
    if (enabledSelf == value)
        return;
    enabledSelf = value;
    NoteStructureChange();
    SceneObject& object = sceneObject();
    // Before Awake only the flag changes; Engine::Activate reads it later and leaves OnEnable out
    // if the behaviour is disabled.
    if (!awoken || object.destroying)
        return;
    if (value && object.activeInHierarchy())
        object.engine().Activate(*this);
    else if (!value)
        object.engine().Deactivate(*this);
}

bool Behaviour::isActiveAndEnabled() const {
    return enabledSelf && sceneObject().activeInHierarchy();
}

RoutineHandle Behaviour::StartRoutine(Routine routine) {
    return sceneObject().engine().StartRoutine(*this, std::move(routine));
}

void Behaviour::StopRoutine(RoutineHandle handle) {
    sceneObject().engine().StopRoutine(*this, handle);
}

void Behaviour::StopAllRoutines() {
    sceneObject().engine().StopAllRoutines(*this);
}

} // namespace Orvo
