#pragma once

#include "engine/scene/Behaviour.h"
#include "game/level/Levels/GameMode.h"
#include "game/runtime/Events/GlobalEvent.h"

namespace Tumblix::Level {

// The level in play. Only its events are declared so far: the meta-game counts finished levels by them.
class Level : public Orvo::Behaviour {
public:
    enum class FinishType : std::int32_t { Victory = 0, RunOutOfProjectiles = 1 };

    struct EventFinish : Core::GlobalEvent<EventFinish, FinishType> {};
    // A level started playing: its mode and index.
    struct EventLoaded : Core::GlobalEvent<EventLoaded, GameMode, int> {};
};

} // namespace Tumblix::Level
