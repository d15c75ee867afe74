#pragma once

#include "engine/json/Json.h"
#include "game/level/Levels/LevelEvents.h"

namespace Tumblix::LevelsRepository {

// The body of one level, stored under the same asset name as its header.
struct LevelBody {
    Level::LevelEvents::Data data;

    ORVO_JSON_FIELDS(LevelBody, data)
};

} // namespace Tumblix::LevelsRepository
