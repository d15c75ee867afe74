#pragma once

#include "engine/math/Color.h"
#include "game/level/Input/Aiming.h"
#include "game/runtime/Events/GlobalEvent.h"

#include <cstdint>

namespace Tumblix {

// What the developer menu's game page tells the game. The page raises these; the level, its HUD, the
// targets, the trajectory drawer, the aiming scheme and the menu screens hear them. Raised only in
// development builds. The page itself (tools/devmenu) derives this holder, so both names reach the same
// events.
class TumblixDevContent {
public:
    // Whether the level plays its win effect on victory.
    static inline bool ShouldShowWinEffect = true;
    // Every mode shown as open; lives for the process, never stored.
    static inline bool AreModesUnlocked = false;

    struct EventAddZubbos : Core::GlobalEvent<EventAddZubbos, std::int32_t> {};
    // Seconds between a level's end and its result screen.
    struct EventFinishDelayChanged : Core::GlobalEvent<EventFinishDelayChanged, float> {};
    struct EventHud : Core::GlobalEvent<EventHud, bool> {};
    struct EventAnnoncers : Core::GlobalEvent<EventAnnoncers, bool> {};
    struct EventBackgroundColorChanged : Core::GlobalEvent<EventBackgroundColorChanged, Orvo::Color> {};
    struct EventTrajectory : Core::GlobalEvent<EventTrajectory, bool> {};
    struct EventSetAimingType : Core::GlobalEvent<EventSetAimingType, Level::Aiming::Type> {};
    struct EventEnableIdleVfxTarget : Core::GlobalEvent<EventEnableIdleVfxTarget, bool> {};
    struct EventEnableVfxTarget : Core::GlobalEvent<EventEnableVfxTarget, bool> {};
    struct EventModesUnlocked : Core::GlobalEvent<EventModesUnlocked> {};
    struct EventUnlockeLevels : Core::GlobalEvent<EventUnlockeLevels> {};
    struct EventUnlockDailyReward : Core::GlobalEvent<EventUnlockDailyReward> {};
    struct EventEnableFps : Core::GlobalEvent<EventEnableFps, bool> {};
};

// The in-level debug panel's requests to play another level.
class DebugPanel {
public:
    struct EventToPrevsLevel : Core::GlobalEvent<EventToPrevsLevel> {};
    struct EventToNextLevel : Core::GlobalEvent<EventToNextLevel> {};
};

} // namespace Tumblix
