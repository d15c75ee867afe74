#pragma once

#include "engine/platform/NetworkAvailability.h"
#include "framework/platform/Reachability/Reachability.h"

#include <map>
#include <memory>

namespace Modules::General {

class ReachabilityEditorHandler;

// The network status from the engine's own reachability flag, polled once a second (for builds without
// the native library).
class ReachabilityEditor final : public Reachability {
public:
    explicit ReachabilityEditor(Setter networkStatusSetter);
    ~ReachabilityEditor() override;

    NetworkStatus GetNetworkStatus() override;
    void InternetReachabilityChanged(Orvo::NetworkReachability internetReachability);

    const std::map<Orvo::NetworkReachability, NetworkStatus> NetworkStatusByType;

private:
    std::unique_ptr<ReachabilityEditorHandler> handler;
};

} // namespace Modules::General
