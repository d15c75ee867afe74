/*
 * Holds one process-wide reachability value that starts as local area network and changes only
 * through Set; reads are atomic.
 */
#include "engine/platform/InternetReachability.h"

#include <atomic>

namespace Orvo {

namespace {
std::atomic<NetworkReachability> current{NetworkReachability::ReachableViaLocalAreaNetwork};
}

NetworkReachability InternetReachability::Current() {
    return current.load();
}

void InternetReachability::Set(NetworkReachability reachability) {
    current.store(reachability);
}

} // namespace Orvo
