/*
 * Picks a background from the first group with the given mode; the result points into that group's
 * list.
 */
#include "game/shell/Config/Backgrounds.h"

namespace Tumblix {

Modules::General::AssetResource* Backgrounds::Get(GameMode mode, int levelIndex) {
    for (BackgroundsGroup& group : backgrounds) {
        if (group.gameMode != mode)
            continue;
        Modules::General::AssetResource* found = nullptr;
        // With entries at 0, 10 and 20, level 14 ends on the entry at 10.
        for (BackgroundInfo& info : group.backgrounds)
            if (info.levelIndex <= levelIndex)
                found = &info.background;
        return found;
    }
    return nullptr;
}

} // namespace Tumblix
