/*
 * Links the Java reachability class with the base class: reads are static Java calls, and reports
 * come back through a static method.
 */
#include "framework/platform/Reachability/ReachabilityAndroid.h"

#include "framework/platform/Bridge/NxAndroidJavaCallback.h"
#include "framework/platform/Bridge/NxAndroidJavaSingletone.h"

namespace Modules::General {

using Java = NxAndroidJavaSingletone<ReachabilityAndroid>;

ReachabilityAndroid::ReachabilityAndroid(Setter networkStatusSetter)
    : Reachability(std::move(networkStatusSetter)) {
    Java::RegisterClassName(ClassName);
    // The base constructor has already stored the setter, so even a report made during the init
    // call below finds it.
    auto proxy =
        NxAndroidJavaCallback::ProxyCallback<int>(&ReachabilityAndroid::NetworkReachabilityChanged, -1.0f);
    Java::CallStatic(MethodInit, {proxy});
}

NetworkStatus ReachabilityAndroid::GetNetworkStatus() {
    return static_cast<NetworkStatus>(Java::CallStatic<int>(MethodGetNetworkStatus));
}

void ReachabilityAndroid::NetworkReachabilityChanged(int networkStatus) {
    ReportNetworkStatus(static_cast<NetworkStatus>(networkStatus));
}

} // namespace Modules::General
