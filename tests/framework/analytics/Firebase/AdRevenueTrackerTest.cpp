/*
 * Checks how advert revenue is added up and turned into threshold events for a group of countries.
 * A tracker picks the group by country code, keeps its total, last threshold and group in
 * CustomPrefstore, and reports a newly passed threshold through a callback that arrives with the
 * main-thread steps. Creating a second tracker over the same store plays the part of a restart.
 * The last two tests go through the Firebase back end, which sends thresholds as events, and the
 * A/B settings, which supply the groups.
 */
#include "framework/analytics/Firebase/AdRevenueTracker.h"

#include "framework/analytics/AbTest/AbTestRecords.h"
#include "framework/analytics/AbTest/AbTestServiceSettings.h"
#include "framework/analytics/Firebase/FirebaseAnalyticsServiceImplementor.h"
#include "framework/analytics/Firebase/NxFirebaseSettings.h"
#include "framework/core/Storage/CustomPrefstore.h"
#include "tests/framework/analytics/BackEndsFixture.h"

#include <gtest/gtest.h>

using namespace Modules::Firebase;
using Modules::General::CustomPrefstore;

namespace {

// The map is ordered by name, so tier1 is tried before tier2 and "NL" ends up in tier1. The
// lower-case "nl" there still matches "NL", as codes are compared without regard to case.
std::shared_ptr<AdRevenueAbTestData> Groups() {
    return std::make_shared<AdRevenueAbTestData>(std::map<std::string, CountryGroup>{
        {"tier1", {{"US", "nl"}, {0.5f, 0.05f, 0.1f}}}, // unsorted on purpose
        {"tier2", {{"IN", "NL"}, {0.01f}}},             // NL is also here: the first group by order wins
    });
}

struct AdRevenueTrackerTest : Modules::Analytics::Testing::BackEndsFixture {
    using Reached = std::vector<std::pair<std::string, float>>;
    Reached reached;

    // Adds each revenue through a tracker and lets the main-thread steps run.
    void Add(AdRevenueTracker& tracker, std::initializer_list<float> revenues,
             const std::string& country = "NL") {
        for (float revenue : revenues)
            tracker.AddRevenue(revenue, country, [this](const std::string& group, float value) {
                reached.emplace_back(group, value);
            });
        // The callback does not run inside AddRevenue, so the results are complete only after
        // these frames.
        Step();
        Step();
    }
};

} // namespace

