#pragma once

#include "game/level/Levels/LevelEvents.h"
#include "game/runtime/Events/GlobalEvent.h"

namespace Tumblix {

// Finished levels, won or lost, with an event for each new count. Starts itself when the application loads.
class MatchCounter {
public:
    static constexpr const char* MatchesKey = "matches";

    struct EventChangeValue : Core::GlobalEvent<EventChangeValue, int> {};

    static void Init();
    static int Value();

private:
    static void OnLevelFinish(Level::LevelEvents::FinishType finishType);
    static inline bool initialized = false;
};

} // namespace Tumblix
