#pragma once

#include "game/shell/Records/SkinType.h"

namespace Tumblix {

// The "new" marks of skins the player has not looked at yet; the seen ones are stored under "ShownMarks".
class NewMarks {
public:
    static constexpr const char* DataKey = "ShownMarks";

    static bool ShouldShow(SkinType type);
    static void Show(SkinType type);
    static int NotSeenCount();
};

} // namespace Tumblix
