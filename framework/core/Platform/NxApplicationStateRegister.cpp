/*
 * Passes the native visibility change on to background subscribers. The native event is hooked
 * once both a subscriber and a hook exist, in whichever order they arrive, and a process reset
 * returns everything to the start.
 */
#include "framework/core/Platform/NxApplicationStateRegister.h"

#include "engine/base/ProcessState.h"

namespace Modules::General {

namespace {
struct State {
    std::mutex eventSubscriberLock;
    Orvo::MulticastDelegate<bool> onApplicationEnteredBackground;
    NxApplicationStateRegister::VisibilityHook hook;
    // Stays set when the last handler is removed; only a reset clears it.
    bool wanted = false;        // someone subscribed at least once
    bool isInitialized = false; // the native event is hooked
};
State& S() {
    static State s;
    static const Orvo::ProcessState::Registration reset = Orvo::ProcessState::OnReset([] {
        std::lock_guard lock(s.eventSubscriberLock);
        s.onApplicationEnteredBackground.Clear();
        s.hook = nullptr;
        s.wanted = false;
        s.isInitialized = false;
    });
    return s;
}
} // namespace

// The caller must hold eventSubscriberLock. The hook runs under that lock, which is not recursive,
// so it must not add or remove handlers itself.
void NxApplicationStateRegister::HookIfNeeded() {
    State& s = S();
    if (s.isInitialized || !s.wanted || !s.hook)
        return;
    s.isInitialized = true;
    s.hook(Orvo::Delegate<void(bool)>(&NxApplicationStateRegister::ApplicationChangedState));
}

void NxApplicationStateRegister::AddOnApplicationEnteredBackground(Handler handler) {
    State& s = S();
    std::lock_guard lock(s.eventSubscriberLock);
    s.wanted = true;
    HookIfNeeded();
    s.onApplicationEnteredBackground.Add(std::move(handler));
}

void NxApplicationStateRegister::RemoveOnApplicationEnteredBackground(const Handler& handler) {
    State& s = S();
    std::lock_guard lock(s.eventSubscriberLock);
    s.onApplicationEnteredBackground.Remove(handler);
}

void NxApplicationStateRegister::ApplicationChangedState(bool visible) {
    // Visible false reaches the handlers as true. The lock is not taken here, so a handler may add
    // or remove subscriptions without locking it twice.
    S().onApplicationEnteredBackground.Invoke(!visible);
}

void NxApplicationStateRegister::SetVisibilityHook(VisibilityHook hook) {
    State& s = S();
    std::lock_guard lock(s.eventSubscriberLock);
    s.hook = std::move(hook);
    HookIfNeeded();
}

bool NxApplicationStateRegister::IsInitialized() {
    State& s = S();
    std::lock_guard lock(s.eventSubscriberLock);
    return s.isInitialized;
}

} // namespace Modules::General
