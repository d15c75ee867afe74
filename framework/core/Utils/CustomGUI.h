#pragma once

#include "engine/math/Vector2.h"
#include "framework/core/Singletons/OrvoSingleton.h"

#include <atomic>
#include <functional>
#include <memory>
#include <vector>

namespace Modules::General {

// The gate of the developer overlay: in a debug build a hidden gesture (four fingers at once on a device,
// the right mouse button elsewhere, or quick taps inside a screen area) toggles whether the overlay's
// drawing callbacks run in the GUI pass. In a release build it removes itself. Main thread only, except
// OnDebugGUI, which any thread may subscribe to.
class CustomGUI : public SingletonBehaviour<CustomGUI> {
public:
    using DrawCallback = std::function<void()>;

    // Lock-free: the callback list is swapped by compare-and-swap. Answers a token for Unsubscribe.
    static int SubscribeOnDebugGUI(DrawCallback callback);
    static void UnsubscribeOnDebugGUI(int token);

    static bool needShowDebugGui;
    static bool needShowDebugSwitch;
    static bool IsDevicePlatform();
    // Plays a device (or not) in place of what the build is.
    static void SetDevicePlatform(bool isDevice);

    bool IsSimultaneousTouchesSwitchAvailable() const;
    bool IsRightMouseButtonSwitchAvailable() const;
    bool IsMultipleClicksSwitchAvailable() const;
    void ResetClicks();
    void CheckClicksCount();
    bool IsClickInClicksRect(Orvo::Vector2 clickPosition) const;

    // Authored.
    bool shouldStopTouches = false;
    int clicksCount = 5;
    float secondsForClicks = 2;
    Orvo::Vector2 clicksRectMinRelativePosition{0, 0};
    Orvo::Vector2 clicksRectMaxRelativePosition{1, 1};

protected:
    void OnCreated() override;
    void Update() override;
    void OnGui() override;

private:
    struct Entry {
        int token;
        DrawCallback callback;
    };
    using List = std::vector<Entry>;
    static std::atomic<std::shared_ptr<const List>> onDebugGUI;

    std::vector<float> clickTimes;
    int clickTimesIndex = 0;
};

} // namespace Modules::General
