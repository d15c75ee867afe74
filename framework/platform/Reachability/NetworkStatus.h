#pragma once

#include <cstdint>

namespace Modules::General {

enum class NetworkStatus : int32_t {
    NotReachable = 0,
    ReachableViaWwan = 1, // mobile data
    ReachableViaWiFi = 2, // local network
};

} // namespace Modules::General
