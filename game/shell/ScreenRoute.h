#pragma once

#include <cstdint>

namespace Tumblix {

// Where the menu scene opens: the menu's own buttons and a level's popups name one.
enum class ScreenRoute : std::int32_t {
    ToMainMenu = 0,
    ToSettings = 1,
    ToDailyReward = 2,
    ToCustomization = 3,
    ToMode = 4,
    ToLuckySpin = 5,
};

} // namespace Tumblix
