/*
 * Checks when an interstitial may be shown, given the player's progress, the time since the last
 * ad and the levels started since. Limits are supplied as remote strings, while level starts and
 * ad hides reach the limiter as global events. Both event helpers deliver what they raised before
 * they return, which keeps starts and hides in the order a test names them.
 */
#include "game/shell/Rules/AdLimiter.h"

#include "game/level/Levels/LevelEvents.h"
#include "tests/game/shell/Advertising/AdvertisingFakes.h"
#include "tests/support/ProcessReset.h"

namespace {

using Tumblix::AdLimiter;
using Tumblix::CustomAdvertisingManager;
using Tumblix::GameMode;
using Tumblix::Player;
using Tumblix::RemoteKeys;
using AdType = CustomAdvertisingManager::AdType;

struct AdLimiterTest : Tumblix::Testing::ShellFixture {
    AdLimiterTest() {
        // With these limits an interstitial needs 3 level starts or more than 60 seconds since the
        // last one, and a video holds it back for 30 seconds.
        firebase->remote[RemoteKeys::MatchesBetweenInterstitials] = "3";
        firebase->remote[RemoteKeys::MinLevelForInterstitial] = "2";
        firebase->remote[RemoteKeys::InterstitialCooldown] = "60";
        firebase->remote[RemoteKeys::InterstitialDelayAfterVideo] = "30";
        AdLimiter::EnsureListening();
    }

    void StartLevels(int count) {
        for (int i = 0; i < count; ++i)
            Tumblix::Level::LevelEvents::EventLoaded::Register(GameMode::Classic, i);
        Deliver();
    }
    void Hide(AdType type) {
        CustomAdvertisingManager::EventAdHide::Register(type);
        Deliver();
    }
};

struct Case {
    const char* name;
    bool enabled;
    int wonInMode;    // Classic levels with stars
    int wonElsewhere; // MultiCannon levels with stars
    int minLevel;
    int startsBefore; // level starts before the hide
    std::optional<AdType> hide;
    int startsAfter;     // level starts after the hide
    double secondsAfter; // time passed after the hide
    bool expected;
};

TEST_F(AdLimiterTest, InterstitialAvailabilityFollowsProgressCooldownAndLevelCount) {
    using enum AdType;
    // Five starts before an interstitial hide do not help the two after it, so that hide sets the
    // count back to zero. Three starts before a video hide still suffice 5 seconds later, so a
    // video leaves the count alone.
    const Case cases[] = {
        {"first check: only progress decides", true, 4, 0, 2, 0, {}, 0, 0, true},
        {"switched off", false, 4, 0, 2, 0, {}, 0, 0, false},
        {"three of the played mode, whatever else", true, 3, 8, 2, 5, {}, 0, 0, false},
        {"total progress below the minimum", true, 4, 0, 5, 0, {}, 0, 0, false},
        {"within the cooldown, too few starts", true, 4, 0, 2, 5, Interstitial, 2, 10, false},
        {"within the cooldown, enough starts", true, 4, 0, 2, 0, Interstitial, 3, 10, true},
        {"cooldown ends only strictly after", true, 4, 0, 2, 0, Interstitial, 0, 60, false},
        {"cooldown run out", true, 4, 0, 2, 0, Interstitial, 0, 61, true},
        {"a video pushes back, keeps the count", true, 4, 0, 2, 3, Video, 0, 5, true},
        {"a video pushes back the next one", true, 4, 0, 2, 1, Video, 1, 29, false},
        {"after a video's delay", true, 4, 0, 2, 0, Video, 0, 31, true},
        {"a banner hide changes nothing", true, 4, 0, 2, 0, Banner, 0, 0, true},
    };
    const Orvo::DateTime start = now;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Store, rules and clock go back first, so that no row inherits a hide or a level count
        // from the row before. The limiter has to be listening again before the first event is
        // raised.
        Orvo::Prefs::DeleteAll();
        ResetRules();
        AdLimiter::EnsureListening();
        SetNow(start);
        for (int i = 0; i < c.wonInMode; ++i)
            Player::CompleteLevel(GameMode::Classic, i, 1);
        for (int i = 0; i < c.wonElsewhere; ++i)
            Player::CompleteLevel(GameMode::MultiCannon, i, 2);
        firebase->remote[RemoteKeys::MinLevelForInterstitial] = std::to_string(c.minLevel);
        AdLimiter::SetIsEnabled(c.enabled);
        StartLevels(c.startsBefore);
        if (c.hide)
            Hide(*c.hide);
        StartLevels(c.startsAfter);
        // The clock has stood at start until here, so secondsAfter is measured from the hide
        // itself: 60 is still inside a cooldown of 60, 61 is outside.
        SetNow(start.AddSeconds(c.secondsAfter));
        EXPECT_EQ(AdLimiter::IsInterstitialAvailable(GameMode::Classic), c.expected);
    }
}

TEST_F(AdLimiterTest, RemoteValuesAreReadAtEveryUse) {
    for (int i = 0; i < 4; ++i)
        Player::CompleteLevel(GameMode::Classic, i, 3);
    Hide(AdType::Interstitial);
    // Two starts with no time passed miss the limit of 3, then meet the limit of 2 without another
    // event.
    StartLevels(2);
    EXPECT_FALSE(AdLimiter::IsInterstitialAvailable(GameMode::Classic));
    firebase->remote[RemoteKeys::MatchesBetweenInterstitials] = "2";
    EXPECT_TRUE(AdLimiter::IsInterstitialAvailable(GameMode::Classic));
}

} // namespace
