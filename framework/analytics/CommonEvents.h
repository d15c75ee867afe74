/*
 * Declares a class of static methods only, so callers need no object; the session id and the
 * counters are kept outside it. Callers give plain values, and the class turns them into an event
 * name and its parameters. The public constants set how often milestone events go out and under
 * which paths the counters are stored. SendSessionStart should come first, since the other events
 * take their session id from it.
 */
#pragma once

#include "framework/core/Abstraction/AdPlacement.h"
#include "framework/core/Abstraction/AnalyticsLoggers.h"

#include <string>
#include <vector>

namespace Modules::Analytics {

// ToString gives the text that is sent, not the number, so a new value needs a case there; without
// one it would be reported as "Complete".
enum class LevelResult { Complete = 0, Fail = 1, Exit = 2, Reload = 3, Skip = 4 };
// A value without a case in ToString is reported as "Other".
enum class UnlockType { Free, Ads, Progress, Roulette, DailyGift, Other };

const char* ToString(LevelResult result);
const char* ToString(UnlockType type);

// The events every product of the framework sends in one form: ad lifecycle, impression revenue, sessions,
// levels, unlocks, currency milestones, shown-ad counters and play time. Everything goes to the analytics
// manager (AnalyticsManager::Instance(); nothing is sent while there is none). Counters live in the
// data-state store. Main thread only.
class CommonEvents {
public:
    using EventParameters = General::Abstraction::EventParameters;

    // Soft currency events report multiples of this: a total of 2500 counts as 2 chunks and is
    // reported as 2000.
    static constexpr int SoftCurrencyChunkSize = 1000;
    // Step and upper limit for the levels after the last one of LevelsToSend; the limit itself is
    // included.
    static constexpr int LevelsStep = 10;
    static constexpr int MaxLevelToSend = 200;
    // Shown-ad events go out at 1 and then at each multiple: 5, 10, 15.
    static constexpr int AdsChunkSize = 5;
    // Paths in the data-state store. A renamed path starts again from 0, because a missing counter
    // reads as 0.
    static constexpr const char* ShownInterstitials = "analytics.shown_interstitials";
    static constexpr const char* ShownRewardedVideos = "analytics.shown_rewardedVideos";
    // Kept as a counter of its own next to the two above, not summed from them.
    static constexpr const char* ShownInterstitialsAndRewardedVideos =
        "analytics.shown_interstitials_and_rewarded_videos";
    // Each total is paired with a chunk count, the highest milestone already reached; resetting
    // one without the other would hold events back or repeat them.
    static constexpr const char* EarnedSoftCurrency = "analytics.earned_soft_currency";
    static constexpr const char* EarnedSoftCurrencyChunks = "analytics.earned_soft_currency_chunks";
    static constexpr const char* SpentSoftCurrency = "analytics.spent_soft_currency";
    static constexpr const char* SpentSoftCurrencyChunks = "analytics.spent_soft_currency_chunks";
    static constexpr const char* UnlockedSkins = "analytics.unlocked_skins";
    static constexpr const char* UnlockedMiniGames = "analytics.unlocked_mini_games";

    // In ascending order; the last entry is where the regular steps begin.
    static const std::vector<int>& LevelsToSend();
    // Empty until the first session start.
    static const std::string& SessionId();

    static void SendAdRequest(const std::string& serviceName, const std::string& adModule,
                              const std::string& adIdentifier, int adCounter);
    static void SendAdRespond(const std::string& serviceName, const std::string& adModule, int delay,
                              const std::string& responseResultType, const std::string& errorDescription,
                              const std::string& adIdentifier, int adCounter);
    static void SendAdShow(const std::string& serviceName, const std::string& adModule,
                           const std::string& responseResultType, int delay,
                           const std::string& errorDescription, const std::string& adIdentifier,
                           const std::string& placement, int adCounter);
    static void SendAdClick(const std::string& serviceName, const std::string& adModule,
                            const std::string& adIdentifier, const std::string& placement);
    static void SendAdExpire(const std::string& serviceName, const std::string& adModule, int delay,
                             const std::string& adIdentifier);
    static void SendAdAvailabilityCheck(const std::string& serviceName, const std::string& adModule,
                                        bool adAvailabilityStatus, const std::string& adPlacement,
                                        const std::string& errorDescription, int adCounter);

    // The ad_impression event is sent only for a revenue from 0 to 1; the raw impression event has
    // no such limit.
    static void SendImpressionData(const std::string& serviceName, const std::string& impressionJsonData,
                                   const std::string& adIdentifier, float revenue);
    // Modules other than rewarded video and interstitial are neither counted nor sent.
    static void SendAdShowOptimizationEvent(General::Abstraction::AdModule adModule);

    // Replaces the session id on each call, then sends the new one.
    static void SendSessionStart();
    static void SendSessionFinish(int sessionLengthInSeconds);
    // A key of `optionalParameters` that is already among the event's own is ArgumentException; nothing is
    // sent.
    static void SendLevelStart(int levelNumber, const std::string& levelId = {},
                               const EventParameters& optionalParameters = {});
    static void SendLevelFinish(int levelNumber, int levelTimeInSeconds, LevelResult levelResult,
                                const std::string& levelId = {},
                                const EventParameters& optionalParameters = {});
    // Does nothing for a level outside the schedule set by LevelsToSend, LevelsStep and
    // MaxLevelToSend.
    static void SendMatchesCount(int levelNumber);
    static void SendSubLevelStart(int levelNumber, int subLevelNumber, const std::string& levelId = {});
    static void SendSubLevelFinish(int levelNumber, int subLevelNumber, int matchTimeInSeconds,
                                   LevelResult matchResult, const std::string& levelId = {});
    static void SendUnlockContent(int levelNumber, UnlockType unlockType, const std::string& contentCategory,
                                  const std::string& contentName);
    // Sends at most one event per call, even when amount crosses several chunks.
    static void SendEarnedSoftCurrency(int amount);
    static void SendSpentSoftCurrency(int amount);
    static void SendSkinUnlocking();
    static void SendMiniGameUnlock();
    static void SendPlaytime(int minutes);

private:
    static void Send(const std::string& eventName, const EventParameters& parameters);
    // totalKey and chunksKey must be the two paths of the same currency direction, earned or
    // spent.
    static void SendSoftCurrency(int amount, const char* totalKey, const char* chunksKey,
                                 const char* eventName);
};

} // namespace Modules::Analytics
