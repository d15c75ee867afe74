#pragma once

#include "engine/scene/Component.h"
#include "engine/scene/Routine.h"

#include <concepts>
#include <cstddef>
#include <cstdint>
#include <type_traits>

namespace Orvo {

// Defined by the physics module.
struct Collision;
class Collider;
class Behaviour;

namespace detail {

// The frame callbacks the engine calls only on behaviours whose type replaces Behaviour's empty one.
enum FrameCallback : uint8_t {
    kCallsStart = 1 << 0,
    kCallsFixedUpdate = 1 << 1,
    kCallsUpdate = 1 << 2,
    kCallsLateUpdate = 1 << 3,
    kCallsOnGui = 1 << 4,
    kCallsEverything = 0x1f,
};

// `&T::Update` names Behaviour's own member only when no class from Behaviour down to T declares an
// Update; a declaration anywhere on the way (public, or out of reach here when protected or private)
// counts as an override.
template <class T>
constexpr bool kKeepsUpdate = requires {
    { &T::Update } -> std::same_as<void (Behaviour::*)()>;
};
template <class T>
constexpr bool kKeepsFixedUpdate = requires {
    { &T::FixedUpdate } -> std::same_as<void (Behaviour::*)()>;
};
template <class T>
constexpr bool kKeepsLateUpdate = requires {
    { &T::LateUpdate } -> std::same_as<void (Behaviour::*)()>;
};
template <class T>
constexpr bool kKeepsOnGui = requires {
    { &T::OnGui } -> std::same_as<void (Behaviour::*)()>;
};
template <class T>
constexpr bool kKeepsStart = requires {
    { &T::Start } -> std::same_as<void (Behaviour::*)()>;
};

template <class T>
constexpr uint8_t FrameCallbacksOf() {
    return static_cast<uint8_t>(
        (kKeepsStart<T> ? 0 : kCallsStart) | (kKeepsFixedUpdate<T> ? 0 : kCallsFixedUpdate) |
        (kKeepsUpdate<T> ? 0 : kCallsUpdate) | (kKeepsLateUpdate<T> ? 0 : kCallsLateUpdate) |
        (kKeepsOnGui<T> ? 0 : kCallsOnGui));
}

// Called where a component of a known type T is made, before it is attached. A behaviour made anywhere
// else keeps every callback.
template <class T>
void NoteFrameCallbacks(Component& component);

} // namespace detail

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
    template <class T>
    friend void detail::NoteFrameCallbacks(Component& component);
    bool enabledSelf = true;
    bool awoken = false;
    bool enableCalled = false; // OnEnable ran and OnDisable has not yet
    bool started = false;
    bool objectActive = false; // a copy of the object's activeInHierarchy, so the frame loop stays in here
    uint8_t frameCallbacks = detail::kCallsEverything;
    size_t engineIndex = SIZE_MAX;
    // Places in the engine's per-callback lists (FixedUpdate, Update, LateUpdate, OnGui).
    size_t callbackIndex[4] = {SIZE_MAX, SIZE_MAX, SIZE_MAX, SIZE_MAX};
};

template <class T>
void detail::NoteFrameCallbacks(Component& component) {
    if constexpr (std::is_base_of_v<Behaviour, T>)
        static_cast<Behaviour&>(component).frameCallbacks = FrameCallbacksOf<T>();
}

} // namespace Orvo
