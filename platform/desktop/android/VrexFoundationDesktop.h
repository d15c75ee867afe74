#pragma once

#include <filesystem>
#include <memory>
#include <string>

namespace Orvo {

class JavaRuntime;

// The host framework's Java side ("org.vrex.foundation") as simulated classes: the application host's
// start call, the storage service's two directories (under a root the desktop chooses) and the one-method
// callback interfaces.
// Thread-safe.
class VrexFoundationDesktop {
public:
    static constexpr const char* AppHostClass = "org.vrex.foundation.apphost.AppHost";
    static constexpr const char* StorageServiceClass = "org.vrex.foundation.storage.StorageService";
    static constexpr const char* VoidCallbackInterface = "org.vrex.foundation.callbacks.OrvoVoidCallback";
    static constexpr const char* BooleanCallbackInterface =
        "org.vrex.foundation.callbacks.OrvoBooleanCallback";
    static constexpr const char* Int32CallbackInterface = "org.vrex.foundation.callbacks.OrvoInt32Callback";
    static constexpr const char* StringCallbackInterface = "org.vrex.foundation.callbacks.OrvoStringCallback";
    static constexpr const char* JsonCallbackInterface = "org.vrex.foundation.callbacks.OrvoJsonCallback";

    // The internal storage is `root`/files and the cache `root`/cache, both made private on first use.
    VrexFoundationDesktop(JavaRuntime& runtime, std::filesystem::path root);
    ~VrexFoundationDesktop();
    VrexFoundationDesktop(const VrexFoundationDesktop&) = delete;
    VrexFoundationDesktop& operator=(const VrexFoundationDesktop&) = delete;

    int RunCount() const;
    // Tests: the path calls answer null, as a device may before its storage is mounted.
    void SetPathsUnavailable(bool unavailable);
    int PathCallCount() const;

private:
    struct State;
    std::shared_ptr<State> state;
};

} // namespace Orvo
