/*
 * Holds its own atomic reachability value, local area network at first, and Current returns
 * whatever Set stored last.
 */
#include "engine/platform/NetworkAvailability.h"

#include <atomic>

namespace Orvo {

namespace {
std::atomic<NetworkReachability> current{NetworkReachability::ReachableViaLocalAreaNetwork};
}

NetworkReachability NetworkAvailability::Current() {
    return current.load();
}

void NetworkAvailability::Set(NetworkReachability reachability) {
    current.store(reachability);
}

} // namespace Orvo
