/*
 * Checks the events that CommonEvents builds: their names, the order of their parameters, and the
 * rules that decide whether anything is sent. The static senders reach a recording manager
 * installed as the AnalyticsManager instance, and the tests read back its lists of events,
 * impressions and conversions. Counters and currency totals live in the data-state tree, so a
 * result depends on the calls made earlier in the same test. Several tests clear the recorded
 * lists midway while those stored totals carry on.
 */
#include "framework/analytics/CommonEvents.h"

#include "framework/analytics/AnalyticsManager.h"
#include "framework/core/DataState/DataStateService.h"
#include "framework/core/Exceptions.h"
#include "tests/framework/analytics/AnalyticsFixture.h"
#include "tests/framework/analytics/RecordingAnalyticsManager.h"

#include <gtest/gtest.h>

#include <functional>
#include <regex>

using namespace Modules::Analytics;
using Modules::General::Abstraction::AdModule;
using Modules::General::Abstraction::ConversionValue;
using Testing::RecordingAnalyticsManager;

namespace {

using Names = std::vector<std::string>;

// Keeps the parameters' own order, so comparing the result with a list checks the sequence of keys
// as well as their presence.
std::vector<std::string> Keys(const EventParameters& parameters) {
    std::vector<std::string> keys;
    for (const auto& [key, value] : parameters)
        keys.push_back(key);
    return keys;
}

// Installs a fresh recorder for each test. A counter left over from an earlier test would shift
// every milestone: with one interstitial already stored, the first one shown would count as 2 and
// send nothing.
struct CommonEventsTest : Testing::AnalyticsFixture {
    std::shared_ptr<RecordingAnalyticsManager> manager = std::make_shared<RecordingAnalyticsManager>();

    CommonEventsTest() {
        AnalyticsManager::SetInstance(manager);
        // The data-state tree outlives a test; the counters start from nothing in each.
        for (const char* path : {CommonEvents::ShownInterstitials, CommonEvents::ShownRewardedVideos,
                                 CommonEvents::ShownInterstitialsAndRewardedVideos,
                                 CommonEvents::EarnedSoftCurrency, CommonEvents::EarnedSoftCurrencyChunks,
                                 CommonEvents::SpentSoftCurrency, CommonEvents::SpentSoftCurrencyChunks,
                                 CommonEvents::UnlockedSkins, CommonEvents::UnlockedMiniGames})
            Modules::General::DataStateService::Instance()->Remove(path);
    }
};

} // namespace

