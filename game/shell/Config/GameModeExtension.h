#pragma once

#include "game/level/Levels/GameMode.h"

#include <array>
#include <string>
#include <string_view>

namespace Tumblix {

class GameModeExtension {
public:
    // The value names in declaration order; remote settings and analytics name modes by them.
    static constexpr std::array<std::string_view, 6> Names = {"None",     "Classic",  "MultiCannon",
                                                              "Ricochet", "BonusBig", "BonusMedium"};

    static bool IsBonus(GameMode mode) { return mode == GameMode::BonusBig || mode == GameMode::BonusMedium; }
    // -1 for a value outside the enumeration.
    static int ToNameIndex(GameMode mode);
    // None for an index outside Names.
    static GameMode FromNameIndex(int index);
    static std::string ToName(GameMode mode);
    // None for a text that names no mode.
    static GameMode FromName(std::string_view name);
};

} // namespace Tumblix
