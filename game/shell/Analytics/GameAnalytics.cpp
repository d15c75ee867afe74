/*
 * Turns moments of play into named events with parameters and logs them to Firebase; the
 * match-count milestones go through the analytics manager instead. Initialize hooks the pause and
 * match-counter events and logs the session, but no Send method checks that it has run. Small
 * helpers add the session number, match number and minutes, read at the moment of sending, and the
 * ToText overloads give enum values their fixed report names. AddTotal keeps running sums in
 * CustomPrefstore and mirrors each new sum as a Firebase user property.
 */
#include "game/shell/Analytics/GameAnalytics.h"

#include "engine/base/Format.h"
#include "engine/base/ProcessState.h"
#include "engine/platform/NetworkAvailability.h"
#include "framework/analytics/AnalyticsManager.h"
#include "framework/core/Debug/CustomDebug.h"
#include "framework/core/Storage/CustomPrefstore.h"
#include "game/runtime/Scheduler/Scheduler.h"
#include "game/shell/Analytics/Days.h"
#include "game/shell/Analytics/MatchCounter.h"
#include "game/shell/Analytics/Sessions.h"
#include "game/shell/Config/GameModeExtension.h"
#include "game/shell/Records/RateUsShows.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <limits>

namespace Tumblix {

using Modules::General::CustomPrefstore;

namespace {

// A named function rather than a lambda, so that Initialize and its reset callback can pass the
// same pointer to Subscribe and Unsubscribe.
void OnMatchCounterChange(int value) {
    GameAnalytics::SendMatchesCountEvent(value);
}

std::string OnOff(bool isOn) {
    return isOn ? "on" : "off";
}

AnalyticsValue SessionNumber() {
    return Sessions::Current();
}
AnalyticsValue MatchNumber() {
    return MatchCounter::Value();
}
AnalyticsValue Minutes() {
    return GameAnalytics::TotalGameMinutes();
}
// Level indices count from 0 in the code and from 1 in the reports, so index 0 is sent as 1.
AnalyticsValue Lvl(int levelIndex) {
    return levelIndex + 1;
}
// Copies the characters into a string of its own, so the parameter does not depend on how long the
// caller's buffer lives.
AnalyticsValue Text(std::string_view text) {
    return std::string(text);
}

} // namespace

// The returned texts are the values that reports group by, so changing one splits the data into
// old and new names.
std::string GameAnalytics::ToText(GemsEarningSource source) {
    switch (source) {
    case GemsEarningSource::DevMenu:
        return "DEV";
    case GemsEarningSource::LuckySpin:
        return "lucky_spin";
    case GemsEarningSource::DailyReward:
        return "daily";
    case GemsEarningSource::BonusLevel:
        return "bonus_lvl";
    case GemsEarningSource::Level:
        return "lvl";
    case GemsEarningSource::DailyGemsGift:
        return "sub_reward";
    case GemsEarningSource::StartingGift:
        return "start";
    }
    // Reached when the value matches no case above; its number is sent instead, so the event still
    // goes out with something to trace.
    return std::to_string(static_cast<int>(source));
}

std::string GameAnalytics::ToText(SpentGemsTarget target) {
    switch (target) {
    case SpentGemsTarget::DevMenu:
        return "DEV";
    case SpentGemsTarget::Skin:
        return "skin";
    case SpentGemsTarget::SuperZubbo:
        return "super_zubbo";
    }
    return std::to_string(static_cast<int>(target));
}

std::string GameAnalytics::ToText(ItemGetType type) {
    switch (type) {
    case ItemGetType::Gems:
        return "gems";
    case ItemGetType::DailyReward:
        return "daily_reward";
    case ItemGetType::Free:
        return "free";
    }
    // As in the other switches, a value without a case is sent as its number, so a new enumerator
    // needs a case to get a readable name.
    return std::to_string(static_cast<int>(type));
}

// Content other than a skin gets an empty category, not a number as in the switch-based overloads.
std::string GameAnalytics::ToText(CustomizationContentType type) {
    return type == CustomizationContentType::Skin ? "skin" : "";
}

// Two-way choice: whatever is not a skin is reported as gems, so a further reward type would need
// its own branch here.
std::string GameAnalytics::ToText(Reward::Type type) {
    return type == Reward::Type::Skin ? "skin" : "gems";
}

// The mode's name in lower case, so renaming a mode in GameModeExtension also changes the
// match_type value in the reports.
std::string GameAnalytics::MatchType(GameMode mode) {
    std::string name = GameModeExtension::ToName(mode);
    // The lambda takes unsigned char because std::tolower has undefined behaviour for negative
    // values, which a plain char can hold.
    std::transform(name.begin(), name.end(), name.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return name;
}

// Divides the session time by 60 and keeps two decimals by scaling up, rounding and scaling back:
// 100 gives 1.6667, then 166.67, then 167, and returns 1.67.
float GameAnalytics::TotalGameMinutes() {
    double minutes = static_cast<double>(Sessions::Time()) / 60.0;
    // nearbyint rounds half to even in the default rounding mode.
    return static_cast<float>(std::nearbyint(minutes * 100.0) / 100.0);
}

// Safe to call again in one respect: the handlers are hooked once, guarded by the flag. The
// session event and the user properties below are sent on every call.
void GameAnalytics::Initialize() {
    // A function-local static, so the reset callback is registered on the first call and later
    // calls skip it.
    static const Orvo::ProcessState::Registration reset = Orvo::ProcessState::OnReset([] {
        // Takes the handlers off before the flag is cleared. If they stayed, the next Initialize
        // would add them a second time, and one match-count change could then be reported twice.
        if (initialized) {
            Core::Scheduler::EventApplicationPause.Remove(&GameAnalytics::OnApplicationPause);
            MatchCounter::EventChangeValue::Unsubscribe(&OnMatchCounterChange);
        }
        initialized = false;
    });
    if (!initialized) {
        initialized = true;
        Core::Scheduler::EventApplicationPause.Add(&GameAnalytics::OnApplicationPause);
        MatchCounter::EventChangeValue::Subscribe(&OnMatchCounterChange);
    }
    // Anything other than NotReachable counts as online, whatever kind of connection it is. It is
    // read once here, so session_type describes the moment of this call and not the rest of the
    // session.
    bool online = Orvo::NetworkAvailability::Current() != Orvo::NetworkReachability::NotReachable;
    AnalyticsParameters parameters = {{"session_type", Text(online ? "internet" : "nointernet")}};
    Firebase::LogEvent("session", parameters);
    Firebase::SetUserProperty("ab_group", "");
    Firebase::SetUserProperty("ab_test", "");
    Firebase::SetUserProperty("ab_time", "");
}

// Refreshes the minutes property on a pause event, so the property holds the time played up to
// that point.
void GameAnalytics::OnApplicationPause() {
    SetTotalMinutesUserProperty();
}

// Sends an event just for the counts listed in MatchesCountEventNumbers and ignores the rest. The
// count is part of the event name, so a listed 10 would go out as matchcount10, with no
// parameters.
void GameAnalytics::SendMatchesCountEvent(int value) {
    if (std::find(MatchesCountEventNumbers.begin(), MatchesCountEventNumbers.end(), value) ==
        MatchesCountEventNumbers.end())
        return;
    std::string name = "matchcount" + std::to_string(value);
    Modules::General::CustomDebug::Log("[MatchesCount] send count: " + std::to_string(value) + " - " + name);
    // Without a manager instance the event is dropped, although the log line above has already
    // been written. Nothing queues it for later.
    if (auto manager = Modules::Analytics::AnalyticsManager::Instance())
        manager->SendEvent(name, Modules::General::Abstraction::EventParameters{});
}

// Reports one video attempt as a funnel whose length depends on the result. NoInternet logs
// video_time alone; NoAds adds video_request and video_popup; Viewed and Skipped log video_time,
// video_request and video_show. The early returns keep these steps in order, so call this once per
// attempt, with its final result.
void GameAnalytics::SendVideoEvents(CustomAdvertisingManager::VideoResult result, std::string_view placement,
                                    std::string_view reward) {
    using VideoResult = CustomAdvertisingManager::VideoResult;
    AnalyticsParameters common = {{"placement", Text(placement)}, {"session_number", SessionNumber()}};
    Firebase::LogEvent("video_time", common);
    if (result == VideoResult::NoInternet)
        return;
    Firebase::LogEvent("video_request", common);
    if (result == VideoResult::NoAds) {
        Firebase::LogEvent("video_popup", common);
        return;
    }
    // Copies the shared parameters, so video_show has the placement and session number too, with
    // the reward and outcome added.
    AnalyticsParameters show = common;
    show.emplace_back("reward", Text(reward));
    // NoInternet and NoAds have returned by now, so what is not Skipped here is Viewed.
    show.emplace_back("show_type", Text(result == VideoResult::Skipped ? "skip" : "complete"));
    Firebase::LogEvent("video_show", show);
    // A skipped video counts as an impression as well, since both outcomes reach this line.
    AddTotal(VideoImpressionsKey, 1);
}

// Kept apart from SendVideoEvents because a click arrives through its own callback while the ad is
// open, not as part of the result.
void GameAnalytics::SendVideoClick(std::string_view placement) {
    Firebase::LogEvent("video_click", AnalyticsParameters{{"placement", Text(placement)},
                                                          {"session_number", SessionNumber()}});
}

// The same funnel as for videos, but shorter: NoInternet stops after interstitial_time, NoAds
// after interstitial_request, and there is no popup event. Only a shown ad reaches the last step
// and raises the stored total.
void GameAnalytics::SendInterstitialEvents(CustomAdvertisingManager::InterstitialResult result,
                                           std::string_view placement) {
    using InterstitialResult = CustomAdvertisingManager::InterstitialResult;
    AnalyticsParameters parameters = {{"placement", Text(placement)}};
    Firebase::LogEvent("interstitial_time", parameters);
    if (result == InterstitialResult::NoInternet)
        return;
    Firebase::LogEvent("interstitial_request", parameters);
    if (result == InterstitialResult::NoAds)
        return;
    Firebase::LogEvent("interstitial_show", parameters);
    AddTotal(InterstitialWatchKey, 1);
}

void GameAnalytics::SendInterstitialClick(std::string_view placement) {
    Firebase::LogEvent("interstitial_click", AnalyticsParameters{{"placement", Text(placement)}});
}

// Shared by the four button methods below, which differ in the settings name alone. isOn is sent
// as the text on or off, so pass the state to be reported, not the one being left.
void GameAnalytics::SendSettingsSwitch(std::string_view settings, bool isOn) {
    Firebase::LogEvent("settings_switch", AnalyticsParameters{{"minutes_in_game", Minutes()},
                                                              {"settings", Text(settings)},
                                                              {"settings_type", OnOff(isOn)},
                                                              {"match_number", MatchNumber()},
                                                              {"session_number", SessionNumber()}});
}

void GameAnalytics::VibrationButtonClick(bool isOn) {
    SendSettingsSwitch("taptic", isOn);
}
void GameAnalytics::SoundButtonClick(bool isOn) {
    SendSettingsSwitch("sound", isOn);
}
void GameAnalytics::MusicButtonClick(bool isOn) {
    SendSettingsSwitch("music", isOn);
}
void GameAnalytics::NotificationsButtonClick(bool isOn) {
    SendSettingsSwitch("notifications", isOn);
}

// Shared by the claim, show and skip events. The two strings are taken by value and moved into the
// parameters, which saves a second copy. day_number is the count of days entered, while
// day_number_claim is the calendar position.
void GameAnalytics::SendDailyGift(std::string_view action, std::string dayNumberClaim,
                                  std::string rewardType) {
    Firebase::LogEvent("dailygift", AnalyticsParameters{{"match_number", MatchNumber()},
                                                        {"day_number", Days::Current()},
                                                        {"minutes_in_game", Minutes()},
                                                        {"session_number", SessionNumber()},
                                                        {"day_number_claim", std::move(dayNumberClaim)},
                                                        {"action", Text(action)},
                                                        {"reward_type", std::move(rewardType)}});
}

void GameAnalytics::SendCalendarRewardClaimEvent(int weekIndex, int dayIndex, Reward::Type rewardType,
                                                 bool isX2) {
    // Both indices become 1-based and are joined by an underscore: week 0, day 2 gives 1_3. A
    // doubled gems reward is sent as gems_x2.
    SendDailyGift("claim", std::to_string(weekIndex + 1) + "_" + std::to_string(dayIndex + 1),
                  ToText(rewardType) + (isX2 ? "_x2" : ""));
}

// Showing or skipping the calendar claims nothing, so the day and reward are left empty while the
// event keeps the same set of parameters.
void GameAnalytics::SendCalendarShowEvent() {
    SendDailyGift("show", "", "");
}

void GameAnalytics::SendCalendarSkipEvent() {
    SendDailyGift("skip", "", "");
}

// Common sender for the show, select and skip actions. Name and category are always present and
// are empty when the action concerns no particular item.
void GameAnalytics::SendCustomization(std::string_view action, std::string contentName,
                                      std::string contentCategory) {
    Firebase::LogEvent("customization",
                       AnalyticsParameters{{"match_number", MatchNumber()},
                                           {"minutes_in_game", Minutes()},
                                           {"session_number", SessionNumber()},
                                           {"action", Text(action)},
                                           {"content_name", std::move(contentName)},
                                           {"content_category", std::move(contentCategory)}});
}

void GameAnalytics::SendCustomizationShowEvent() {
    SendCustomization("show", "", "");
}

void GameAnalytics::SendCustomizationSelectEvent(std::string_view skin) {
    SendCustomization("select", std::string(skin), ToText(CustomizationContentType::Skin));
}

void GameAnalytics::SendCustomizationSkipEvent() {
    SendCustomization("skip", "", "");
}

// Unlike most gameplay events here, match_start and match_finish do not include the match number.
void GameAnalytics::SendMatchStartEvent(GameMode mode, int levelIndex, int totalBullets) {
    Firebase::LogEvent("match_start", AnalyticsParameters{{"bullet_total", totalBullets},
                                                          {"lvl", Lvl(levelIndex)},
                                                          {"match_type", MatchType(mode)},
                                                          {"minutes_in_game", Minutes()},
                                                          {"session_number", SessionNumber()}});
}

// The neighbouring int arguments convert silently into one another, so a swapped bulletTotal and
// bulletFired would compile and show up only as wrong figures in bullet_total and shots_fired.
void GameAnalytics::SendMatchFinishEvent(GameMode mode, int levelIndex, bool isWon, int bulletTotal,
                                         int bulletFired, float winTime, int receivedStarsCount,
                                         bool wasSuperZubboUsed, int earnedGemsCount) {
    Firebase::LogEvent("match_finish", AnalyticsParameters{{"bullet_total", bulletTotal},
                                                           {"gems_earned", earnedGemsCount},
                                                           {"lvl", Lvl(levelIndex)},
                                                           {"match_type", MatchType(mode)},
                                                           {"minutes_in_game", Minutes()},
                                                           {"super_zubbo_used", wasSuperZubboUsed},
                                                           {"result_type", Text(isWon ? "win" : "lose")},
                                                           {"session_number", SessionNumber()},
                                                           {"shots_fired", bulletFired},
                                                           {"stars", receivedStarsCount},
                                                           {"win_time", winTime}});
}

// One event covers both outcomes, and the use parameter tells them apart.
void GameAnalytics::SendSuperZubboEvent(GameMode mode, int levelIndex, int triesCount, int skipPrice,
                                        bool wasUsed) {
    Firebase::LogEvent("super_zubbo", AnalyticsParameters{{"gems_spent", skipPrice},
                                                          {"lvl", Lvl(levelIndex)},
                                                          {"match_number", MatchNumber()},
                                                          {"match_type", MatchType(mode)},
                                                          {"session_number", SessionNumber()},
                                                          {"use", wasUsed},
                                                          {"tries", triesCount}});
}

void GameAnalytics::SendReplayClick(GameMode mode, int levelIndex) {
    Firebase::LogEvent("replay_click", AnalyticsParameters{{"minutes_in_game", Minutes()},
                                                           {"lvl", Lvl(levelIndex)},
                                                           {"session_number", SessionNumber()},
                                                           {"match_type", MatchType(mode)}});
}

// Two enums and a name go in: contentType becomes the category and getType the way the item was
// obtained, both through ToText.
void GameAnalytics::SendUnlockContentEvent(CustomizationContentType contentType, std::string_view contentName,
                                           ItemGetType getType) {
    Firebase::LogEvent("unlock_content", AnalyticsParameters{{"content_category", ToText(contentType)},
                                                             {"content_name", Text(contentName)},
                                                             {"match_number", MatchNumber()},
                                                             {"minutes_in_game", Minutes()},
                                                             {"session_number", SessionNumber()},
                                                             {"unlock_type", ToText(getType)}});
}

void GameAnalytics::SendLuckySpinEvent(GameMode mode, int levelIndex, int maxSpinsAvailable,
                                       std::string_view placement, int spinsTodayCount, int spinsCount,
                                       std::string_view reward) {
    AnalyticsParameters parameters = {{"match_number", MatchNumber()},
                                      {"minutes_in_game", Minutes()},
                                      {"max_spins_available", maxSpinsAvailable},
                                      {"placement", Text(placement)},
                                      {"session_number", SessionNumber()},
                                      {"spins_daily_number", spinsTodayCount},
                                      {"spins_count", spinsCount},
                                      {"reward", Text(reward)}};
    // With no mode there is no level to name, so levelIndex is ignored and both parameters are
    // left out rather than filled with a misleading number.
    if (mode != GameMode::None) {
        parameters.emplace_back("lvl", Lvl(levelIndex));
        parameters.emplace_back("match_type", MatchType(mode));
    }
    Firebase::LogEvent("lucky_spin", parameters);
}

// Any result other than Rate is reported as close. show_count is read from RateUsShows at this
// moment, so whether the current popup is included depends on the caller raising the counter
// before or after this call.
void GameAnalytics::SendRateUsEvent(RateUsResult result, GameMode mode, int levelIndex) {
    Firebase::LogEvent("rate_us_popup",
                       AnalyticsParameters{{"match_type", MatchType(mode)},
                                           {"lvl", Lvl(levelIndex)},
                                           {"match_number", MatchNumber()},
                                           {"minutes_in_game", Minutes()},
                                           {"session_number", SessionNumber()},
                                           {"action", Text(result == RateUsResult::Rate ? "rate" : "close")},
                                           {"show_count", RateUsShows::Count()}});
}

void GameAnalytics::SendGemsEarnedEvent(GameMode mode, int levelIndex, int earnedGemsCount,
                                        GemsEarningSource earningType) {
    // Adding first means the stored total and the user property already include this amount when
    // the event is logged.
    AddTotal(EarnedGemsKey, earnedGemsCount);
    AnalyticsParameters parameters = {{"match_number", MatchNumber()},
                                      {"minutes_in_game", Minutes()},
                                      {"quantity", earnedGemsCount},
                                      {"session_number", SessionNumber()},
                                      {"source", ToText(earningType)}};
    // Gems can be earned outside a level, in which case levelIndex is not used and the event has
    // neither match_type nor lvl.
    if (mode != GameMode::None) {
        parameters.emplace_back("match_type", MatchType(mode));
        parameters.emplace_back("lvl", Lvl(levelIndex));
    }
    Firebase::LogEvent("gems_earned", parameters);
}

// Expects the amount spent as a positive number, since AddTotal adds it to a sum of its own; the
// earned total is not reduced.
void GameAnalytics::SendGemsSpentEvent(int spentGemsCount, SpentGemsTarget target) {
    AddTotal(SpentGemsKey, spentGemsCount);
    Firebase::LogEvent("gems_spent", AnalyticsParameters{{"match_number", MatchNumber()},
                                                         {"minutes_in_game", Minutes()},
                                                         {"quantity", spentGemsCount},
                                                         {"session_number", SessionNumber()},
                                                         {"target", ToText(target)}});
}

// Reads the stored sum, adds the amount, saves the result and publishes it under a user property.
// The key therefore serves as storage key and, for all but the two gem totals, as property name
// too; changing it would restart the sum and rename the property.
void GameAnalytics::AddTotal(const char* key, int amount) {
    // A running total held at the int range instead of wrapping past it.
    const long long sum = static_cast<long long>(CustomPrefstore::GetInt(key)) + amount;
    // The addition is done in 64 bits because int overflow is undefined behaviour. A stored
    // 2147483000 plus 1000 makes 2147484000, which is cut to 2147483647.
    const int total = static_cast<int>(
        std::clamp<long long>(sum, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
    CustomPrefstore::SetInt(key, total);
    // Held as std::string so that the comparisons below look at the characters and not at pointer
    // addresses.
    std::string property = key;
    if (property == EarnedGemsKey)
        property = "total_earned_gems";
    else if (property == SpentGemsKey)
        property = "total_spend_gems";
    Firebase::SetUserProperty(property, std::to_string(total));
}

// Publishes the count it is given and reads no store, so the caller must pass the up-to-date
// number; the same holds for the matches property below.
void GameAnalytics::SetSessionsUserProperty(int count) {
    Firebase::SetUserProperty("sessions_count", std::to_string(count));
}

void GameAnalytics::SetMatchesUserProperty(int count) {
    Firebase::SetUserProperty("matches_count", std::to_string(count));
}

void GameAnalytics::SetTotalMinutesUserProperty() {
    // The value has at most two meaningful decimals; std::to_string would write 1.67 as 1.670000.
    Firebase::SetUserProperty("total_minutes_in_game", Orvo::Format("{0}", TotalGameMinutes()));
}

} // namespace Tumblix
