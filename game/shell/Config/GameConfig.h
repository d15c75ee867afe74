#pragma once

#include "engine/json/Json.h"
#include "framework/core/Singletons/AssetSingleton.h"
#include "game/level/Levels/GameMode.h"

#include <vector>

namespace Tumblix {

// The game's time scales, a settings asset "GameConfig" among the content.
struct GameConfig : Modules::General::AssetSingleton<GameConfig> {
    struct ModeTimeScale {
        GameMode mode = GameMode::None;
        float timeScale = 1.0f;
        ORVO_JSON_FIELDS(ModeTimeScale, mode, timeScale)
    };

    // Speed factor of interface animations.
    float guiTimeScale = 1.0f;
    // Gameplay time scale per mode.
    std::vector<ModeTimeScale> timeScales;

    // Developer overrides; 0 means none.
    static inline float currentGameplayTimeScale = 0.0f;
    static inline float currentGuiTimeScale = 0.0f;

    // The override unless it is approximately 0, else the asset's value.
    static float GuiTimeScale();
    static void SetGuiTimeScale(float value) { currentGuiTimeScale = value; }
    // The override unless it is approximately 0, else the mode's authored scale (1 for a mode the asset
    // does not list).
    static float GetGameplayTimeScale(GameMode mode);
    static void SetGameplayTimeScale(float value) { currentGameplayTimeScale = value; }

    ORVO_JSON_FIELDS(GameConfig, guiTimeScale, timeScales)
};

} // namespace Tumblix
