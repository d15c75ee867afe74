/*
 * Forwards popup requests to whichever native manager is installed at that moment. Each call
 * fetches the manager through Manager(), and without one it logs a warning and does nothing else.
 */
#include "framework/core/Platform/SystemPopupService.h"

#include "framework/core/Debug/CustomDebug.h"

#include <mutex>

namespace Modules::General {

namespace {

// Function-local statics are built on first use, so the lock and the pointer are ready even for a
// call made during static initialisation.
std::mutex& ManagerLock() {
    static std::mutex lock;
    return lock;
}
std::shared_ptr<ISystemPopupManager>& Installed() {
    static std::shared_ptr<ISystemPopupManager> manager;
    return manager;
}

// Returns a copy of the shared pointer. The caller then uses the manager outside the lock, and it
// stays alive for that call even if SetManager replaces it meanwhile.
std::shared_ptr<ISystemPopupManager> Manager() {
    std::lock_guard lock(ManagerLock());
    if (!Installed())
        CustomDebug::LogWarning("SystemPopupService: no native popup manager is installed");
    return Installed();
}

} // namespace

// Replaces any earlier manager; null uninstalls it. The new one is only stored, not initialised.
void SystemPopupService::SetManager(std::shared_ptr<ISystemPopupManager> manager) {
    std::lock_guard lock(ManagerLock());
    Installed() = std::move(manager);
}

void SystemPopupService::ShowPopupWithoutButtons(const std::string& title, const std::string& message) {
    if (auto manager = Manager())
        manager->ShowPopupWithoutButtons(title, message);
}

void SystemPopupService::HidePopupWithoutButtons() {
    if (auto manager = Manager())
        manager->HidePopupWithoutButtons();
}

void SystemPopupService::ShowPopUp(const std::string& title, const std::string& message,
                                   const std::string& buttonTitle, ButtonCallback callback) {
    // Without a manager the callback is dropped and never called, so a caller must not depend on
    // an answer.
    if (auto manager = Manager())
        manager->ShowPopUp(title, message, buttonTitle, std::move(callback));
}

void SystemPopupService::ShowPopUpWithTwoButtons(const std::string& title, const std::string& message,
                                                 const std::string& firstButtonTitle,
                                                 const std::string& secondButtonTitle,
                                                 ButtonCallback firstButtonCallback,
                                                 ButtonCallback secondButtonCallback, bool isVerticalLayout) {
    if (auto manager = Manager())
        manager->ShowPopUpWithTwoButtons(title, message, firstButtonTitle, secondButtonTitle,
                                         std::move(firstButtonCallback), std::move(secondButtonCallback),
                                         isVerticalLayout);
}

void SystemPopupService::InitializeService(ServiceLocator::IServiceContainer&,
                                           CompleteCallback onCompleteCallback, ErrorCallback) {
    // Initialises the manager installed by now. Completion is reported even when there is none, so
    // a missing popup manager does not hold up the start.
    if (auto manager = Manager())
        manager->Initialize();
    if (onCompleteCallback)
        onCompleteCallback();
}

} // namespace Modules::General
