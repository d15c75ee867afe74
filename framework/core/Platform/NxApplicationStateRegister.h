#pragma once

#include "engine/base/Delegate.h"

#include <functional>
#include <mutex>

namespace Modules::General {

// One process-wide event for the application entering (true) and leaving (false) the background, fed by the
// native activity's visibility callback. The native side lives in a higher layer, so it hands the register a
// hook that subscribes a visibility handler to it; the register calls the hook once, on its first subscriber.
// Thread-safe: subscribers may come from any thread; "entered background" may be delivered off the main
// thread.
class NxApplicationStateRegister {
public:
    using Handler = Orvo::Delegate<void(bool)>;
    using VisibilityHook = std::function<void(Orvo::Delegate<void(bool)>)>;

    static void AddOnApplicationEnteredBackground(Handler handler);
    static void RemoveOnApplicationEnteredBackground(const Handler& handler);

    // `visible` is whether the activity is now visible; subscribers receive its negation.
    static void ApplicationChangedState(bool visible);

    // Installed by the platform layer at start-up. If subscribers came first, the native event is hooked now.
    static void SetVisibilityHook(VisibilityHook hook);
    static bool IsInitialized();

private:
    static void HookIfNeeded();
};

enum class AndroidTarget { None = 0, GooglePlay = 1, Amazon = 2, Samsung = 3, Huawei = 4 };

struct PlatformInfo {
    static constexpr ::Modules::General::AndroidTarget AndroidTarget() { return AndroidTarget::GooglePlay; }
};

} // namespace Modules::General