TEST_F(AdRevenueTrackerTest, EachThresholdIsReportedOnceAsTheTotalPassesIt) {
    struct Case {
        const char* name;
        std::vector<float> revenues;
        Reached expected;
    };
    // In the first case the totals run 0.03, 0.07, 0.12 and 0.13: 0.05 is reported at the second,
    // 0.1 at the third, and the fourth passes nothing new. A single 0.2 passes 0.05 and 0.1
    // together and reports only 0.1.
    const Case cases[] = {
        {"one at a time", {0.03f, 0.04f, 0.05f, 0.01f}, {{"tier1", 0.05f}, {"tier1", 0.1f}}},
        {"several in one impression: only the highest", {0.2f}, {{"tier1", 0.1f}}},
        {"past the last threshold", {0.3f, 0.3f, 0.3f}, {{"tier1", 0.1f}, {"tier1", 0.5f}}},
        {"below the first", {0.01f, 0.02f}, {}},
        {"nothing or less adds nothing", {0.0f, -1.0f}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // This has to come before the new tracker is made, which would otherwise carry on from the
        // stored total and threshold of the previous case.
        CustomPrefstore::DeleteAll();
        reached.clear();
        auto tracker = std::make_shared<AdRevenueTracker>(Groups());
        for (float revenue : c.revenues)
            Add(*tracker, {revenue});
        EXPECT_EQ(reached, c.expected);
        // Where no threshold is reached the stored group is not checked.
        if (!c.expected.empty()) {
            EXPECT_EQ(CustomPrefstore::GetString(AdRevenueTracker::CountryGroupKey), "tier1");
        }
    }
}

TEST_F(AdRevenueTrackerTest, TheTotalTheLastThresholdAndTheGroupOutliveARestart) {
    auto first = std::make_shared<AdRevenueTracker>(Groups());
    Add(*first, {0.07f}, "NL");
    ASSERT_EQ(reached, (Reached{{"tier1", 0.05f}}));

    // Next run: the country has changed, the group chosen first stays; 0.05 is not reported again.
    reached.clear();
    auto second = std::make_shared<AdRevenueTracker>(Groups());
    EXPECT_FLOAT_EQ(second->TotalRevenue(), 0.07f);
    // The total becomes 0.071, above 0.05 but below 0.1. Had the group followed the new country,
    // tier2 with its threshold of 0.01 would have reported here.
    Add(*second, {0.001f}, "IN");
    EXPECT_TRUE(reached.empty());
    // Now the total is 0.111, which passes the next threshold of tier1.
    Add(*second, {0.04f}, "IN");
    EXPECT_EQ(reached, (Reached{{"tier1", 0.1f}}));
    EXPECT_FLOAT_EQ(CustomPrefstore::GetFloat(AdRevenueTracker::ReachedAdRevenueKey), 0.1f);
}

TEST_F(AdRevenueTrackerTest, TheStoredCountryCodeWinsAndAnUnknownOneGivesNoThresholdsForTheRun) {
    CustomPrefstore::SetString(AdRevenueTracker::CountryCodeKey, "in");
    auto tracker = std::make_shared<AdRevenueTracker>(Groups());
    // "US" would lead to tier1 and report 0.1; the result from tier2 shows that the stored "in"
    // was used instead.
    Add(*tracker, {0.2f}, "US");
    EXPECT_EQ(reached, (Reached{{"tier2", 0.01f}}));

    CustomPrefstore::DeleteAll();
    reached.clear();
    auto lost = std::make_shared<AdRevenueTracker>(Groups());
    Add(*lost, {0.2f, 0.2f}, "ZZ");
    EXPECT_TRUE(reached.empty());
    // Both impressions must be logged with 0 values, so the failed lookup leaves the tracker
    // without thresholds for the second one too.
    int noThreshold = 0;
    for (const auto& entry : log.Entries())
        noThreshold += entry.message == "Ad Revenue Tracker: NO reached revenue out of 0 values";
    EXPECT_EQ(noThreshold, 2);
    // The code is stored even though no group matched it, while the group key stays absent.
    EXPECT_EQ(CustomPrefstore::GetString(AdRevenueTracker::CountryCodeKey), "ZZ");
    EXPECT_FALSE(CustomPrefstore::HasKey(AdRevenueTracker::CountryGroupKey));
}

TEST_F(AdRevenueTrackerTest, TheFirebaseBackEndTurnsAReachedThresholdIntoAnEventNamedAfterGroupAndValue) {
    FirebaseAnalyticsServiceImplementor service(std::make_shared<NxFirebaseSettings>());
    service.SetUserConsent(true);
    service.Initialize();
    // Initialization finishes on later frames, so the impressions wait until the service says it
    // is ready.
    ASSERT_TRUE(Settle([&] { return service.IsInitialized(); }));
    // No A/B service here: the service's own tracker has no groups.
    service.SendImpressionEvent("ad_revenue", R"({"country_code":"US"})", "u", 0.12f, "s");
    ASSERT_TRUE(Settle());
    EXPECT_TRUE(log.Contains("Ad Revenue Tracker: impression with country code US, revenue 0.12"));
    EXPECT_TRUE(log.Contains("Ad Revenue Tracker: NO reached revenue out of 0 values"));

    // From here on the service has groups. The first impression passes 0.1 and the second, with
    // 0.5 more, passes 0.5. The second has no readable country, but its revenue comes from the
    // argument and the group is already chosen, so it still counts.
    service.SetRevenueTracker(std::make_shared<AdRevenueTracker>(Groups()));
    service.SendImpressionEvent("ad_revenue", R"({"country_code":"US"})", "u", 0.12f, "s");
    service.SendImpressionEvent("ad_revenue", "not json", "u", 0.5f, "s");
    ASSERT_TRUE(Settle());
    std::vector<std::string> milestones;
    for (const auto& event : firebase.Events())
        if (event.name.find("_revenue_") != std::string::npos) {
            milestones.push_back(event.name);
            EXPECT_TRUE(event.parameters.empty());
        }
    // The dot of the threshold becomes an underscore in the event name, so 0.1 ends in 0_1.
    EXPECT_EQ(milestones, (std::vector<std::string>{"tier1_revenue_0_1", "tier1_revenue_0_5"}));
    EXPECT_TRUE(log.Contains("Ad Revenue Tracker: send event tier1_revenue_0_1"));
}

TEST_F(AdRevenueTrackerTest, TheAbSettingsHoldTheRevenueRecordAndTheManifestFillsItsGroups) {
    Modules::AbTest::AbTestServiceSettings settings;
    // The record is looked up by the type of its data, so the settings must already contain it
    // before any manifest is read.
    const Modules::AbTest::AbTestRecord* record =
        settings.TestsData().Find(Modules::General::Reflection::Type::Of<AdRevenueAbTestData>());
    ASSERT_NE(record, nullptr);
    EXPECT_TRUE(record
                    ->populate(Orvo::ParseJson(
                        R"({"countriesgroups": {"tier1": {"CountryCode": ["US"], "RevenueValue": [0.1]}}})"))
                    .empty());
    // The record holds its data through a general pointer; the cast gives access to the groups
    // that populate has just filled in place.
    auto data = std::dynamic_pointer_cast<AdRevenueAbTestData>(record->data);
    ASSERT_TRUE(data);
    ASSERT_EQ(data->CountriesGroups.count("tier1"), 1u);
    EXPECT_EQ(data->CountriesGroups["tier1"].CountryCode, std::vector<std::string>{"US"});
    EXPECT_FLOAT_EQ(data->CountriesGroups["tier1"].RevenueValue.at(0), 0.1f);
}
