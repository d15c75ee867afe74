#pragma once

namespace Orvo {
class Engine;
}

namespace Modules::General {

// What the platform layer needs in place before the first scene.
class PlatformStartup {
public:
    // Hooks the application state register to the native activity's visibility, so its first subscriber
    // subscribes to NxActivity's OnChangeVisibleState, and makes sure the framework scheduler exists (visible
    // reports reach the main thread through it; it cannot be made on a Java thread). Call on the main
    // thread; calling again changes nothing.
    static void Install(Orvo::Engine& engine);
};

} // namespace Modules::General
