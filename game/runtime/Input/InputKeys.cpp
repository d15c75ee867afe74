/*
 * Polls the engine's input for keys that have handlers and turns what it finds into queued events.
 * Subscribing stores the handler in the keyed event, adds the key to a watch set and hooks Step to
 * the scheduler's frame event. Step queues one raise per matching key, and the handlers run later,
 * in the late-update drain.
 */
#include "game/runtime/Input/InputKeys.h"

#include "engine/base/ProcessState.h"
#include "engine/input/Input.h"
#include "engine/scene/Engine.h"
#include "game/runtime/Scheduler/Scheduler.h"

namespace Core {

InputKeys::TypeEventInputKey& InputKeys::EventInputKey() {
    // Never destroyed: the event queue may still name it while statics are torn down.
    static TypeEventInputKey& event = *new TypeEventInputKey();
    // Registered on the first use of this event; after a reset the next Subscribe hooks Step
    // again.
    static const Orvo::ProcessState::Registration reset = Orvo::ProcessState::OnReset([] {
        Scheduler::EventUpdate.Remove(&InputKeys::Step);
        event.ClearHandlers();
        _keys.clear();
    });
    return event;
}

InputKeys::TypeEventInputKeyDown& InputKeys::EventInputKeyDown() {
    static TypeEventInputKeyDown& event = *new TypeEventInputKeyDown();
    static const Orvo::ProcessState::Registration reset = Orvo::ProcessState::OnReset([] {
        Scheduler::EventUpdate.Remove(&InputKeys::Step);
        event.ClearHandlers();
        _keysDown.clear();
    });
    return event;
}

void InputKeys::TypeEventInputKey::Subscribe(Orvo::KeyId key, Action action) {
    FilteredEvent::Subscribe(key, std::move(action));
    if (HasKey(key))
        _keys.insert(key);
    EnsureStepping();
}

void InputKeys::TypeEventInputKey::Unsubscribe(Orvo::KeyId key, const Action& action) {
    FilteredEvent::Unsubscribe(key, action);
    // The set mirrors the event's keys: with two handlers on one key, removing the first keeps the
    // key watched and removing the second drops it.
    if (!HasKey(key))
        _keys.erase(key);
}

void InputKeys::TypeEventInputKeyDown::Subscribe(Orvo::KeyId key, Action action) {
    FilteredEvent::Subscribe(key, std::move(action));
    if (HasKey(key))
        _keysDown.insert(key);
    EnsureStepping();
}

void InputKeys::TypeEventInputKeyDown::Unsubscribe(Orvo::KeyId key, const Action& action) {
    FilteredEvent::Unsubscribe(key, action);
    if (!HasKey(key))
        _keysDown.erase(key);
}

void InputKeys::EnsureStepping() {
    // Step stays hooked after the last key goes, so without this check a later Subscribe would run
    // it twice a frame.
    if (!Scheduler::EventUpdate.Contains(&InputKeys::Step))
        Scheduler::EventUpdate.Add(&InputKeys::Step);
}

void InputKeys::Step() {
    // Stepped by the game scheduler's frame event: the keys are those of the scheduler's engine.
    Orvo::Engine* engine = Scheduler::HostEngine();
    const Orvo::Input* input = engine ? engine->input() : nullptr;
    if (!input)
        return;
    // Register only queues, so no handler can change the set while the loop walks it.
    if (!_keys.empty() && input->AnyKey())
        for (Orvo::KeyId key : _keys)
            if (input->GetKey(key))
                EventInputKey().Register(key);
    if (!_keysDown.empty() && input->AnyKeyDown())
        for (Orvo::KeyId key : _keysDown)
            if (input->GetKeyDown(key))
                EventInputKeyDown().Register(key);
}

} // namespace Core
