#include "framework/analytics/PlaytimeTimer.h"

#include "engine/scene/Engine.h"
#include "engine/scene/SceneObject.h"
#include "engine/time/Time.h"
#include "framework/core/Storage/CustomPrefstore.h"

namespace Modules::Analytics {

void PlaytimeTimer::Awake() {
    sceneObject().engine().DontDestroyOnLoad(sceneObject());
}

void PlaytimeTimer::Update() {
    timer += Orvo::Time::unscaledDeltaTime();
    if (timer < PlaytimeToSaveSeconds)
        return;
    const int seconds = General::CustomPrefstore::GetInt(PlaytimeSecondsKey) + PlaytimeToSaveSeconds;
    General::CustomPrefstore::SetInt(PlaytimeSecondsKey, seconds);
    timer = 0.0f; // what went past the step is dropped
    if (seconds % EventSendIntervalSeconds == 0)
        onPlaytimeShouldBeSent(seconds / 60);
}

} // namespace Modules::Analytics
