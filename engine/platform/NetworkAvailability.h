#pragma once

namespace Orvo {

enum class NetworkReachability {
    NotReachable = 0,
    ReachableViaCarrierDataNetwork = 1,
    ReachableViaLocalAreaNetwork = 2,
};

// The engine's own answer to "is there a network, and which": a desktop is on its local network until
// someone (the developer menu, a test) says otherwise.
// Thread-safe: an atomic value.
class NetworkAvailability {
public:
    static NetworkReachability Current();
    static void Set(NetworkReachability reachability);
};

} // namespace Orvo
