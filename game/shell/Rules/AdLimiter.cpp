/*
 * Decides whether an interstitial may be shown, from player progress, a deadline and a count of
 * loaded levels. Level loads raise the count, and hidden adverts move the deadline, through
 * handlers that work only after EnsureListening has subscribed them. Levels loaded before that
 * call are therefore not counted.
 */
#include "game/shell/Rules/AdLimiter.h"

#include "engine/base/ProcessState.h"
#include "game/level/Levels/LevelEvents.h"
#include "game/shell/Firebase/Firebase.h"
#include "game/shell/Player/Player.h"
#include "game/shell/Time/LocalTime.h"

namespace Tumblix {

int AdLimiter::MatchesBetweenInterstitials() {
    return Firebase::GetRemoteSettingsInt(RemoteKeys::MatchesBetweenInterstitials);
}
int AdLimiter::MinLevelForInterstitial() {
    return Firebase::GetRemoteSettingsInt(RemoteKeys::MinLevelForInterstitial);
}
int AdLimiter::InterstitialCooldown() {
    return Firebase::GetRemoteSettingsInt(RemoteKeys::InterstitialCooldown);
}
int AdLimiter::InterstitialDelayAfterVideo() {
    return Firebase::GetRemoteSettingsInt(RemoteKeys::InterstitialDelayAfterVideo);
}

void AdLimiter::EnsureListening() {
    // The static registers the reset once per process. The reset drops the subscriptions and
    // clears the flag, so the next call subscribes afresh.
    static const Orvo::ProcessState::Registration reset = Orvo::ProcessState::OnReset([] {
        if (listening) {
            Level::LevelEvents::EventLoaded::Unsubscribe(&AdLimiter::Level_OnLoaded);
            CustomAdvertisingManager::EventAdHide::Unsubscribe(&AdLimiter::OnAdHide);
        }
        listening = false;
        isEnabled = true;
        countMatchesWithoutInterstitial = 0;
        timeShowNextInterstitial = Orvo::DateTime::MinValue();
    });
    // Without this check a second call would subscribe the handlers again and count each level
    // twice.
    if (listening)
        return;
    listening = true;
    Level::LevelEvents::EventLoaded::Subscribe(&AdLimiter::Level_OnLoaded);
    CustomAdvertisingManager::EventAdHide::Subscribe(&AdLimiter::OnAdHide);
}

bool AdLimiter::IsInterstitialAvailable(GameMode playedMode) {
    EnsureListening();
    if (!isEnabled)
        return false;
    if (Player::CompletedLevesCount() < MinLevelForInterstitial())
        return false;
    // Refuses only when both conditions fail. With a setting of 3, the third level loaded since
    // the last interstitial is enough even if the cooldown still runs.
    if (!(LocalTime::Now() > timeShowNextInterstitial) &&
        countMatchesWithoutInterstitial < MatchesBetweenInterstitials())
        return false;
    return Player::GetLastLevelIndex(playedMode) > CompletedLevelsInModeToShowInterstitial - 1;
}

void AdLimiter::Level_OnLoaded(GameMode, int) {
    ++countMatchesWithoutInterstitial;
}

void AdLimiter::OnAdHide(CustomAdvertisingManager::AdType type) {
    switch (type) {
    case CustomAdvertisingManager::AdType::Interstitial:
        countMatchesWithoutInterstitial = 0;
        timeShowNextInterstitial = LocalTime::Now().AddSeconds(InterstitialCooldown());
        break;
    // A video postpones the next interstitial but keeps the level count, so enough loaded levels
    // can still allow one earlier.
    case CustomAdvertisingManager::AdType::Video:
        timeShowNextInterstitial = LocalTime::Now().AddSeconds(InterstitialDelayAfterVideo());
        break;
    case CustomAdvertisingManager::AdType::Banner:
        break;
    }
}

} // namespace Tumblix
