#pragma once

#include "game/shell/Transfers.h"

#include <optional>

namespace Tumblix {

// A level the command line asked for: the launch runs as always (consent, the service queue), then opens
// this level instead of the menu or the first level. Set before the first scene starts; main thread only.
struct LaunchRequest {
    static inline std::optional<LevelTransferData> level;
};

} // namespace Tumblix
