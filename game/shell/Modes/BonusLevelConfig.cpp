/*
 * Draws a random enabled bonus level for a mode and stores the draw, so that the next draw can
 * avoid it.
 */
#include "game/shell/Modes/BonusLevelConfig.h"

#include "engine/base/Random.h"
#include "framework/core/Storage/CustomPrefstore.h"

namespace Tumblix {

using Modules::General::CustomPrefstore;

int BonusLevelConfig::DrawBonusLevelIndex(GameMode bonusLevelMode, int count) {
    if (count <= 0)
        return -1;
    int index = Orvo::Random::Range(0, count);
    // A single level must skip the redraw, or the loop would never end once that level is stored.
    // With three levels and index 1 stored for the same mode, a drawn 1 is drawn again until it is
    // 0 or 2. A draw stored for another mode excludes nothing.
    if (count > 1 && CustomPrefstore::HasKey(LastBonusLevelKey)) {
        LastBonusLevel last = CustomPrefstore::GetObjectValue(LastBonusLevelKey, LastBonusLevel{});
        while (last.mode == bonusLevelMode && last.index == index)
            index = Orvo::Random::Range(0, count);
    }
    CustomPrefstore::SetObjectValue(LastBonusLevelKey, LastBonusLevel{bonusLevelMode, index}, false);
    return index;
}

LevelsRepository::LevelsContainer::HeaderPtr BonusLevelConfig::GetBonusLevel(GameMode bonusLevelMode) {
    using LevelsRepository::LevelsContainer;
    int index = DrawBonusLevelIndex(bonusLevelMode, LevelsContainer::GetEnabledLevelsCount(bonusLevelMode));
    return index < 0 ? nullptr : LevelsContainer::GetEnabledHeader(bonusLevelMode, index);
}

} // namespace Tumblix
