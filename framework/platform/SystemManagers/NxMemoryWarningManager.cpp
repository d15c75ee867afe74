/*
 * Keeps one process-wide list of low-memory listeners and an initialized flag beside it.
 * Registering or unregistering sets the flag as well, so neither needs Initialize to have run
 * first. MemoryWarningCallback runs the listeners held at that moment, and a process reset clears
 * both the flag and the list.
 */
#include "framework/platform/SystemManagers/NxMemoryWarningManager.h"

#include "engine/base/ProcessState.h"

#include <atomic>

namespace Modules::General {

namespace {
std::atomic<bool> initialized{false};
Orvo::MulticastDelegate<>& OnMemoryWarning() {
    static Orvo::MulticastDelegate<> event;
    // Built once, on the first call, when event already exists; later calls add no second reset
    // handler.
    static const Orvo::ProcessState::Registration reset = Orvo::ProcessState::OnReset([] {
        initialized.store(false);
        event.Clear();
    });
    return event;
}
} // namespace

void NxMemoryWarningManager::Initialize() {
    OnMemoryWarning(); // made first, so the flag is reset with it
    initialized.store(true);
}

bool NxMemoryWarningManager::IsInitialized() {
    return initialized.load();
}

void NxMemoryWarningManager::RegisterMemoryWarning(Callback callback) {
    initialized.store(true);
    OnMemoryWarning().Add(std::move(callback));
}

void NxMemoryWarningManager::UnregisterMemoryWarning(const Callback& callback) {
    initialized.store(true);
    OnMemoryWarning().Remove(callback);
}

void NxMemoryWarningManager::MemoryWarningCallback() {
    OnMemoryWarning().Invoke();
}

} // namespace Modules::General
