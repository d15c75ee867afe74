#include "framework/platform/SystemManagers/NxMemoryWarningManager.h"

#include <atomic>

namespace Modules::General {

namespace {
std::atomic<bool> initialized{false};
Orvo::MulticastDelegate<>& OnMemoryWarning() {
    static Orvo::MulticastDelegate<> event;
    return event;
}
} // namespace

void NxMemoryWarningManager::Initialize() {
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

void NxMemoryWarningManager::ResetForTests() {
    initialized.store(false);
    OnMemoryWarning().Clear();
}

} // namespace Modules::General
