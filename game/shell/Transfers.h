#pragma once

#include "game/level/Levels/GameMode.h"
#include "game/runtime/Scenes/Scene.h"
#include "game/shell/ScreenRoute.h"

#include <cstdint>
#include <memory>

namespace Tumblix {

// The records the game's scenes hand each other on a scene switch.

// The application has just started: the menu scene runs its start proposals.
struct ApplicationLaunch : Core::ITransfer {};

// Play this level in the level scene (index within the mode, from 0).
struct LevelTransferData : Core::ITransfer {
    GameMode mode = GameMode::None;
    std::int32_t index = 0;
    LevelTransferData() = default;
    LevelTransferData(GameMode mode, std::int32_t index) : mode(mode), index(index) {}
};

// To the menu scene: open the lucky spin; mode and index name the level to go back to afterwards.
struct LevelLuckySpinTransfer : LevelTransferData {
    using LevelTransferData::LevelTransferData;
};

// To the menu scene: open this screen.
struct LoadMainSceneScreen : Core::ITransfer {
    ScreenRoute route = ScreenRoute::ToMainMenu;
    LoadMainSceneScreen() = default;
    explicit LoadMainSceneScreen(ScreenRoute route) : route(route) {}
};

// To the menu scene: open the main menu on the newly unlocked mode.
struct ShowUnlockedMode : Core::ITransfer {
    GameMode unlockedMode = GameMode::None;
    ShowUnlockedMode() = default;
    explicit ShowUnlockedMode(GameMode mode) : unlockedMode(mode) {}
};

// To the bonus-level scene: play a level of this bonus mode, then hand `levelTransferData` back to the menu
// scene (the lucky-spin record of the level the wheel was opened from; none: back to the wheel alone). The
// one type both scenes name: the menu builds it, the bonus scene reads it.
struct BonusLevelTransferData : Core::ITransfer {
    GameMode bonusLevelType = GameMode::BonusBig;
    std::shared_ptr<LevelTransferData> levelTransferData;
};

} // namespace Tumblix
