#pragma once

#include "engine/base/Delegate.h"
#include "framework/platform/Activity/NxAndroidButtonOnPopup.h"

#include <optional>
#include <string>
#include <vector>

namespace Modules::General {

// The native library's activity: visibility changes, toasts, native popups, the install referrer and the
// store's "an update is needed" flag.
// Thread-safe: subscribers may come and go on any thread; visibility reports arrive on a Java thread.
class NxActivity {
public:
    static constexpr const char* METHOD_IS_NEED_TO_UPDATE = "NxActivityIsNeedToUpdate";
    static constexpr const char* METHOD_CALLBACK_CHANGE_VISIBLE_STATE =
        "NxActivitySetCallbackChangeVisibleState";
    static constexpr const char* METHOD_DEBUG_ENABLE = "NxActivitySetDebugEnable";
    static constexpr const char* METHOD_SHOW_TOAST = "NxActivityShowToast";
    static constexpr const char* METHOD_SHOW_POPUP = "NxActivityShowPopup";
    static constexpr const char* METHOD_IS_REFERRER_INFO_VALID = "NxActivityGetIsReferrerInfoValid";
    static constexpr const char* METHOD_GET_REFERRER_SCHEME = "NxActivityGetReferrerScheme";
    static constexpr const char* METHOD_GET_REFERRER_INFO = "NxActivityGetReferrerInfo";
    static constexpr const char* METHOD_GET_REFERRER_STRING = "NxActivityGetReferrerString";
    static constexpr const char* METHOD_PROCESS_REFERRER = "NxActivityProcessReferrer";

    using VisibilityHandler = Orvo::Delegate<void(bool)>;

    static bool IsNeedUpdate();

    // OnChangeVisibleState: true when the activity becomes visible, false when it is hidden. The first
    // subscriber (and the first after all had left) registers the native callback. Hidden reaches the
    // subscribers at once on the reporting thread, visible on the main thread at the scheduler's next tick;
    // either way in the order the changes happened: a hide that follows a visible report still waiting for
    // the main thread waits behind it.
    static void AddOnChangeVisibleState(VisibilityHandler handler);
    static void RemoveOnChangeVisibleState(const VisibilityHandler& handler);
    // The native side's report (through the callback proxy).
    static void InvokeOnChangeVisibleState(bool isVisible);

    static void SetDebugEnable(bool value);
    static void ShowToast(const std::string& text);
    // Up to three buttons, one per slot; a later button of a slot replaces an earlier one. Null texts are
    // passed on as null.
    static void ShowPopup(const std::optional<std::string>& title, const std::optional<std::string>& message,
                          bool isCancelable, const std::vector<NxAndroidButtonOnPopup>& buttons,
                          bool isBoldAcceptButton);

    static bool IsReferrerInfoValid();
    static std::string ReferrerScheme();
    static std::string ReferrerInfo();
    static std::string ReferrerString();
    static void ProcessReferrer();

private:
    static void FlushVisibilityChanges();
};

} // namespace Modules::General
