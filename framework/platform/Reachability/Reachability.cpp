#include "framework/platform/Reachability/Reachability.h"

#include <mutex>

namespace Modules::General {

namespace {
std::mutex setterLock;
Reachability::Setter networkStatusSetter;
} // namespace

Reachability::Reachability(Setter setter) {
    std::lock_guard lock(setterLock);
    networkStatusSetter = std::move(setter);
}

void Reachability::ReportNetworkStatus(NetworkStatus status) {
    Setter setter;
    {
        std::lock_guard lock(setterLock);
        setter = networkStatusSetter;
    }
    if (setter)
        setter(status);
}

void Reachability::ForgetSetter(const Setter& setter) {
    std::lock_guard lock(setterLock);
    if (networkStatusSetter == setter)
        networkStatusSetter = {};
}

} // namespace Modules::General
