#pragma once

#include "engine/json/Json.h"
#include "game/level/Levels/LevelEvents.h"
#include "game/shell/Config/ResourceAsset.h"
#include "game/shell/Records/RateUsShows.h"

#include <string>

namespace Tumblix {

// When the game may ask for a rating: not for a version already rated, at most once per calendar day, only
// after enough levels won today and completed in total (settings asset "RateUs").
struct RateUs {
    static constexpr const char* ClickVersionKey = "RateUsClickVersion";
    static constexpr const char* LastShowDateKey = "LastRateUsShowDate";
    static constexpr const char* ShowCountKey = RateUsShows::Key;
    static constexpr const char* LastLevelCompleteDateKey = "LastLevelCompleteDate";
    static constexpr const char* LevelsCompletedTodayKey = "LevelsCompletedToday";

    int completedLevelsTodayForShow = 0;

    static inline ResourceAsset<RateUs> Asset{"RateUs"};

    // Once the first scene is loaded: counts won levels.
    static void Init();
    static void Level_OnFinish(Level::LevelEvents::FinishType finishType);
    static bool CanShowRateUs();
    static void OnPopupShow();
    static void OnRateUsClick();
    static int RateUsShowCount();
    static int LevelsCompletedToday();
    static bool IsNativePopupAvailable() { return false; }
    static void ShowNativePopup();
    static std::string StoreUrl();

    ORVO_JSON_FIELDS(RateUs, completedLevelsTodayForShow)

private:
    static inline bool initialized = false;
};

} // namespace Tumblix