TEST_F(CommonEventsTest, AdLifecycleEventsCarryTheirNamesAndParametersInOrder) {
    // Each case pairs one sender with the event it must produce. The name is joined from platform,
    // advert type and action, so "max" and "interstitial" give max_interstitial_request, while
    // SendAdRespond uses the action word "answer".
    struct Case {
        std::function<void()> send;
        const char* name;
        Names keys;
    };
    const Case cases[] = {
        {[] { CommonEvents::SendAdRequest("max", "interstitial", "unit-1", 4); },
         "max_interstitial_request",
         {"unit_id", "session_id", "ad_counter", "eventId"}},
        {[] { CommonEvents::SendAdRespond("max", "video", 120, "Success", "", "unit-1", 4); },
         "max_video_answer",
         {"delay", "unit_id", "status", "error_description", "session_id", "ad_counter", "eventId"}},
        {[] { CommonEvents::SendAdShow("max", "video", "Error", 3, "boom", "unit-1", "Default", 4); },
         "max_video_show",
         {"delay", "placement", "unit_id", "status", "error_description", "send_time", "session_id",
          "ad_counter", "eventId"}},
        {[] { CommonEvents::SendAdClick("max", "banner", "unit-1", "Default"); },
         "max_banner_click",
         {"placement", "unit_id", "session_id"}},
        {[] { CommonEvents::SendAdExpire("max", "banner", 9, "unit-1"); },
         "max_banner_expire",
         {"unit_id", "delay", "session_id"}},
        {[] { CommonEvents::SendAdAvailabilityCheck("max", "video", true, "Default", "", 2); },
         "max_video_availability_check",
         {"ad_availability_status", "session_id", "placement", "error_description", "send_time", "ad_counter",
          "eventId"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Clearing first makes the event of this case the only one recorded, so index 0 is right
        // in every round.
        manager->events.clear();
        c.send();
        ASSERT_EQ(manager->events.size(), 1u);
        EXPECT_EQ(manager->events[0].name, c.name);
        EXPECT_EQ(Keys(manager->events[0].parameters), c.keys);
        EXPECT_EQ(manager->Parameter(c.name, "session_id"), ""); // no session started yet
    }
    // After the loop the recorder holds just the event of the last case, the availability check,
    // so its values can still be read. The boolean is sent as text with a capital letter, and the
    // counter is the last argument, 2.
    EXPECT_EQ(manager->Parameter("max_video_availability_check", "ad_availability_status"), "True");
    EXPECT_EQ(manager->Parameter("max_video_availability_check", "ad_counter"), "2");
    const std::string eventId = manager->Parameter("max_video_availability_check", "eventId");
    // regex_match has to cover the whole string, so an empty id or one of four digits fails.
    EXPECT_TRUE(std::regex_match(eventId, std::regex("[0-9]{1,3}"))) << eventId;
    EXPECT_TRUE(std::regex_match(manager->Parameter("max_video_availability_check", "send_time"),
                                 std::regex(R"(\d\d/\d\d/\d{4} \d\d:\d\d:\d\d)")));
}

TEST_F(CommonEventsTest, ASessionStartMakesTheIdEveryLaterEventCarries) {
    CommonEvents::SendSessionStart();
    // The id is read after the start because SendSessionStart creates it; the finish and the click
    // below must repeat this same value rather than make their own.
    const std::string id = CommonEvents::SessionId();
    EXPECT_TRUE(std::regex_match(id, std::regex(R"(\d{14}\.\d{17})"))) << id;
    EXPECT_EQ(manager->Parameter("session_start", "session_id"), id);
    CommonEvents::SendSessionFinish(42);
    CommonEvents::SendAdClick("max", "banner", "u", "p");
    // Index 0 is the session start, so index 1 is the finish.
    EXPECT_EQ(Keys(manager->events[1].parameters), (Names{"time", "session_id"}));
    EXPECT_EQ(manager->Parameter("session_finish", "time"), "42");
    EXPECT_EQ(manager->Parameter("session_finish", "session_id"), id);
    EXPECT_EQ(manager->Parameter("max_banner_click", "session_id"), id);
}

TEST_F(CommonEventsTest, ImpressionRevenueWithinZeroToOneAlsoSendsTheConversionEventWithAFloatValue) {
    const std::string json = R"({"network_name":"Quillfeather","max_ad_unit_id":"u1","ad_format":"INTER",)"
                             R"("placement":"Default","network_placement":"np","waterfall_info_name":"w",)"
                             R"("waterfall_info_test_name":"t"})";
    struct Case {
        float revenue;
        size_t conversions;
    };
    // Both ends of the range count: 0 and 1 send the conversion event, 1.5 and -0.1 do not. The
    // impression itself is recorded in all five cases, so the range limits only the conversion.
    for (Case c : {Case{1.0f, 1}, Case{0.0f, 1}, Case{0.3f, 1}, Case{1.5f, 0}, Case{-0.1f, 0}}) {
        SCOPED_TRACE(c.revenue);
        manager->impressions.clear();
        manager->conversions.clear();
        CommonEvents::SendImpressionData("max", json, "unit", c.revenue);
        ASSERT_EQ(manager->impressions.size(), 1u);
        // With position 0 rfind can match only at the very start, which makes this a prefix test;
        // the rest of the recorded text is left open.
        EXPECT_EQ(manager->impressions[0].rfind("af_max_ilrd_revenue ", 0), 0u);
        ASSERT_EQ(manager->conversions.size(), c.conversions);
    }

    manager->conversions.clear();
    CommonEvents::SendImpressionData("max", json, "unit", 0.25f);
    // The order matters in this comparison too. The network fields come from the JSON, while
    // platform and value come from the arguments. The unit name is "u1" from the JSON, not the
    // "unit" argument. The value is a number and not text, and 0.25 has an exact binary form, so
    // widening it from float cannot upset the equality.
    const ConversionParameters expected = {{"ad_platform", std::string("max")},
                                           {"ad_source", std::string("Quillfeather")},
                                           {"ad_unit_name", std::string("u1")},
                                           {"ad_format", std::string("INTER")},
                                           {"value", 0.25},
                                           {"currency", std::string("USD")},
                                           {"placement", std::string("Default")},
                                           {"network_placement", std::string("np")},
                                           {"waterfall_info_name", std::string("w")},
                                           {"waterfall_info_test_name", std::string("t")}};
    ASSERT_EQ(manager->conversions.size(), 1u);
    EXPECT_EQ(manager->conversions[0].name, "ad_impression");
    EXPECT_EQ(manager->conversions[0].parameters, expected);

    // Text that is no JSON still gives the event, with the network fields empty.
    manager->conversions.clear();
    CommonEvents::SendImpressionData("max", "{not json", "unit", 0.5f);
    ASSERT_EQ(manager->conversions.size(), 1u);
    // Index 1 is ad_source, which the JSON would have supplied, and index 4 is the value, which
    // comes from the argument and so survives the unreadable text.
    EXPECT_EQ(manager->conversions[0].parameters[1].second, ConversionValue(std::string()));
    EXPECT_EQ(manager->conversions[0].parameters[4].second, ConversionValue(0.5));
}

// The interstitial, rewarded and combined counters advance separately, and each reports at 1 and
// then at multiples of five. One call can therefore send two events, one or none.
TEST_F(CommonEventsTest, ShownAdvertCountersReportTheFirstAndEveryFifth) {
    for (int i = 0; i < 5; ++i)
        CommonEvents::SendAdShowOptimizationEvent(AdModule::Interstitial);
    // Calls 1 and 5 each move both the interstitial and the combined counter onto a reporting
    // count, giving two pairs; calls 2 to 4 send nothing.
    EXPECT_EQ(manager->Names(), (Names{"interstitials_shown", "interstitials_and_rewarded_shown",
                                       "interstitials_shown", "interstitials_and_rewarded_shown"}));
    EXPECT_EQ(manager->events[0].parameters, (EventParameters{{"count", "1"}}));
    EXPECT_EQ(manager->events[2].parameters, (EventParameters{{"count", "5"}}));

    manager->events.clear();
    CommonEvents::SendAdShowOptimizationEvent(AdModule::RewardedVideo); // rewarded 1, combined 6
    CommonEvents::SendAdShowOptimizationEvent(AdModule::Banner);
    // The rewarded counter is at its first, so it reports; the combined one stands at 6 and stays
    // silent. The banner sends nothing, and the combined 10 reached below shows that it was not
    // counted either.
    EXPECT_EQ(manager->Names(), (Names{"rewarded_shown"}));
    for (int i = 0; i < 4; ++i)
        CommonEvents::SendAdShowOptimizationEvent(AdModule::Interstitial); // interstitials 9, combined 10
    EXPECT_EQ(manager->Names(), (Names{"rewarded_shown", "interstitials_and_rewarded_shown"}));
    EXPECT_EQ(manager->Parameter("interstitials_and_rewarded_shown", "count"), "10");
}

// Earned and spent amounts have separate running totals. An event goes out when a total enters a
// higher thousand, and it carries that thousand, not the total itself.
TEST_F(CommonEventsTest, SoftCurrencyMilestonesReportTheHighestThousandPassedOnce) {
    CommonEvents::SendEarnedSoftCurrency(600);
    EXPECT_TRUE(manager->events.empty());
    // The total goes from 600 to 1100 and passes 1000, which is reported; the next 100 makes 1200,
    // still within the same thousand, so no second event follows.
    CommonEvents::SendEarnedSoftCurrency(500);
    CommonEvents::SendEarnedSoftCurrency(100);
    ASSERT_EQ(manager->Names(), (Names{"earned_soft_currency"}));
    EXPECT_EQ(manager->Parameter("earned_soft_currency", "amount"), "1000");

    // A single step from 0 to 2500 passes both 1000 and 2000, yet only 2000 is sent.
    CommonEvents::SendSpentSoftCurrency(2500);
    EXPECT_EQ(manager->Parameter("spent_soft_currency", "amount"), "2000");
    CommonEvents::SendEarnedSoftCurrency(2000); // 3200 in all
    EXPECT_EQ(manager->Parameter("earned_soft_currency", "amount"), "3000");
    // Two earned events and one spent: the jump from 1200 to 3200 skipped 2000 without an event of
    // its own.
    EXPECT_EQ(manager->events.size(), 3u);
}

TEST_F(CommonEventsTest, MatchCountsAreSentAtTheListedCountsAndEveryTenUpToTwoHundred) {
    // The values up to 200 are ones that must be sent. The tail holds those that must not: 8, 25,
    // 2 and 21 are neither listed nor multiples of ten, 210 lies above the limit, and 0 is refused
    // although it divides by ten.
    for (int n : {1, 3, 7, 10, 15, 20, 30, 40, 200, 8, 25, 210, 0, 2, 21})
        CommonEvents::SendMatchesCount(n);
    std::vector<std::string> counts;
    // The count is the first parameter; at() throws if an event came without any.
    for (const auto& e : manager->events)
        counts.push_back(e.parameters.at(0).second);
    EXPECT_EQ(counts, (Names{"1", "3", "7", "10", "15", "20", "30", "40", "200"}));
}

TEST_F(CommonEventsTest, LevelEventsAddTheLevelIdWhenGivenAndOptionalPairsAfterTheirOwn) {
    // Without a level id the key is left out altogether instead of being sent empty. When given,
    // it follows session_id, and the caller's own pairs come last, as with "mode" in the second
    // event.
    CommonEvents::SendLevelStart(3);
    CommonEvents::SendLevelStart(4, "L4", {{"mode", "Classic"}});
    CommonEvents::SendLevelFinish(4, 17, LevelResult::Fail, "L4", {{"stars", "0"}});
    CommonEvents::SendSubLevelStart(4, 2);
    CommonEvents::SendSubLevelFinish(4, 2, 9, LevelResult::Skip, "L4");
    CommonEvents::SendUnlockContent(5, UnlockType::DailyGift, "skin", "red");
    // Every call gives exactly one event, so the indexes below follow the order of the calls. This
    // must stop the test on failure, since they reach up to 5.
    ASSERT_EQ(manager->events.size(), 6u);
    EXPECT_EQ(Keys(manager->events[0].parameters), (Names{"level_number", "session_id"}));
    EXPECT_EQ(Keys(manager->events[1].parameters), (Names{"level_number", "session_id", "level_id", "mode"}));
    EXPECT_EQ(Keys(manager->events[2].parameters),
              (Names{"level_number", "time", "status", "session_id", "level_id", "stars"}));
    EXPECT_EQ(manager->Parameter("level_finish", "status"), "Fail");
    EXPECT_EQ(Keys(manager->events[3].parameters), (Names{"sublevel_number", "level_number", "session_id"}));
    EXPECT_EQ(Keys(manager->events[4].parameters),
              (Names{"sublevel_number", "time", "status", "level_number", "session_id", "level_id"}));
    EXPECT_EQ(manager->Parameter("sublevel_finish", "status"), "Skip");
    EXPECT_EQ(Keys(manager->events[5].parameters),
              (Names{"level_number", "unlock_type", "category", "name", "session_id"}));
    EXPECT_EQ(manager->Parameter("unlock_content", "unlock_type"), "DailyGift");

    // A pair that repeats one of the event's own keys is refused and nothing goes.
    EXPECT_THROW(CommonEvents::SendLevelStart(5, "", {{"level_number", "9"}}),
                 Modules::General::ArgumentException);
    // The count is still 6, so the duplicate key was detected before anything reached the manager.
    EXPECT_EQ(manager->events.size(), 6u);
}

// Unlike the advert counters, these have no milestones: the second skin is reported as well, with
// the running total 2. Playtime passes on the number it is given.
TEST_F(CommonEventsTest, UnlockCountersAndPlaytimeAreSentEveryTime) {
    CommonEvents::SendSkinUnlocking();
    CommonEvents::SendSkinUnlocking();
    CommonEvents::SendMiniGameUnlock();
    CommonEvents::SendPlaytime(5);
    EXPECT_EQ(manager->Names(),
              (Names{"skins_unlocked", "skins_unlocked", "mini_games_unlocked", "playtime"}));
    // With two events of one name the recorder answers with the later one, hence 2 and not 1.
    EXPECT_EQ(manager->Parameter("skins_unlocked", "count"), "2");
    EXPECT_EQ(manager->Parameter("mini_games_unlocked", "count"), "1");
    EXPECT_EQ(manager->Parameter("playtime", "count"), "5");
    // The total is also kept in the data-state tree under the same path that the fixture removes
    // before each test.
    EXPECT_EQ(Modules::General::DataStateService::Instance()->Get<int>(CommonEvents::UnlockedSkins, 0), 2);
}
