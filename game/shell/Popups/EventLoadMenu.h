#pragma once

#include "game/runtime/Events/GlobalEvent.h"
#include "game/shell/ScreenRoute.h"

#include <cstdint>

namespace Tumblix {

// Raised by a level's popups to leave the level for the menu scene on a route; the level scene closes its
// open popup (or parks the level-complete popup for the lucky spin) and switches scenes.
struct EventLoadMenu : Core::GlobalEvent<EventLoadMenu, ScreenRoute> {};

} // namespace Tumblix
