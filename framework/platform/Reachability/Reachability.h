#pragma once

#include "engine/base/Delegate.h"
#include "framework/platform/Reachability/NetworkStatus.h"

namespace Modules::General {

// A source of the network status: tells the current one and reports every change through the setter the
// last constructed source was given.
// Thread-safe: the setter is swapped and read under a lock (changes arrive on a Java thread).
class Reachability {
public:
    using Setter = Orvo::Delegate<void(NetworkStatus)>;

    explicit Reachability(Setter networkStatusSetter);
    virtual ~Reachability() = default;
    Reachability(const Reachability&) = delete;
    Reachability& operator=(const Reachability&) = delete;

    virtual NetworkStatus GetNetworkStatus() = 0;

    // Hands a change to the current setter; nothing when there is none.
    static void ReportNetworkStatus(NetworkStatus status);
    // The holder that gave `setter` goes away: it is no longer called.
    static void ForgetSetter(const Setter& setter);
};

} // namespace Modules::General
