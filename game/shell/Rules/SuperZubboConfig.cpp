/*
 * Reads the booster's price and daily video limit from remote settings, its look from the settings
 * asset, and its tutorial flag and video count from the preference store. The stored count means
 * something only together with the stored date: TodayCount treats an older day's count as zero,
 * and GetForVideo writes that reset before adding one.
 */
#include "game/shell/Rules/SuperZubboConfig.h"

#include "framework/core/Storage/CustomPrefstore.h"
#include "game/shell/Firebase/Firebase.h"
#include "game/shell/Skins/Skins.h"
#include "game/shell/Time/LocalTime.h"

namespace Tumblix {

using Modules::General::CustomPrefstore;

int SuperZubboConfig::Price() {
    return Firebase::GetRemoteSettingsInt(RemoteKeys::SuperZubboCost);
}

SkinConfig* SuperZubboConfig::Skin() {
    return Skins::InstantiateConfig(Asset.Value().skin);
}

bool SuperZubboConfig::WasSuperZubboTutorialCompleted() {
    return CustomPrefstore::GetBool(TutorialCompletedKey, false);
}

void SuperZubboConfig::SetWasSuperZubboTutorialCompleted(bool value) {
    CustomPrefstore::SetBool(TutorialCompletedKey, value);
}

int SuperZubboConfig::TodayCount() {
    Orvo::DateTime last = CustomPrefstore::GetDateTime(LastSuperZubboUseDateKey);
    if (last.Date() < LocalTime::Today())
        return 0;
    return CustomPrefstore::GetInt(SuperZubbosTodayKey);
}

bool SuperZubboConfig::IsVideoAvailable() {
    return TodayCount() < Firebase::GetRemoteSettingsInt(RemoteKeys::SuperZubboDailyVideoCount);
}

void SuperZubboConfig::GetForVideo() {
    Orvo::DateTime today = LocalTime::Today();
    // With 3 stored from yesterday, the count goes to 0 and the date to today first, so this use
    // leaves 1, not 4.
    if (CustomPrefstore::GetDateTime(LastSuperZubboUseDateKey).Date() < today) {
        CustomPrefstore::SetInt(SuperZubbosTodayKey, 0);
        CustomPrefstore::SetDateTime(LastSuperZubboUseDateKey, today);
    }
    CustomPrefstore::SetInt(SuperZubbosTodayKey, CustomPrefstore::GetInt(SuperZubbosTodayKey) + 1);
}

} // namespace Tumblix
