#pragma once

#include "engine/scene/Component.h"
#include "engine/scene/Routine.h"

namespace Orvo {

// Defined by the physics module.
struct Collision;
class Collider;

// A component with a lifecycle. Override what you need; the Engine calls, in this order:
//   Awake       once, when the object is first active in the hierarchy (at AddComponent when it already is)
//   OnEnable    each time it becomes enabled while its object is active (right after Awake the first time)
//   Start       once, before its first physics-step or frame callback
//   FixedUpdate each physics step; Update, LateUpdate each frame; OnGui in the immediate-mode GUI pass
//   OnDisable   each time it stops being enabled-and-active (also before OnDestroy)
//   OnDestroy   once, when destroyed, if it was awoken
// An exception thrown from any of them is logged and the frame goes on. docs/frame.md has the full order.
class Behaviour : public Component {
public:
    bool enabled() const { return enabledSelf; }
    void SetEnabled(bool value);
    // Enabled and its object active in the hierarchy: the state in which callbacks run.
    bool isActiveAndEnabled() const;

    // Runs the routine now, up to its first suspension. Routines end when the object is deactivated or
    // this behaviour destroyed (disabling only the behaviour does not stop them). On an inactive object
    // the routine is not started: an error is logged and an empty handle returned.
    RoutineHandle StartRoutine(Routine routine);
    void StopRoutine(RoutineHandle handle);
    void StopAllRoutines();

    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    virtual void FixedUpdate() {}
    virtual void Update() {}
    virtual void LateUpdate() {}
    virtual void OnGui() {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}
    virtual void OnApplicationPause(bool paused) { (void)paused; }
    virtual void OnApplicationFocus(bool focused) { (void)focused; }

    // Delivered by the physics module through SceneObject::SendCollisionEnter and friends.
    virtual void OnCollisionEnter(const Collision& collision) { (void)collision; }
    virtual void OnCollisionExit(const Collision& collision) { (void)collision; }
    virtual void OnTriggerEnter(Collider& other) { (void)other; }
    virtual void OnTriggerExit(Collider& other) { (void)other; }

private:
    friend class Engine;
    friend class SceneObject;
    bool enabledSelf = true;
    bool awoken = false;
    bool enableCalled = false; // OnEnable ran and OnDisable has not yet
    bool started = false;
    bool objectActive = false; // a copy of the object's activeInHierarchy, so the frame loop stays in here
    size_t engineIndex = SIZE_MAX;
};

} // namespace Orvo
