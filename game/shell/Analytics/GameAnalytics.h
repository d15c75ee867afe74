/*
 * Gathers typed calls from the game and hands them on as analytics, with no object to create
 * because every member is static. Callers describe an event with the scoped enums below, a
 * GameMode and plain numbers; the ToText overloads and MatchType turn the enums into text. The
 * constants hold the keys and the milestone numbers that the senders share. MatchCounter and
 * Sessions store their own counts first and then pass the new value to the user property setters
 * here.
 */
#pragma once

#include "game/level/Levels/GameMode.h"
#include "game/shell/Advertising/CustomAdvertisingManager.h"
#include "game/shell/Firebase/Firebase.h"
#include "game/shell/Records/Reward.h"

#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

namespace Tumblix {

// The game's own analytics: events through the Firebase facade, running totals kept in stored settings and
// mirrored as user properties, and the match milestones through the framework's analytics manager.
class GameAnalytics {
public:
    // The numbers are explicit and leave out 5 and 7, so a cast from a number can give a value
    // without an enumerator. An entry added after Level without a number of its own would become
    // 5.
    enum class GemsEarningSource : std::int32_t {
        DevMenu = 0,
        LuckySpin = 1,
        DailyReward = 2,
        BonusLevel = 3,
        Level = 4,
        DailyGemsGift = 6,
        StartingGift = 8,
    };
    enum class SpentGemsTarget : std::int32_t { DevMenu = 0, Skin = 1, SuperZubbo = 2 };
    // The value 2 is skipped, so Free is 3 and these values can't serve as positions in a packed
    // table.
    enum class ItemGetType : std::int32_t { Gems = 0, DailyReward = 1, Free = 3 };
    enum class CustomizationContentType : std::int32_t { None = 0, Skin = 1 };
    // How the rate-us popup closed (the popup's own result numbers).
    enum class RateUsResult : std::int32_t { Close = 0, Rate = 1 };

    // The text of a key is what identifies a stored value, so renaming one makes an existing
    // install start again from nothing. The two spelling styles are part of the keys.
    static constexpr const char* EarnedGemsKey = "EarnedGems";
    static constexpr const char* SpentGemsKey = "SpentGems";
    static constexpr const char* VideoImpressionsKey = "video_impressions_count";
    static constexpr const char* InterstitialWatchKey = "interstitial_watch_count";

    // Dense at the start, then every tenth match from 10 to 200: 7 and 10 are listed, 8 and 210
    // are not. The size is part of the type, so it changes with the list; a size larger than the
    // list would fill the end with zeros.
    static constexpr std::array<int, 23> MatchesCountEventNumbers = {
        1, 3, 7, 10, 20, 30, 40, 50, 60, 70, 80, 90, 100, 110, 120, 130, 140, 150, 160, 170, 180, 190, 200};

    // The argument's enum type picks the overload. Scoped enums don't convert from int, so a bare
    // number doesn't compile.
    static std::string ToText(GemsEarningSource source);
    static std::string ToText(SpentGemsTarget target);
    static std::string ToText(ItemGetType type);
    static std::string ToText(CustomizationContentType type);
    static std::string ToText(Reward::Type type);
    // The mode's value name in lower case.
    static std::string MatchType(GameMode mode);
    // Play time in minutes, rounded to 2 decimals with ties to even.
    static float TotalGameMinutes();

    // Once, from the start routine.
    static void Initialize();

    static void SendVideoEvents(CustomAdvertisingManager::VideoResult result, std::string_view placement,
                                std::string_view reward);
    static void SendVideoClick(std::string_view placement);
    static void SendInterstitialEvents(CustomAdvertisingManager::InterstitialResult result,
                                       std::string_view placement);
    static void SendInterstitialClick(std::string_view placement);
    static void VibrationButtonClick(bool isOn);
    static void SoundButtonClick(bool isOn);
    static void MusicButtonClick(bool isOn);
    static void NotificationsButtonClick(bool isOn);
    static void SendCalendarRewardClaimEvent(int weekIndex, int dayIndex, Reward::Type rewardType, bool isX2);
    static void SendCalendarShowEvent();
    static void SendCalendarSkipEvent();
    static void SendCustomizationShowEvent();
    static void SendCustomizationSelectEvent(std::string_view skin);
    static void SendCustomizationSkipEvent();
    static void SendMatchStartEvent(GameMode mode, int levelIndex, int totalBullets);
    // bulletTotal and bulletFired are neighbouring ints, and the compiler accepts them swapped;
    // the total comes first.
    static void SendMatchFinishEvent(GameMode mode, int levelIndex, bool isWon, int bulletTotal,
                                     int bulletFired, float winTime, int receivedStarsCount,
                                     bool wasSuperZubboUsed, int earnedGemsCount);
    static void SendSuperZubboEvent(GameMode mode, int levelIndex, int triesCount, int skipPrice,
                                    bool wasUsed);
    static void SendReplayClick(GameMode mode, int levelIndex);
    static void SendUnlockContentEvent(CustomizationContentType contentType, std::string_view contentName,
                                       ItemGetType getType);
    // spinsTodayCount comes before spinsCount, and both are ints, so only the order tells them
    // apart.
    static void SendLuckySpinEvent(GameMode mode, int levelIndex, int maxSpinsAvailable,
                                   std::string_view placement, int spinsTodayCount, int spinsCount,
                                   std::string_view reward);
    static void SendRateUsEvent(RateUsResult result, GameMode mode, int levelIndex);
    static void SendGemsEarnedEvent(GameMode mode, int levelIndex, int earnedGemsCount,
                                    GemsEarningSource earningType);
    static void SendGemsSpentEvent(int spentGemsCount, SpentGemsTarget target);

    static void SetSessionsUserProperty(int count);
    // MatchCounter calls this after each finished level, with the count it has just stored.
    static void SetMatchesUserProperty(int count);
    // Takes no value, unlike the two setters above, so callers have nothing to compute.
    static void SetTotalMinutesUserProperty();

    // The milestone of a finished-match count, when it is one: "matchcount" and the number, to every back end
    // through the framework's analytics manager.
    static void SendMatchesCountEvent(int value);

private:
    static void SendSettingsSwitch(std::string_view settings, bool isOn);
    // The two strings are taken by value, so a temporary can be handed over without a copy.
    static void SendDailyGift(std::string_view action, std::string dayNumberClaim, std::string rewardType);
    static void SendCustomization(std::string_view action, std::string contentName,
                                  std::string contentCategory);
    static void AddTotal(const char* key, int amount);
    static void OnApplicationPause();
    // Being inline, this is one flag shared by all the sources that include the header.
    static inline bool initialized = false;
};

} // namespace Tumblix
