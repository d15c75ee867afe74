#pragma once

#include "engine/json/Json.h"
#include "framework/core/Singletons/AssetSingleton.h"

namespace Tumblix {

// The game's time scales, a settings asset "GameConfig" among the content.
struct GameConfig : Modules::General::AssetSingleton<GameConfig> {
    // Speed factor of interface animations.
    float guiTimeScale = 1.0f;
    // Developer override of guiTimeScale; 0 means none.
    static inline float currentGuiTimeScale = 0.0f;

    // The override unless it is approximately 0, else the asset's value.
    static float GuiTimeScale();
    static void SetGuiTimeScale(float value) { currentGuiTimeScale = value; }

    ORVO_JSON_FIELDS(GameConfig, guiTimeScale)
};

} // namespace Tumblix
