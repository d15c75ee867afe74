#pragma once

#include "engine/base/Delegate.h"
#include "engine/scene/Behaviour.h"

namespace Modules::Analytics {

// Counts play time in 30-second steps on unscaled frame time (frames do not run in the background, so
// that time never counts) into a stored total, and says so every five minutes of the total. Survives
// scene changes.
class PlaytimeTimer : public Orvo::Behaviour {
public:
    static constexpr const char* PlaytimeSecondsKey = "analytics.playtime_seconds";
    static constexpr int PlaytimeToSaveSeconds = 30;
    static constexpr int EventSendIntervalSeconds = 300;

    // With the total in whole minutes.
    Orvo::MulticastDelegate<int>& OnPlaytimeShouldBeSent() { return onPlaytimeShouldBeSent; }

    void Awake() override;
    void Update() override;

private:
    float timer = 0.0f;
    Orvo::MulticastDelegate<int> onPlaytimeShouldBeSent;
};

} // namespace Modules::Analytics
