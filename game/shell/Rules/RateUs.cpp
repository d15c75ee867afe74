/*
 * Counts victories per local day and uses the count to decide whether the rating popup may appear.
 * Init subscribes Level_OnFinish, which keeps the count and its date in the preference store.
 * CanShowRateUs joins that count with the level condition and with the marks left by OnPopupShow
 * and OnRateUsClick, so callers must report both events for the popup to hold back.
 */
#include "game/shell/Rules/RateUs.h"

#include "engine/base/ProcessState.h"
#include "framework/core/Debug/CustomDebug.h"
#include "framework/core/Debug/TargetSettings.h"
#include "framework/core/Storage/CustomPrefstore.h"
#include "game/shell/Firebase/Firebase.h"
#include "game/shell/Player/Player.h"
#include "game/shell/Records/RateUsShows.h"
#include "game/shell/Time/LocalTime.h"

namespace Tumblix {

using Modules::General::CustomPrefstore;

void RateUs::Init() {
    static const Orvo::ProcessState::Registration reset = Orvo::ProcessState::OnReset([] {
        if (initialized)
            Level::LevelEvents::EventFinish::Unsubscribe(&RateUs::Level_OnFinish);
        initialized = false;
        Asset.Forget();
    });
    // Keeps a repeated Init from subscribing the handler a second time.
    if (initialized)
        return;
    initialized = true;
    Level::LevelEvents::EventFinish::Subscribe(&RateUs::Level_OnFinish);
}

void RateUs::Level_OnFinish(Level::LevelEvents::FinishType finishType) {
    if (finishType != Level::LevelEvents::FinishType::Victory)
        return;
    Orvo::DateTime today = LocalTime::Today();
    // The old date must be compared before it is overwritten below. After 7 victories yesterday,
    // today's first one sets the count to 0 and then to 1.
    if (CustomPrefstore::GetDateTime(LastLevelCompleteDateKey).Date() != today)
        CustomPrefstore::SetInt(LevelsCompletedTodayKey, 0);
    CustomPrefstore::SetInt(LevelsCompletedTodayKey, CustomPrefstore::GetInt(LevelsCompletedTodayKey) + 1);
    CustomPrefstore::SetDateTime(LastLevelCompleteDateKey, today);
}

int RateUs::LevelsCompletedToday() {
    // The stored count is cleared only by the next victory, so until then a count from another day
    // has to read as 0 here.
    if (CustomPrefstore::GetDateTime(LastLevelCompleteDateKey).Date() != LocalTime::Today())
        return 0;
    return CustomPrefstore::GetInt(LevelsCompletedTodayKey);
}

bool RateUs::CanShowRateUs() {
    // A click blocks the popup for the stored version name only, so it can return under a
    // different one; a mere showing blocks it for the rest of the local day.
    return CustomPrefstore::GetString(ClickVersionKey) != Modules::General::TargetSettings::VersionName() &&
           CustomPrefstore::GetDateTime(LastShowDateKey).Date() != LocalTime::Today() &&
           LevelsCompletedToday() >= Asset.Value().completedLevelsTodayForShow &&
           Player::CompletedLevesCount() >= Firebase::GetRemoteSettingsInt(RemoteKeys::RateUsLevelUnlock);
}

void RateUs::OnPopupShow() {
    CustomPrefstore::SetDateTime(LastShowDateKey, LocalTime::Today());
    RateUsShows::Add();
}

void RateUs::OnRateUsClick() {
    CustomPrefstore::SetString(ClickVersionKey, Modules::General::TargetSettings::VersionName());
}

int RateUs::RateUsShowCount() {
    return RateUsShows::Count();
}

void RateUs::ShowNativePopup() {
    // No native rating window on this platform: the game's own popup is used.
    Modules::General::CustomDebug::Log("[RateUs] no native rate popup on this platform");
}

std::string RateUs::StoreUrl() {
    return "https://play.google.com/store/apps/details?id=" +
           Modules::General::TargetSettings::ApplicationIdentifier();
}

} // namespace Tumblix
