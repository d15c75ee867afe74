/*
 * Routes what the menu screens need from their scene through one shared set of hooks, with a
 * fallback for each hook used here that is unset. An unset popup hook does nothing, and an unset
 * video hook reports NoAds. When a video is shown behind the waiting overlay, its result closes
 * the overlay, and the overlay's completion passes that result on to the caller.
 */
#include "game/shell/Screens/MenuScreens.h"

#include "engine/platform/NetworkAvailability.h"
#include "game/level/Dev/TumblixDevContent.h"
#include "game/shell/Analytics/GameAnalytics.h"
#include "game/shell/Screens/DailyRewardScreens.h"
#include "game/shell/Screens/LuckySpinScreen.h"
#include "game/shell/Screens/UiMainMenu.h"
#include "game/shell/Screens/UiSettings.h"
#include "game/shell/Ui/UiWaiting.h"

#include <any>

namespace Tumblix {

MenuScreenHooks& MenuScreenHooks::Current() {
    static MenuScreenHooks hooks;
    return hooks;
}

void MenuScreenHooks::ShowInfo(const std::string& infoType) {
    if (Current().showInfo)
        Current().showInfo(infoType);
}

bool MenuScreenHooks::AreModesUnlocked() {
    return TumblixDevContent::AreModesUnlocked ||
           (Current().areModesUnlocked && Current().areModesUnlocked());
}

bool MenuScreenHooks::RefuseWithoutInternet() {
    if (Orvo::NetworkAvailability::Current() != Orvo::NetworkReachability::NotReachable)
        return false;
    ShowInfo("NoInternet");
    return true;
}

void MenuScreenHooks::ShowRewardedVideo(const std::string& placement,
                                        std::function<void(CustomAdvertisingManager::VideoResult)> onResult) {
    using Result = CustomAdvertisingManager::VideoResult;
    auto onClick = [placement] { GameAnalytics::SendVideoClick(placement); };
    Ui::UiWaiting* waiting = Ui::UiWaiting::Protoform.Instance();
    if (!waiting) {
        if (Current().showVideo)
            Current().showVideo(std::move(onResult), onClick);
        else
            onResult(Result::NoAds);
        return;
    }
    // The result arrives as std::any. The pointer form of any_cast gives null for an empty or
    // differently typed value, which is then reported as NoAds instead of throwing.
    waiting->Show([onResult](std::any r) {
        const Result* result = std::any_cast<Result>(&r);
        onResult(result ? *result : Result::NoAds);
    });
    // The video can finish well after this call returns, so the lambda holds a Ref and looks the
    // overlay up again.
    Orvo::Ref<Ui::UiWaiting> overlay(waiting);
    auto hide = [overlay](Result r) {
        if (Ui::UiWaiting* w = overlay.Get())
            w->Hide(r);
    };
    if (Current().showVideo)
        Current().showVideo(hide, onClick);
    else
        hide(Result::NoAds);
}

} // namespace Tumblix
