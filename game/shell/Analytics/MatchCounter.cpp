/*
 * Keeps the finished-level count in stored preferences: Init subscribes the finish handler once,
 * and each finish reads the count, adds one, stores it and announces it.
 */
#include "game/shell/Analytics/MatchCounter.h"

#include "engine/base/ProcessState.h"
#include "framework/core/Storage/CustomPrefstore.h"
#include "game/shell/Analytics/GameAnalytics.h"

namespace Tumblix {

using Modules::General::CustomPrefstore;

void MatchCounter::Init() {
    static const Orvo::ProcessState::Registration reset = Orvo::ProcessState::OnReset([] {
        if (initialized)
            Level::LevelEvents::EventFinish::Unsubscribe(&MatchCounter::OnLevelFinish);
        initialized = false;
    });
    if (initialized)
        return;
    initialized = true;
    Level::LevelEvents::EventFinish::Subscribe(&MatchCounter::OnLevelFinish);
}

int MatchCounter::Value() {
    return CustomPrefstore::GetInt(MatchesKey);
}

void MatchCounter::OnLevelFinish(Level::LevelEvents::FinishType) {
    int count = Value() + 1;
    // Stored before the event goes out, so a listener that calls Value() reads the same count it
    // was given.
    CustomPrefstore::SetInt(MatchesKey, count);
    EventChangeValue::Register(count);
    GameAnalytics::SetMatchesUserProperty(count);
}

} // namespace Tumblix
