#pragma once

#include "platform/desktop/android/NativeDialogPresenter.h"

#include <memory>

namespace Orvo {

class JavaRuntime;

// The maker's native library (Java package "com.nxtoolset") as simulated classes with desktop behaviour:
// toasts and popups go to a presenter, vibration to the log, network reachability follows a settable
// status, and the activity's visibility follows the window. Callbacks reach their proxies on the
// runtime's Java thread, as on a device.
// Thread-safe: the hooks may be called from any thread.
class NxToolsetDesktop {
public:
    static constexpr const char* ActivityClass = "com.nxtoolset.NxActivity.NxActivity";
    static constexpr const char* CallbackInterface = "com.nxtoolset.NxActivity.INxToolsetCallback";
    static constexpr const char* ReachabilityClass =
        "com.nxtoolset.NxNetworkReachability.NxNetworkReachability";
    static constexpr const char* VibrationClass = "com.nxtoolset.NxVibrationManager.NxVibrationManager";
    static constexpr const char* UtilitiesClass = "com.nxtoolset.Utilities.Utilities";

    // Network status values the library reports.
    static constexpr int NotReachable = 0;
    static constexpr int ReachableViaWwan = 1;
    static constexpr int ReachableViaWiFi = 2;

    // Defines the library's classes in `runtime`, which must outlive this object's use.
    explicit NxToolsetDesktop(JavaRuntime& runtime);
    ~NxToolsetDesktop();
    NxToolsetDesktop(const NxToolsetDesktop&) = delete;
    NxToolsetDesktop& operator=(const NxToolsetDesktop&) = delete;

    // The library installed in JavaRuntime::Default().
    static NxToolsetDesktop& Default();

    // Null puts back the logging presenter.
    void SetPresenter(std::shared_ptr<NativeDialogPresenter> presenter);

    // The desktop is on a local network (ReachableViaWiFi) until told otherwise. A change is reported to
    // the callback registered by "NxNetworkReachabilityInit"; an unchanged value reports nothing.
    void SetNetworkStatus(int status);
    int NetworkStatus() const;

    // The window's minimise/restore and focus events. A change of visibility is reported to the callback
    // registered by "NxActivitySetCallbackChangeVisibleState"; the activity starts visible.
    void NotifyVisibility(bool visible);

    // Whether the store has a newer build ("NxActivityIsNeedToUpdate"); false on the desktop.
    void SetNeedToUpdate(bool needToUpdate);
    bool IsDebugEnabled() const;
    // The store's advertising-identifier lookup answers an id stable for the open data folder; failing, it
    // answers no text.
    void SetAdvertisingIdLookupFails(bool fails);

private:
    struct State;
    std::shared_ptr<State> state;
};

} // namespace Orvo
