/*
 * Passes a button-less text popup to NxActivity and keeps callbacks under generated string keys
 * until an answer names them. Popup calls go through CheckInitialization first, which throws until
 * Initialize has run. CheckCallback stores a callback and returns its key; PopUpManagerCallback
 * takes that key, removes the callback and runs it. A process reset empties the table and clears
 * the flag.
 */
#include "framework/platform/SystemManagers/NxSystemPopupManager.h"

#include "engine/base/Guid.h"
#include "engine/base/ProcessState.h"
#include "framework/core/Debug/CustomDebug.h"
#include "framework/core/Exceptions.h"
#include "framework/platform/Activity/NxActivity.h"

#include <atomic>
#include <map>
#include <mutex>

namespace Modules::General {

namespace {

std::atomic<bool> isInitialized{false};

struct Senders {
    std::mutex mutex;
    // std::less<> lets find take other string-like keys without building a std::string first.
    std::map<std::string, NxSystemPopupManager::Callback, std::less<>> sendersCallback;
};
Senders& S() {
    static Senders senders;
    static const Orvo::ProcessState::Registration reset = Orvo::ProcessState::OnReset([] {
        isInitialized.store(false);
        std::lock_guard lock(senders.mutex);
        senders.sendersCallback.clear();
    });
    return senders;
}

} // namespace

void NxSystemPopupManager::Initialize() {
    S(); // made first, so the flag is reset with it
    isInitialized.store(true);
}

bool NxSystemPopupManager::IsInitialized() {
    return isInitialized.load();
}

void NxSystemPopupManager::CheckInitialization() {
    if (!isInitialized.load())
        throw InvalidOperationException(NoSystemPopupManagerText);
}

std::string NxSystemPopupManager::CheckText(const std::optional<std::string>& value) {
    if (value)
        return *value;
    CustomDebug::LogWarning("Provided value is null");
    return {};
}

void NxSystemPopupManager::ShowPopupWithoutButtons(const std::optional<std::string>& title,
                                                   const std::optional<std::string>& message) {
    CheckInitialization();
    // Title and message are checked separately, so two nulls log two warnings and still show a
    // popup with empty texts.
    NxActivity::ShowPopup(CheckText(title), CheckText(message), false, {}, false);
}

void NxSystemPopupManager::HidePopupWithoutButtons() {
    CheckInitialization();
}

void NxSystemPopupManager::ShowPopUp(const std::optional<std::string>&, const std::optional<std::string>&,
                                     const std::optional<std::string>&, Callback) {
    CheckInitialization();
}

void NxSystemPopupManager::ShowPopUpWithTwoButtons(const std::optional<std::string>&,
                                                   const std::optional<std::string>&,
                                                   const std::optional<std::string>&,
                                                   const std::optional<std::string>&, Callback, Callback,
                                                   bool, bool) {
    CheckInitialization();
}

std::string NxSystemPopupManager::CheckCallback(Callback callback) {
    if (!callback)
        return {};
    // A fresh key per call keeps pending callbacks apart, even when the same callback is stored
    // twice.
    std::string key = Orvo::Guid::NewGuid().ToString("D");
    std::lock_guard lock(S().mutex);
    S().sendersCallback[key] = std::move(callback);
    return key;
}

void NxSystemPopupManager::PopUpManagerCallback(const std::string& callbackName) {
    if (callbackName.empty())
        return;
    Callback callback;
    {
        // The lock covers only the lookup and the removal. The callback runs after it is released,
        // so it may itself call CheckCallback, which takes the same non-recursive mutex and would
        // otherwise deadlock.
        std::lock_guard lock(S().mutex);
        auto found = S().sendersCallback.find(callbackName);
        if (found == S().sendersCallback.end())
            return;
        // Taken out before the erase destroys the entry. A second answer with the same key then
        // finds nothing and returns.
        callback = std::move(found->second);
        S().sendersCallback.erase(found);
    }
    if (callback)
        callback();
}

} // namespace Modules::General
