#pragma once

#include "engine/base/Delegate.h"
#include "engine/input/Input.h"
#include "engine/math/Vector2.h"

namespace Orvo {
class Engine;
}

namespace Core {

// One finger at a time: a gesture begins, moves and ends, and touches that belong to the UI are hidden so the
// playfield sees only its own drags. Stepped by the game scheduler's frame event while enabled. Main thread
// only (the events themselves may be subscribed from anywhere).
class InputTouch {
public:
    static constexpr int leftMouseButton = 0;

    static inline Orvo::MulticastDelegate<bool> OnEnable;
    static inline Orvo::MulticastDelegate<Orvo::Vector2> OnBegan;
    static inline Orvo::MulticastDelegate<Orvo::Vector2> OnMove;
    // (success, position): false when the finger lifted over the UI or the touch was cancelled.
    static inline Orvo::MulticastDelegate<bool, Orvo::Vector2> OnEnded;

    // Start-up hook, before the first scene: one finger only on the engine's input, then reading on.
    static void Init(Orvo::Engine& engine);

    static bool Enable() { return enable; }
    // A change (un)subscribes the step and raises OnEnable; the same value does nothing. Switching off
    // leaves a gesture in progress open, so the finger carries on with OnMove when reading resumes.
    static void SetEnable(bool value);
    static bool IsBegan() { return isBegan; }

    // Desktop development runs read the mouse button instead of the touches.
    static void SetMouseVariant(bool value) { useMouse = value; }
    static bool MouseVariant() { return useMouse; }

    // The step the scheduler runs; public so tests can feed a phase the device never reports.
    static void ProcessTouch(const Orvo::Touch& touch, bool hasEventSystem, bool overUi);

private:
    static void Step();
    static void MouseStep(const Orvo::Input& input);
    static void Update(Orvo::Vector2 position);
    static void End(bool success, Orvo::Vector2 position);

    static inline bool enable = false;
    static inline bool isBegan = false;
    static inline bool useMouse = false;
};

} // namespace Core
