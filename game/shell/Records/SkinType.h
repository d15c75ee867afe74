#pragma once

#include <cstdint>

namespace Tumblix {

// The hero's skins; the numbers are stored in the player's record. Classic is every player's first skin;
// the further values are authored skins.
enum class SkinType : std::int32_t {
    None = 0,
    Classic = 1,
    Skin2 = 2,
    Skin3 = 3,
    Skin4 = 4,
    Skin5 = 5,
    Skin6 = 6,
    Skin7 = 7,
    Skin8 = 8,
    Skin9 = 9,
    Skin10 = 10,
    Skin11 = 11,
    Skin12 = 12,
    Skin13 = 13,
    Skin14 = 14,
    Skin15 = 15,
    Skin16 = 16,
    Skin17 = 17,
    Skin18 = 18,
    Skin19 = 19,
};

} // namespace Tumblix
