#pragma once

#include "framework/platform/Reachability/Reachability.h"

namespace Modules::General {

// The native library's network status: read on demand, and each change reported on a Java thread through
// the callback registered at construction.
class ReachabilityAndroid final : public Reachability {
public:
    static constexpr const char* ClassName = "NxNetworkReachability";
    static constexpr const char* MethodInit = "NxNetworkReachabilityInit";
    static constexpr const char* MethodGetNetworkStatus = "NxNetworkReachabilityNetworkStatus";

    explicit ReachabilityAndroid(Setter networkStatusSetter);

    NetworkStatus GetNetworkStatus() override;

    // The native report: 0, 1 or 2 (other values are passed on unchanged).
    static void NetworkReachabilityChanged(int networkStatus);
};

} // namespace Modules::General
