#pragma once

#include "engine/json/Json.h"
#include "game/level/Levels/GameMode.h"
#include "game/level/LevelsRepository/LevelsContainer.h"
#include "game/shell/Config/ResourceAsset.h"

namespace Tumblix {

// The bonus levels' authored numbers (settings asset "BonusLevel") and the draw of the next bonus level,
// never the one stored as the last draw when there is a choice.
struct BonusLevelConfig {
    static constexpr const char* LastBonusLevelKey = "LastBonusLevelMode";

    struct LastBonusLevel {
        GameMode mode = GameMode::None;
        int index = 0;
        ORVO_JSON_FIELDS(LastBonusLevel, mode, index)
    };

    int lastChancesCount = 0;
    int addedProjectiles = 0;

    static inline ResourceAsset<BonusLevelConfig> Asset{"BonusLevel"};

    static int LastChancesCount() { return Asset.Value().lastChancesCount; }
    static int AddedProjectilesForLastChance() { return Asset.Value().addedProjectiles; }
    // The drawn header; null when the mode has no enabled level.
    static LevelsRepository::LevelsContainer::HeaderPtr GetBonusLevel(GameMode bonusLevelMode);
    // The draw itself over `count` enabled levels, stored as the last draw; -1 (nothing stored) for none.
    static int DrawBonusLevelIndex(GameMode bonusLevelMode, int count);

    ORVO_JSON_FIELDS(BonusLevelConfig, lastChancesCount, addedProjectiles)
};

} // namespace Tumblix
