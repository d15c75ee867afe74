#pragma once

#include "engine/base/Delegate.h"
#include "framework/platform/Reachability/NetworkStatus.h"
#include "framework/platform/Reachability/Reachability.h"

#include <atomic>
#include <memory>

namespace Modules::General {

// The process-wide network status and its change event. The status is read from the native library once
// at construction and then follows its change reports, which arrive on a Java thread: subscribers run
// there, not on the main thread.
// Thread-safe: the status is atomic (written on the Java thread, read on the main thread); the event is a
// multicast list safe from any thread.
class ReachabilityHandler {
public:
    using StatusChanged = Orvo::Delegate<void(General::NetworkStatus)>;

    // Made on first use and kept for the process.
    static ReachabilityHandler& Instance();

    General::NetworkStatus NetworkStatus() const { return networkStatus.load(); }
    // Stores the status and, only when it differs from the stored one, raises the event with it.
    void SetNetworkStatus(General::NetworkStatus status);

    void AddNetworkReachabilityStatusChanged(StatusChanged handler);
    void RemoveNetworkReachabilityStatusChanged(const StatusChanged& handler);

    ~ReachabilityHandler();

private:
    ReachabilityHandler();

    Reachability::Setter setter;
    std::unique_ptr<Reachability> reachability;
    std::atomic<General::NetworkStatus> networkStatus{General::NetworkStatus::NotReachable};
    Orvo::MulticastDelegate<General::NetworkStatus> networkReachabilityStatusChanged;
};

} // namespace Modules::General
