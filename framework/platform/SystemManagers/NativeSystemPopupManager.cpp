/*
 * Forwards the popup interface to the static functions of NxSystemPopupManager and keeps no state
 * of its own. Texts and the layout flag pass through as given; button callbacks are converted by
 * Wrap on the way.
 */
#include "framework/platform/SystemManagers/NativeSystemPopupManager.h"

#include "framework/platform/SystemManagers/NxSystemPopupManager.h"

namespace Modules::General {

namespace {
// Converts a button callback to the native manager's type. An empty one becomes an empty Callback,
// because a wrapper around it could look like a handler that is set.
NxSystemPopupManager::Callback Wrap(ISystemPopupManager::ButtonCallback callback) {
    if (!callback)
        return {};
    return NxSystemPopupManager::Callback(std::move(callback));
}
} // namespace

void NativeSystemPopupManager::Initialize() {
    NxSystemPopupManager::Initialize();
}

void NativeSystemPopupManager::ShowPopupWithoutButtons(const std::string& title, const std::string& message) {
    NxSystemPopupManager::ShowPopupWithoutButtons(title, message);
}

void NativeSystemPopupManager::HidePopupWithoutButtons() {
    NxSystemPopupManager::HidePopupWithoutButtons();
}

void NativeSystemPopupManager::ShowPopUp(const std::string& title, const std::string& message,
                                         const std::string& buttonTitle, ButtonCallback callback) {
    // The callback was taken by value, so it can be moved on.
    NxSystemPopupManager::ShowPopUp(title, message, buttonTitle, Wrap(std::move(callback)));
}

void NativeSystemPopupManager::ShowPopUpWithTwoButtons(const std::string& title, const std::string& message,
                                                       const std::string& firstButtonTitle,
                                                       const std::string& secondButtonTitle,
                                                       ButtonCallback firstButtonCallback,
                                                       ButtonCallback secondButtonCallback,
                                                       bool isVerticalLayout) {
    // Both titles share one type, and so do both callbacks: swapping a pair would still compile
    // but give a button the other one's text or action.
    NxSystemPopupManager::ShowPopUpWithTwoButtons(title, message, firstButtonTitle, secondButtonTitle,
                                                  Wrap(std::move(firstButtonCallback)),
                                                  Wrap(std::move(secondButtonCallback)), isVerticalLayout);
}

} // namespace Modules::General
