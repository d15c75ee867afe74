/*
 * Builds the names and text parameters of the shared analytics events and passes them to the
 * AnalyticsManager. Events go out through Send, which drops them when there is no manager;
 * SendImpressionData alone talks to the manager itself, because it sends other kinds of event.
 * SendSessionStart sets the session id that later events carry, so it has to come before them. The
 * milestone methods read a counter from DataStateService, store the new value and then decide
 * whether to send, so counting goes on even when nothing is sent.
 */
#include "framework/analytics/CommonEvents.h"

#include "engine/base/DateTime.h"
#include "engine/base/ProcessState.h"
#include "engine/json/Json.h"
#include "framework/analytics/AnalyticsManager.h"
#include "framework/core/DataState/DataStateService.h"
#include "framework/core/Exceptions.h"

#include <algorithm>
#include <cstdio>

namespace Modules::Analytics {

using General::DataStateService;
using General::Abstraction::AdModule;
using General::Abstraction::ConversionParameters;
using General::Abstraction::FloatValue;

namespace {

// Shared by the whole process: written by SendSessionStart and cleared by the reset hook
// registered there.
std::string sessionId;

std::string Number(int value) {
    return std::to_string(value);
}

// The millisecond part of the current time as text, so the value lies between 0 and 999.
std::string EventId() {
    return Number(Orvo::DateTime::Now().Millisecond());
}

// The desktop's culture is the invariant one: "MM/dd/yyyy HH:mm:ss".
std::string SendTime() {
    // UTC, unlike EventId and the session id, which are taken from Now.
    const Orvo::DateTime now = Orvo::DateTime::UtcNow();
    char text[32];
    std::snprintf(text, sizeof text, "%02d/%02d/%04d %02d:%02d:%02d", now.Month(), now.Day(), now.Year(),
                  now.Hour(), now.Minute(), now.Second());
    return text;
}

// A path that was never stored counts as 0, so the first increment gives 1.
int Counter(const char* path) {
    return DataStateService::Instance()->Get<int>(path, 0);
}

void StoreCounter(const char* path, int value) {
    DataStateService::Instance()->Set<int>(path, value, true);
}

// Adds each optional pair after the fixed ones; a repeated key is an argument error.
void AddOptional(CommonEvents::EventParameters& parameters, const CommonEvents::EventParameters& optional) {
    // The search covers pairs added by earlier rounds too, so a key repeated inside optional is
    // caught as well as one that clashes with a fixed pair. Callers send only after this returns,
    // so a throw means no event.
    for (const auto& [key, value] : optional) {
        if (std::any_of(parameters.begin(), parameters.end(), [&](const auto& p) { return p.first == key; }))
            throw General::ArgumentException("An item with the same key has already been added. Key: " + key);
        parameters.emplace_back(key, value);
    }
}

} // namespace

// The returned text is what goes into the status parameter. There is no default case, so compilers
// can warn about an enumerator without a text; a value outside the enum falls through to
// "Complete".
const char* ToString(LevelResult result) {
    switch (result) {
    case LevelResult::Complete:
        return "Complete";
    case LevelResult::Fail:
        return "Fail";
    case LevelResult::Exit:
        return "Exit";
    case LevelResult::Reload:
        return "Reload";
    case LevelResult::Skip:
        return "Skip";
    }
    return "Complete";
}

const char* ToString(UnlockType type) {
    switch (type) {
    case UnlockType::Free:
        return "Free";
    case UnlockType::Ads:
        return "Ads";
    case UnlockType::Progress:
        return "Progress";
    case UnlockType::Roulette:
        return "Roulette";
    case UnlockType::DailyGift:
        return "DailyGift";
    case UnlockType::Other:
        return "Other";
    }
    // Reached only by a value outside the enum.
    return "Other";
}

// Must stay in ascending order and must not be empty: SendMatchesCount takes back() as the highest
// listed level and counts its steps from there.
const std::vector<int>& CommonEvents::LevelsToSend() {
    static const std::vector<int> levels = {1, 3, 7, 10, 15, 20};
    return levels;
}

const std::string& CommonEvents::SessionId() {
    return sessionId;
}

void CommonEvents::Send(const std::string& eventName, const EventParameters& parameters) {
    if (auto manager = AnalyticsManager::Instance())
        manager->SendEvent(eventName, parameters);
}

// The event name is put together from the arguments: service "svc" and module "rewarded" give
// "svc_rewarded_request". The other ad lifecycle methods build theirs the same way with another
// ending.
void CommonEvents::SendAdRequest(const std::string& serviceName, const std::string& adModule,
                                 const std::string& adIdentifier, int adCounter) {
    Send(serviceName + "_" + adModule + "_request", {{"unit_id", adIdentifier},
                                                     {"session_id", sessionId},
                                                     {"ad_counter", Number(adCounter)},
                                                     {"eventId", EventId()}});
}

void CommonEvents::SendAdRespond(const std::string& serviceName, const std::string& adModule, int delay,
                                 const std::string& responseResultType, const std::string& errorDescription,
                                 const std::string& adIdentifier, int adCounter) {
    // Every pair is sent even when its text is empty, so an answer without an error still has an
    // error_description.
    Send(serviceName + "_" + adModule + "_answer", {{"delay", Number(delay)},
                                                    {"unit_id", adIdentifier},
                                                    {"status", responseResultType},
                                                    {"error_description", errorDescription},
                                                    {"session_id", sessionId},
                                                    {"ad_counter", Number(adCounter)},
                                                    {"eventId", EventId()}});
}

void CommonEvents::SendAdShow(const std::string& serviceName, const std::string& adModule,
                              const std::string& responseResultType, int delay,
                              const std::string& errorDescription, const std::string& adIdentifier,
                              const std::string& placement, int adCounter) {
    Send(serviceName + "_" + adModule + "_show", {{"delay", Number(delay)},
                                                  {"placement", placement},
                                                  {"unit_id", adIdentifier},
                                                  {"status", responseResultType},
                                                  {"error_description", errorDescription},
                                                  {"send_time", SendTime()},
                                                  {"session_id", sessionId},
                                                  {"ad_counter", Number(adCounter)},
                                                  {"eventId", EventId()}});
}

// Clicks and expiries carry neither ad_counter nor eventId, unlike the other ad lifecycle events.
void CommonEvents::SendAdClick(const std::string& serviceName, const std::string& adModule,
                               const std::string& adIdentifier, const std::string& placement) {
    Send(serviceName + "_" + adModule + "_click",
         {{"placement", placement}, {"unit_id", adIdentifier}, {"session_id", sessionId}});
}

void CommonEvents::SendAdExpire(const std::string& serviceName, const std::string& adModule, int delay,
                                const std::string& adIdentifier) {
    Send(serviceName + "_" + adModule + "_expire",
         {{"unit_id", adIdentifier}, {"delay", Number(delay)}, {"session_id", sessionId}});
}

void CommonEvents::SendAdAvailabilityCheck(const std::string& serviceName, const std::string& adModule,
                                           bool adAvailabilityStatus, const std::string& adPlacement,
                                           const std::string& errorDescription, int adCounter) {
    // The flag travels as the text True or False, with a capital, since event parameters are
    // strings.
    Send(serviceName + "_" + adModule + "_availability_check",
         {{"ad_availability_status", adAvailabilityStatus ? "True" : "False"},
          {"session_id", sessionId},
          {"placement", adPlacement},
          {"error_description", errorDescription},
          {"send_time", SendTime()},
          {"ad_counter", Number(adCounter)},
          {"eventId", EventId()}});
}

// Sends up to two events. The raw JSON goes out first as an impression event, whatever the
// revenue; the ad_impression conversion event follows only when revenue passes the range check,
// with fields picked out of the JSON.
void CommonEvents::SendImpressionData(const std::string& serviceName, const std::string& impressionJsonData,
                                      const std::string& adIdentifier, float revenue) {
    auto manager = AnalyticsManager::Instance();
    if (!manager)
        return;
    manager->SendImpressionEvent("af_" + serviceName + "_ilrd_revenue", impressionJsonData, adIdentifier,
                                 revenue, sessionId);
    // Both ends count as inside: 0 and 1 still send the conversion event, 1.01 does not.
    if (revenue < 0.0f || revenue > 1.0f)
        return;

    // The order matters: values[i] belongs to members[i], and the parameter list below picks
    // values by number, so values[3] is placement. A new member goes at the end, or the numbers
    // below must move with it.
    const char* members[] = {
        "network_name",        "max_ad_unit_id",          "ad_format", "placement", "network_placement",
        "waterfall_info_name", "waterfall_info_test_name"};
    std::string values[std::size(members)];
    try {
        // A parse failure leaves all values empty; a throw inside the loop keeps those already
        // read.
        Orvo::Json json = Orvo::ParseJsonLenient(impressionJsonData);
        for (size_t i = 0; i < std::size(members); ++i) {
            auto found = json.find(members[i]);
            if (found == json.end() || found->is_null())
                continue;
            // dump turns a non-string into its JSON text, so 12 becomes "12".
            values[i] = found->is_string() ? found->get<std::string>() : found->dump();
        }
    } catch (const std::exception&) {
        // What could not be read stays empty; the event still goes.
    }
    // The list has the same ten keys whatever was found; a field that could not be read goes out
    // as empty text.
    const ConversionParameters parameters = {
        {"ad_platform", serviceName},       {"ad_source", values[0]},
        {"ad_unit_name", values[1]},        {"ad_format", values[2]},
        {"value", FloatValue(revenue)},     {"currency", std::string("USD")},
        {"placement", values[3]},           {"network_placement", values[4]},
        {"waterfall_info_name", values[5]}, {"waterfall_info_test_name", values[6]},
    };
    manager->SendConversionEvent("ad_impression", parameters);
}

// Counts an interstitial or rewarded video twice: in its own counter and in the combined one;
// other modules are ignored. Each counter sends on 1 and then on multiples of AdsChunkSize: 1, 5,
// 10. After three rewarded videos and two interstitials the combined counter is 5 and sends, while
// the separate counters at 3 and 2 stay silent.
void CommonEvents::SendAdShowOptimizationEvent(AdModule adModule) {
    auto step = [](const char* path, const char* eventName) {
        const int count = Counter(path) + 1;
        StoreCounter(path, count);
        if (count == 1 || count % AdsChunkSize == 0)
            Send(eventName, {{"count", Number(count)}});
    };
    if (adModule == AdModule::RewardedVideo)
        step(ShownRewardedVideos, "rewarded_shown");
    else if (adModule == AdModule::Interstitial)
        step(ShownInterstitials, "interstitials_shown");
    else
        return;
    step(ShownInterstitialsAndRewardedVideos, "interstitials_and_rewarded_shown");
}

void CommonEvents::SendSessionStart() {
    // The static registers the reset once, on the first call, so that an id does not outlive the
    // process state it belongs to.
    static const Orvo::ProcessState::Registration reset =
        Orvo::ProcessState::OnReset([] { sessionId.clear(); });
    const double milliseconds = static_cast<double>(Orvo::DateTime::Now().Ticks()) /
                                static_cast<double>(Orvo::TimeSpan::TicksPerMillisecond);
    char text[64];
    // With 17 decimals, the point and the terminator, 45 characters of the buffer remain for the
    // whole part.
    std::snprintf(text, sizeof text, "%.17f", milliseconds);
    // Assigned before Send, so session_start already carries the new id.
    sessionId = text;
    Send("session_start", {{"session_id", sessionId}});
}

// The id is not cleared here: events sent after the finish keep it until the next session start.
void CommonEvents::SendSessionFinish(int sessionLengthInSeconds) {
    Send("session_finish", {{"time", Number(sessionLengthInSeconds)}, {"session_id", sessionId}});
}

void CommonEvents::SendLevelStart(int levelNumber, const std::string& levelId,
                                  const EventParameters& optionalParameters) {
    EventParameters parameters = {{"level_number", Number(levelNumber)}, {"session_id", sessionId}};
    // level_id is added before the optional pairs, so an optional level_id clashes only when
    // levelId is not empty.
    if (!levelId.empty())
        parameters.emplace_back("level_id", levelId);
    AddOptional(parameters, optionalParameters);
    Send("level_start", parameters);
}

void CommonEvents::SendLevelFinish(int levelNumber, int levelTimeInSeconds, LevelResult levelResult,
                                   const std::string& levelId, const EventParameters& optionalParameters) {
    EventParameters parameters = {{"level_number", Number(levelNumber)},
                                  {"time", Number(levelTimeInSeconds)},
                                  {"status", ToString(levelResult)},
                                  {"session_id", sessionId}};
    if (!levelId.empty())
        parameters.emplace_back("level_id", levelId);
    AddOptional(parameters, optionalParameters);
    Send("level_finish", parameters);
}

// Sends for the listed levels 1, 3, 7, 10, 15 and 20, then at each LevelsStep after the last one
// up to MaxLevelToSend: 30, 40 and on to 200. Level 25 is 5 past 20, which is no multiple of 10,
// so it sends nothing.
void CommonEvents::SendMatchesCount(int levelNumber) {
    const std::vector<int>& listed = LevelsToSend();
    // The lower bound in the second half is needed: level 0 gives -20 % 10 == 0 and would
    // otherwise pass.
    const bool send = std::find(listed.begin(), listed.end(), levelNumber) != listed.end() ||
                      (levelNumber > listed.back() && levelNumber <= MaxLevelToSend &&
                       (levelNumber - listed.back()) % LevelsStep == 0);
    if (send)
        Send("matches_count", {{"count", Number(levelNumber)}});
}

// Unlike SendLevelStart it takes no optional pairs, so no key can clash.
void CommonEvents::SendSubLevelStart(int levelNumber, int subLevelNumber, const std::string& levelId) {
    EventParameters parameters = {{"sublevel_number", Number(subLevelNumber)},
                                  {"level_number", Number(levelNumber)},
                                  {"session_id", sessionId}};
    if (!levelId.empty())
        parameters.emplace_back("level_id", levelId);
    Send("sublevel_start", parameters);
}

void CommonEvents::SendSubLevelFinish(int levelNumber, int subLevelNumber, int matchTimeInSeconds,
                                      LevelResult matchResult, const std::string& levelId) {
    EventParameters parameters = {{"sublevel_number", Number(subLevelNumber)},
                                  {"time", Number(matchTimeInSeconds)},
                                  {"status", ToString(matchResult)},
                                  {"level_number", Number(levelNumber)},
                                  {"session_id", sessionId}};
    if (!levelId.empty())
        parameters.emplace_back("level_id", levelId);
    Send("sublevel_finish", parameters);
}

void CommonEvents::SendUnlockContent(int levelNumber, UnlockType unlockType,
                                     const std::string& contentCategory, const std::string& contentName) {
    Send("unlock_content", {{"level_number", Number(levelNumber)},
                            {"unlock_type", ToString(unlockType)},
                            {"category", contentCategory},
                            {"name", contentName},
                            {"session_id", sessionId}});
}

// Adds amount to the running total and sends when the total reaches a new multiple of
// SoftCurrencyChunkSize. With a total of 900 and 0 chunks stored, 1200 more gives 2100: chunks is
// 2, and one event goes out with amount 2000. The 1000 passed on the way gets no event of its own.
void CommonEvents::SendSoftCurrency(int amount, const char* totalKey, const char* chunksKey,
                                    const char* eventName) {
    const int total = Counter(totalKey) + amount;
    StoreCounter(totalKey, total);
    const int chunks = total / SoftCurrencyChunkSize;
    // The stored chunk count only grows here, so a total that falls and climbs again does not
    // repeat a milestone.
    if (chunks <= Counter(chunksKey))
        return;
    StoreCounter(chunksKey, chunks);
    Send(eventName, {{"amount", Number(chunks * SoftCurrencyChunkSize)}});
}

// Earned and spent keep separate totals and chunk counts, so spending does not lower the earned
// total.
void CommonEvents::SendEarnedSoftCurrency(int amount) {
    SendSoftCurrency(amount, EarnedSoftCurrency, EarnedSoftCurrencyChunks, "earned_soft_currency");
}

void CommonEvents::SendSpentSoftCurrency(int amount) {
    SendSoftCurrency(amount, SpentSoftCurrency, SpentSoftCurrencyChunks, "spent_soft_currency");
}

// Unlike the currency and shown-ad counters, this one sends on each call, with the new total as
// count.
void CommonEvents::SendSkinUnlocking() {
    const int count = Counter(UnlockedSkins) + 1;
    StoreCounter(UnlockedSkins, count);
    Send("skins_unlocked", {{"count", Number(count)}});
}

void CommonEvents::SendMiniGameUnlock() {
    const int count = Counter(UnlockedMiniGames) + 1;
    StoreCounter(UnlockedMiniGames, count);
    Send("mini_games_unlocked", {{"count", Number(count)}});
}

void CommonEvents::SendPlaytime(int minutes) {
    Send("playtime", {{"count", Number(minutes)}});
}

} // namespace Modules::Analytics
