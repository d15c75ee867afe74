#pragma once

#include "engine/platform/NetworkAvailability.h"

namespace Modules::General {

class ReachabilityEditor;

// Polls the engine's reachability flag through the framework scheduler (unscaled time, so a paused game
// still notices) and tells its source of every change. Main thread only.
class ReachabilityEditorHandler {
public:
    static constexpr float NetworkReachabilityCheckFrequency = 1.0f;

    ReachabilityEditorHandler() = default;
    ~ReachabilityEditorHandler();
    ReachabilityEditorHandler(const ReachabilityEditorHandler&) = delete;
    ReachabilityEditorHandler& operator=(const ReachabilityEditorHandler&) = delete;

    void Initialize(ReachabilityEditor* reachabilityEditor);

    Orvo::NetworkReachability ApplicationNetworkReachability() const {
        return applicationNetworkReachability;
    }
    // A different value is passed on to the source.
    void SetApplicationNetworkReachability(Orvo::NetworkReachability value);

    void StopChecking();

private:
    void CheckNetworkReachability(float frequency);
    void Check();

    ReachabilityEditor* reachability = nullptr;
    Orvo::NetworkReachability applicationNetworkReachability = Orvo::NetworkReachability::NotReachable;
    bool checking = false;
};

} // namespace Modules::General
