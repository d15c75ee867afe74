#pragma once

#include "engine/json/Json.h"
#include "game/level/Levels/GameMode.h"

#include <string>

namespace Tumblix::LevelsRepository {

// The header of one level, a settings asset whose file name is the level's key.
struct LevelHeader {
    std::string title;
    GameMode mode = GameMode::None;
    int order = 0;
    bool isDisabled = false;
    int projectilesCount = 0;
    int projectilesForTwoStars = 0;
    int projectilesForThreeStars = 0;
    bool hasGem = false;
    // The asset name (file name), not a field of the file.
    std::string name;
    // Why the level cannot be played, naming its file; empty for a playable header. Not a field of the file:
    // a broken header keeps its place in its mode's list so the levels after it keep their index.
    std::string broken;

    // 3 up to the three-star limit, 2 up to the two-star limit, else 1: a won level never earns 0.
    int GetEarnedStars(int spentProjectiles) const {
        if (spentProjectiles <= projectilesForThreeStars)
            return 3;
        if (spentProjectiles <= projectilesForTwoStars)
            return 2;
        return 1;
    }

    ORVO_JSON_FIELDS(LevelHeader, title, mode, order, isDisabled, projectilesCount, projectilesForTwoStars,
                     projectilesForThreeStars, hasGem)
};

} // namespace Tumblix::LevelsRepository
