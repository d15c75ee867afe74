#pragma once

#include "engine/math/Color.h"
#include "game/level/Input/Aiming.h"
#include "game/runtime/Events/GlobalEvent.h"

#include <cstdint>

namespace Tumblix {

// What the developer menu's game page tells level play. The page raises these; the level, its HUD, the
// targets, the trajectory drawer and the aiming scheme hear them. Raised only in development builds.
class TumblixDevContent {
public:
    // Whether the level plays its win effect on victory.
    static inline bool ShouldShowWinEffect = true;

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
};

// The in-level debug panel's requests to play another level.
class DebugPanel {
public:
    struct EventToPrevsLevel : Core::GlobalEvent<EventToPrevsLevel> {};
    struct EventToNextLevel : Core::GlobalEvent<EventToNextLevel> {};
};

} // namespace Tumblix
