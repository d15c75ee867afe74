#pragma once

#include "engine/input/KeyCode.h"
#include "game/runtime/Events/GlobalEvent.h"

#include <set>

namespace Core {

// Held and pressed keys as keyed global events, delivered at late update to the handlers of that
// key only. Only keys that have a handler are looked at. Main thread only.
class InputKeys {
public:
    class TypeEventInputKey : public FilteredEvent<Orvo::KeyCode> {
    public:
        void Subscribe(Orvo::KeyCode key, Action action) override;
        void Unsubscribe(Orvo::KeyCode key, const Action& action) override;
    };
    class TypeEventInputKeyDown : public FilteredEvent<Orvo::KeyCode> {
    public:
        void Subscribe(Orvo::KeyCode key, Action action) override;
        void Unsubscribe(Orvo::KeyCode key, const Action& action) override;
    };

    // Raised every frame a watched key is held.
    static TypeEventInputKey& EventInputKey();
    // Raised in the frame a watched key went down.
    static TypeEventInputKeyDown& EventInputKeyDown();

    static const std::set<Orvo::KeyCode>& Keys() { return _keys; }
    static const std::set<Orvo::KeyCode>& KeysDown() { return _keysDown; }

private:
    static void EnsureStepping();
    static void Step();

    static inline std::set<Orvo::KeyCode> _keys;
    static inline std::set<Orvo::KeyCode> _keysDown;
};

} // namespace Core
