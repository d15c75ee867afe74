#pragma once

#include <cstdint>

namespace Tumblix {

// The game modes. The numbers are stored in progress records and level headers, so they never change.
enum class GameMode : std::int32_t {
    None = 0,
    Classic = 1,
    MultiCannon = 2,
    Ricochet = 3,
    BonusBig = 4,
    BonusMedium = 5,
};

inline constexpr GameMode AllGameModes[] = {GameMode::None,     GameMode::Classic,  GameMode::MultiCannon,
                                            GameMode::Ricochet, GameMode::BonusBig, GameMode::BonusMedium};

} // namespace Tumblix
