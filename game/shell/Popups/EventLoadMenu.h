#pragma once

#include "game/runtime/Events/GlobalEvent.h"

#include <cstdint>

namespace Tumblix {

// Where the menu scene opens.
enum class ScreenRoute : std::int32_t {
    ToMainMenu = 0,
    ToSettings = 1,
    ToDailyReward = 2,
    ToCustomization = 3,
    ToMode = 4,
    ToLuckySpin = 5,
};

// Raised by a level's popups to leave the level for the menu scene on a route; the level scene closes its
// open popup (or parks the level-complete popup for the lucky spin) and switches scenes.
struct EventLoadMenu : Core::GlobalEvent<EventLoadMenu, ScreenRoute> {};

} // namespace Tumblix
