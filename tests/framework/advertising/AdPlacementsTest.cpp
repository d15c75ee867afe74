/*
 * Checks the tables that decide whether an advert may show at a placement: reward states by player
 * level, ordered availability rules, fallback to "Default" placements, the builder, the daily
 * cross-promo count and the analytics counters. A placement asks its rules first and its own
 * checker after them, and a child placement also consults its parent. The rules in these tests
 * read local flags by reference, so a test changes an answer by flipping a flag between two calls.
 * Warnings are verified by counting matching log entries.
 */
#include "framework/advertising/AdPlacements.h"
#include "framework/advertising/AdsRewardedVideoPlacementsController.h"
#include "framework/core/Storage/CustomPrefstore.h"
#include "tests/framework/advertising/AdvertisingFixture.h"

#include <gtest/gtest.h>

using namespace Modules::Advertising;
using Modules::General::Abstraction::RewardedVideoShowingAdsState;

namespace {

using State = RewardedVideoShowingAdsState;

TEST(AdsRewardedVideoPlacementsControllerTest, OpeningSequenceThenLoopByLevel) {
    // "Skin" takes the default sequence, while "NoLoop" has one opening entry and an empty loop.
    // Once the opening is used up, an empty loop has to give None instead of indexing into
    // nothing, which level 9 checks below.
    AdsRewardedVideoPlacementsController table({{"Skin", {}}, {"NoLoop", {{State::Rewarded}, {}, 7.0f}}});
    const std::pair<int, State> cases[] = {{1, State::None},     {2, State::FreeReward}, {3, State::None},
                                           {4, State::Rewarded}, {5, State::Rewarded},   {6, State::None},
                                           {7, State::Rewarded}, {8, State::None}};
    for (auto [level, state] : cases) {
        auto settings = table.GetPlacementSettings("Skin", level);
        EXPECT_EQ(settings.showAdsState, state) << level;
        EXPECT_EQ(settings.reward, 50.0f);
    }
    EXPECT_EQ(table.GetPlacementSettings("NoLoop", 9).showAdsState, State::None);
    try {
        // Both arguments are bad here, so the message shows which check comes first. The call
        // after this block uses a valid name to reach the level check, where 0 is refused because
        // levels start at 1.
        table.GetPlacementSettings("Gems", 0);
        FAIL();
    } catch (const std::invalid_argument& e) {
        EXPECT_STREQ(e.what(), "Placement Gems is not valid") << "the name is checked before the level";
    }
    EXPECT_THROW(table.GetPlacementSettings("Skin", 0), std::invalid_argument);
}

// Builds a rule that notes its name in asked each time it is evaluated and then answers with the
// current value of pass. Both are held by reference, so they must outlive every placement that
// received the rule. The name is kept as a plain pointer, which is fine for the string literals
// passed here.
AdAvailabilityParameter Rule(const char* name, bool& pass, std::vector<std::string>& asked,
                             int priority = 0) {
    return AdAvailabilityParameter(
        AdModule::Interstitial, name,
        [&pass, &asked, name](const std::string&) {
            asked.push_back(name);
            return pass;
        },
        priority);
}

TEST(AdPlacementSpecTest, RulesRunByPriorityAndStopAtTheFirstFailure) {
    bool a = true, b = false, c = true;
    std::vector<std::string> asked;
    bool checked = false;
    // Lower numbers run first, so the order is c (-3), b (1), a (5), whatever the order in the
    // list. With b false, a is not asked and the checker, which sets checked as a side effect, is
    // not reached.
    AdPlacementSpec placement(AdModule::Interstitial, "P",
                              {Rule("a", a, asked, 5), Rule("b", b, asked, 1), Rule("c", c, asked, -3)},
                              [&](const std::string&) { return checked = true; });
    EXPECT_FALSE(placement.IsAvailable());
    EXPECT_EQ(asked, (std::vector<std::string>{"c", "b"}));
    EXPECT_FALSE(checked);
    // The rule reads b through its reference, so the same placement now passes all three rules and
    // goes on to the checker.
    b = true;
    EXPECT_TRUE(placement.IsAvailable());
    EXPECT_TRUE(checked);
}

TEST(AdPlacementSpecTest, AChildCopiesRulesOnceButAsksTheParentsCheckEachTime) {
    bool pass = true, late = false, parentCheck = true;
    std::vector<std::string> asked;
    auto parent = std::make_shared<AdPlacementSpec>(AdModule::Interstitial, "Default",
                                                    std::vector{Rule("base", pass, asked)}, PlacementCheck{});
    // The child gets the parent's "base" rule at this point. The "late" rule would answer false,
    // so the child staying available shows that its rule list is a copy taken at construction.
    AdPlacementSpec child("Child", parent, {}, {});
    parent->AddParameter(Rule("late", late, asked));
    EXPECT_TRUE(child.IsAvailable()) << "the rule added to the parent later is not seen";
    // Unlike the rules, the checker is installed after the child was built and still decides the
    // child's answer. The parent must therefore be consulted on every call, not just once.
    parent->SetPlacementAvailabilityChecker([&](const std::string&) { return parentCheck; });
    parentCheck = false;
    EXPECT_FALSE(child.IsAvailable());
}

struct AdPlacementsControllerTest : Modules::Analytics::Testing::AnalyticsFixture {
    // Counts log entries that contain the text. An entry adds one at most, even if the text occurs
    // in it twice.
    size_t Count(const std::string& text) const {
        size_t n = 0;
        for (const auto& e : log.Entries())
            n += e.message.find(text) != std::string::npos;
        return n;
    }
};

TEST_F(AdPlacementsControllerTest, UnknownNamesFallBackToACopyOfDefault) {
    AdPlacementsController table;
    bool pass = true;
    std::vector<std::string> asked;
    // Each module needs a "Default" of its own. RewardedVideo gets none, so the last check of this
    // test finds nothing to fall back to.
    for (AdModule module : {AdModule::Interstitial, AdModule::Banner})
        table.AddPlacement(std::make_shared<AdPlacementSpec>(
            module, "Default", std::vector{Rule("d", pass, asked)}, PlacementCheck{}));
    EXPECT_TRUE(table.IsAdModuleByPlacementAvailable(AdModule::Banner, "SettingsOpen"));
    EXPECT_EQ(Count("Can't find"), 0u) << "banners fall back silently";
    EXPECT_TRUE(table.IsAdModuleByPlacementAvailable(AdModule::Interstitial, "SettingsOpen"));
    // The first request logged the fallback and stored a copy under "SettingsOpen". This second
    // request finds that copy, so the log count stays at 1.
    EXPECT_TRUE(table.IsAdModuleByPlacementAvailable(AdModule::Interstitial, "SettingsOpen"));
    EXPECT_EQ(Count("Default placements configuration will be used"), 1u) << "the copy is kept";
    EXPECT_TRUE(table.GetPlacement(AdModule::Interstitial, "SettingsOpen"));
    // The config query does not use the fallback: "GalleryOpen" was never requested, and the
    // existing "Default" does not make it count as configured.
    EXPECT_FALSE(table.IsAdModuleByPlacementConfigAvailable(AdModule::Interstitial, "GalleryOpen"));
    EXPECT_FALSE(table.IsAdModuleByPlacementAvailable(AdModule::RewardedVideo, "Default"));
}

TEST_F(AdPlacementsControllerTest, TheBuilderRefusesMissingParentsAndRules) {
    AdAvailabilityParametersLib lib;
    AdPlacementsController table;
    AdPlacementBuilder builder(lib, table);
    lib.Add(AdAvailabilityParameter(AdModule::Banner, "x", [](const std::string&) { return true; }));
    // Adding a rule under a module and name already in the library replaces the earlier one and
    // logs an update. The new rule answers false, which is how the last check tells the two apart.
    lib.Add(AdAvailabilityParameter(AdModule::Banner, "x", [](const std::string&) { return false; }));
    EXPECT_EQ(Count("Update Banner placement x availability"), 1u);
    // An unknown rule name and an unknown parent name fail with different exception types, so a
    // caller can tell them apart.
    EXPECT_THROW(builder.CreatePlacementSpec(
                     AdPlacementModel(AdModule::Banner, "B", std::vector<std::string>{"missing"})),
                 std::out_of_range);
    try {
        builder.CreatePlacementSpec(AdPlacementModel(AdModule::Banner, "B", "Nope", {"x"}));
        FAIL();
    } catch (const std::invalid_argument& e) {
        EXPECT_STREQ(e.what(), "Banner placement with name Nope doesn't exist");
    }
    EXPECT_FALSE(
        builder.CreatePlacementSpec(AdPlacementModel(AdModule::Banner, "B", std::vector<std::string>{"x"}))
            ->IsAvailable())
        << "the replacing rule is used";
}

TEST_F(AdPlacementsControllerTest, CrossPromoWindowResetsAfterMoreThanADay) {
    using D = CrossPromoDailyData;
    D::SetCountInterstitialShownPerDay(3);
    D::Roll(D::NowSeconds());
    EXPECT_EQ(D::CountInterstitialShownPerDay(), 0) << "before any show the first roll resets";
    // The limit is exclusive: after exactly 86400 seconds the count of 3 is kept, and one second
    // more clears it. Roll leaves the stored start time alone in both cases.
    for (auto [elapsed, count] : {std::pair{86400, 3}, std::pair{86401, 0}}) {
        D::SetFirstInterstitialShownDataInSeconds(1'000'000);
        D::SetCountInterstitialShownPerDay(3);
        D::Roll(1'000'000 + elapsed);
        EXPECT_EQ(D::CountInterstitialShownPerDay(), count) << elapsed;
        EXPECT_EQ(D::FirstInterstitialShownDataInSeconds(), 1'000'000);
    }
}

struct AdAnalyticsTrackerTest : Modules::Advertising::Testing::AdvertisingFixture {};

TEST_F(AdAnalyticsTrackerTest, BannersSendShowsClicksAndImpressionsOnly) {
    AdAnalyticsTracker tracker;
    auto* s = service.get();
    // These four calls must record no event for a banner, so the list of names below holds just
    // the show and the click.
    tracker.SendAdRequested(s, AdModule::Banner, "id");
    tracker.SendAdRespond(s, AdModule::Banner, 1, AdActionResultType::Success, "", "id");
    tracker.SendAdExpire(s, AdModule::Banner, 1, "id");
    tracker.SendAdAvailabilityCheck(s, AdModule::Banner, true, "Default", "");
    tracker.SendAdShow(s, AdModule::Banner, AdActionResultType::Success, 0, "", "id", "Default");
    tracker.SendAdClick(s, AdModule::Banner, "id", "Default");
    EXPECT_EQ(analytics->Names(), (std::vector<std::string>{"fake_banner_show", "fake_banner_click"}));
    EXPECT_EQ(analytics->Parameter("fake_banner_show", "ad_counter"), "0");

    // The event carries the counter before it is advanced. It starts at 1, so the Error show sends
    // 1, the Success show sends 2, and the counter ends at 3. The rewarded video counter is
    // separate and stays at 1.
    tracker.SendAdShow(s, AdModule::Interstitial, AdActionResultType::Error, 0, "e", "id", "Default");
    tracker.SendAdShow(s, AdModule::Interstitial, AdActionResultType::Success, 0, "", "id", "Default");
    EXPECT_EQ(analytics->Parameter("fake_interstitial_show", "ad_counter"), "2")
        << "an Error show counts too";
    EXPECT_EQ(tracker.WatchedInterstitialCounter, 3);
    EXPECT_EQ(tracker.WatchedRewardVideoCounter, 1);
}

} // namespace
