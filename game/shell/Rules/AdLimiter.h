#pragma once

#include "engine/base/DateTime.h"
#include "game/level/Levels/GameMode.h"
#include "game/shell/Advertising/CustomAdvertisingManager.h"

namespace Tumblix {

// Whether an interstitial may follow a level: enough progress, and either the cooldown after the last
// full-screen advert has run out or enough levels have started since. Memory only; main thread only.
class AdLimiter {
public:
    static constexpr int CompletedLevelsInModeToShowInterstitial = 4;

    static bool IsInterstitialAvailable(GameMode playedMode);

    static bool IsEnabled() { return isEnabled; }
    static void SetIsEnabled(bool value) { isEnabled = value; }

    // The remote settings, read at every use.
    static int MatchesBetweenInterstitials();
    static int MinLevelForInterstitial();
    static int InterstitialCooldown();
    static int InterstitialDelayAfterVideo();

    // Starts listening to level starts and advert hides; the first check does it too.
    static void EnsureListening();

private:
    static void Level_OnLoaded(GameMode mode, int index);
    static void OnAdHide(CustomAdvertisingManager::AdType type);

    static inline bool isEnabled = true;
    static inline bool listening = false;
    static inline int countMatchesWithoutInterstitial = 0;
    static inline Orvo::DateTime timeShowNextInterstitial = Orvo::DateTime::MinValue();
};

} // namespace Tumblix
