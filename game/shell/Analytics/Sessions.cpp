#include "game/shell/Analytics/Sessions.h"

#include "engine/base/ProcessState.h"
#include "framework/core/Storage/CustomPrefstore.h"
#include "game/runtime/Scheduler/Scheduler.h"
#include "game/shell/Analytics/GameAnalytics.h"
#include "game/shell/Time/LocalTime.h"

namespace Tumblix {

using Modules::General::CustomPrefstore;

void Sessions::Init() {
    static const Orvo::ProcessState::Registration reset = Orvo::ProcessState::OnReset([] {
        if (initialized) {
            Core::Scheduler::EventApplicationPause.Remove(&Sessions::OnApplicationPause);
            Core::Scheduler::EventApplicationResume.Remove(&Sessions::OnApplicationResume);
        }
        initialized = false;
        calculationStartTime = 0;
    });
    int count = CustomPrefstore::GetInt(SessionsCountKey) + 1;
    CustomPrefstore::SetInt(SessionsCountKey, count);
    GameAnalytics::SetSessionsUserProperty(count);
    if (!initialized) {
        initialized = true;
        Core::Scheduler::EventApplicationPause.Add(&Sessions::OnApplicationPause);
        Core::Scheduler::EventApplicationResume.Add(&Sessions::OnApplicationResume);
    }
    calculationStartTime = LocalTime::Now().Ticks();
}

int Sessions::Current() {
    return CustomPrefstore::GetInt(SessionsCountKey);
}

float Sessions::Time() {
    int64_t start = calculationStartTime.load();
    // Before Init and between a pause and the resume there is no running stretch.
    double running = start == 0 ? 0.0 : (LocalTime::Now() - Orvo::DateTime(start)).TotalSeconds();
    return CustomPrefstore::GetFloat(TimeInGameKey, 0.0f) + static_cast<float>(running);
}

void Sessions::OnApplicationPause() {
    // The running stretch is banked and ended here: time in the background is no play time, and a second
    // pause report before the resume counts nothing twice.
    float total = Time();
    calculationStartTime = 0;
    CustomPrefstore::SetFloat(TimeInGameKey, total, true);
}

void Sessions::OnApplicationResume() {
    calculationStartTime = LocalTime::Now().Ticks();
}

} // namespace Tumblix
