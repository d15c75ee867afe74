#pragma once

#include "engine/input/KeyId.h"
#include "game/runtime/Events/GlobalEvent.h"

#include <set>

namespace Core {

// Held and pressed keys as keyed global events, delivered at late update to the handlers of that
// key only. Only keys that have a handler are looked at. Main thread only.
class InputKeys {
public:
    class TypeEventInputKey : public FilteredEvent<Orvo::KeyId> {
    public:
        void Subscribe(Orvo::KeyId key, Action action) override;
        void Unsubscribe(Orvo::KeyId key, const Action& action) override;
    };
    class TypeEventInputKeyDown : public FilteredEvent<Orvo::KeyId> {
    public:
        void Subscribe(Orvo::KeyId key, Action action) override;
        void Unsubscribe(Orvo::KeyId key, const Action& action) override;
    };

    // Raised every frame a watched key is held.
    static TypeEventInputKey& EventInputKey();
    // Raised in the frame a watched key went down.
    static TypeEventInputKeyDown& EventInputKeyDown();

    static const std::set<Orvo::KeyId>& Keys() { return _keys; }
    static const std::set<Orvo::KeyId>& KeysDown() { return _keysDown; }

private:
    static void EnsureStepping();
    static void Step();

    static inline std::set<Orvo::KeyId> _keys;
    static inline std::set<Orvo::KeyId> _keysDown;
};

} // namespace Core
