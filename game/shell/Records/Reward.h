#pragma once

#include "game/shell/Records/SkinType.h"

#include <cstdint>

namespace Tumblix {

// One day's reward of the daily calendar.
struct Reward {
    enum class Type : std::int32_t { Gems = 0, Skin = 1 };

    Type type = Type::Gems;
    int count = 0;
    SkinType skin = SkinType::None;
};

} // namespace Tumblix
