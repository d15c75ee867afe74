/*
 * Keeps one shared network status and tells subscribers when it changes. The source made in the
 * constructor reports through a setter bound to this object, which leads to SetNetworkStatus; the
 * destructor withdraws that setter.
 */
#include "framework/platform/Reachability/ReachabilityHandler.h"

#include "engine/base/ProcessState.h"
#include "framework/platform/Reachability/ReachabilityAndroid.h"

#include <mutex>

namespace Modules::General {

namespace {
std::mutex instanceLock;
std::unique_ptr<ReachabilityHandler> instance;
} // namespace

ReachabilityHandler& ReachabilityHandler::Instance() {
    static const Orvo::ProcessState::Registration reset = Orvo::ProcessState::OnReset([] {
        // Declared before the lock and so destroyed after it is released: the handler's destructor
        // runs outside instanceLock.
        std::unique_ptr<ReachabilityHandler> gone;
        std::lock_guard lock(instanceLock);
        gone = std::move(instance);
    });
    std::lock_guard lock(instanceLock);
    if (!instance)
        instance.reset(new ReachabilityHandler());
    return *instance;
}

ReachabilityHandler::ReachabilityHandler() : setter(this, &ReachabilityHandler::SetNetworkStatus) {
    reachability = std::make_unique<ReachabilityAndroid>(setter);
    // The first value is taken as it is: no event for it.
    networkStatus.store(reachability->GetNetworkStatus());
}

ReachabilityHandler::~ReachabilityHandler() {
    Reachability::ForgetSetter(setter);
}

void ReachabilityHandler::SetNetworkStatus(General::NetworkStatus status) {
    // Storing and fetching the old value is one atomic step, so when two threads report WiFi after
    // NotReachable, just one of them sees a difference and raises the event.
    if (networkStatus.exchange(status) != status)
        networkReachabilityStatusChanged.Invoke(status);
}

void ReachabilityHandler::AddNetworkReachabilityStatusChanged(StatusChanged handler) {
    networkReachabilityStatusChanged.Add(std::move(handler));
}

void ReachabilityHandler::RemoveNetworkReachabilityStatusChanged(const StatusChanged& handler) {
    networkReachabilityStatusChanged.Remove(handler);
}

} // namespace Modules::General
