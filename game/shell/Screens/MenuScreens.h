#pragma once

#include "game/level/Levels/GameMode.h"
#include "game/shell/Advertising/CustomAdvertisingManager.h"
#include "game/shell/ScreenRoute.h"

#include <cstdint>
#include <functional>
#include <string>

namespace Tumblix {

// What the menu screens ask of the scene that holds them: the information popup and the advertising consent
// window live elsewhere, so the scene sets these when it starts. Unset, the screens go on without them.
struct MenuScreenHooks {
    // "NoInternet", "NoAds".
    std::function<void(const std::string& infoType)> showInfo;
    std::function<bool()> isCmpAvailableForUser;
    std::function<void(std::function<void(bool)> onComplete)> showCmpWindowFromSettings;
    // The developer page's switch that opens every mode.
    std::function<bool()> areModesUnlocked;
    // A rewarded video: its result, and onClick when the player taps the advert. Unset: no adverts.
    std::function<void(std::function<void(CustomAdvertisingManager::VideoResult)> onResult,
                       std::function<void()> onClick)>
        showVideo;
    // The gems reward popup: its count and title, and the callback when the player claims them. Unset:
    // claimed at once.
    std::function<void(int count, const std::string& title, std::function<void()> onClaimed)> showGemsReward;

    static MenuScreenHooks& Current();
    static void ShowInfo(const std::string& infoType);
    static bool AreModesUnlocked();
    // No network: the information popup is shown and the caller stays where it is.
    static bool RefuseWithoutInternet();
    // A rewarded video behind the waiting overlay; `onResult` runs once the overlay has gone.
    static void ShowRewardedVideo(const std::string& placement,
                                  std::function<void(CustomAdvertisingManager::VideoResult)> onResult);
};

} // namespace Tumblix
