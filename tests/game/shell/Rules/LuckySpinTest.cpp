/*
 * Tests the prize wheel, from its remote settings through the choice of a slot to the limit on
 * spins. Spin returns a slot index, or -1 when there is nothing to grant; the first three results
 * are scripted, and later ones come from a stored bag of slot indexes. Counters, the start of the
 * window and the bag all live in the preference store, so a test can write AllSpinsKey to get past
 * the scripted spins.
 */
#include "game/shell/Rules/LuckySpin.h"

#include "engine/base/Random.h"
#include "tests/game/shell/ShellFixture.h"
#include "tests/support/ProcessReset.h"

#include <algorithm>
#include <map>

namespace {

using Modules::General::CustomPrefstore;
using Tumblix::LuckySpin;
using Tumblix::RemoteKeys;

struct LuckySpinTest : Tumblix::Testing::ShellFixture {
    void Wheel(const std::string& rewards, int spinsForDay = 3, int minLevel = 2) {
        // The old settings are dropped before the new text is in place, so the wheel has to be
        // read again on a later use. This lets a test change wheels midway.
        LuckySpin::ReloadSettings();
        firebase->remote[RemoteKeys::LuckySpin] = "{\"min_level\":" + std::to_string(minLevel) +
                                                  ",\"spins_for_day\":" + std::to_string(spinsForDay) +
                                                  ",\"rewards\":" + rewards + "}";
    }
    std::vector<int> Bag() {
        return CustomPrefstore::GetObjectValue(LuckySpin::RewardIndexesKey, std::vector<int>{});
    }
};

// The weights 1, 2, 1, 1 and 1 add up to a bag of six, with slot 1 in it twice.
const char* FiveSlots = R"([{"type":"Gems","count":10,"weight":1},{"type":"Gems","count":30,"weight":2},
    {"type":"BigBonusLevel","count":0,"weight":1},{"type":"Gems","count":100,"weight":1},
    {"type":"MediumBonusLevel","count":0,"weight":1}])";

TEST_F(LuckySpinTest, TheFirstThreeSpinsAreScriptedThenTheBagIsWalkedAndReshuffled) {
    Wheel(FiveSlots, 100);
    // A fixed seed makes the shuffle repeatable; the checks below count draws and do not depend on
    // their order.
    Orvo::Random::InitState(3);
    EXPECT_EQ(LuckySpin::Spin(), 3);
    EXPECT_EQ(LuckySpin::Spin(), 4);
    EXPECT_EQ(LuckySpin::Spin(), 0);
    EXPECT_FALSE(CustomPrefstore::HasKey(LuckySpin::RewardIndexesKey)) << "no bag before the fourth spin";

    // Six copies in the bag: each pass of six spins draws every slot as often as its weight.
    for (int pass = 0; pass < 3; ++pass) {
        std::map<int, int> drawn;
        for (int i = 0; i < 6; ++i)
            ++drawn[LuckySpin::Spin()];
        EXPECT_EQ(drawn, (std::map<int, int>{{0, 1}, {1, 2}, {2, 1}, {3, 1}, {4, 1}})) << "pass " << pass;
        // The bag is still full after a pass: a spin reads an entry and does not use it up.
        std::vector<int> bag = Bag();
        std::sort(bag.begin(), bag.end());
        EXPECT_EQ(bag, (std::vector<int>{0, 1, 1, 2, 3, 4}));
    }
    // 3 scripted spins and 3 passes of 6.
    EXPECT_EQ(CustomPrefstore::GetInt(LuckySpin::AllSpinsKey), 21);
}

TEST_F(LuckySpinTest, TheBagHoldsEachSlotAsOftenAsItsWeight) {
    Wheel(R"([{"type":"Gems","count":5,"weight":1},{"type":"Gems","count":6,"weight":2}])", 100);
    // Three spins already made put the next one past the script, so it has to build the bag.
    CustomPrefstore::SetInt(LuckySpin::AllSpinsKey, 3);
    LuckySpin::Spin();
    std::vector<int> bag = Bag();
    std::sort(bag.begin(), bag.end());
    EXPECT_EQ(bag, (std::vector<int>{0, 1, 1}));
}

TEST_F(LuckySpinTest, SpinsAreCountedInA24HourWindowFromItsFirstSpin) {
    Wheel(FiveSlots, 2);
    EXPECT_TRUE(LuckySpin::IsAvailable());
    EXPECT_EQ(LuckySpin::AvailableSpinsCount(), 2);
    LuckySpin::Spin();
    AdvanceHours(5);
    LuckySpin::Spin();
    EXPECT_FALSE(LuckySpin::IsAvailable());
    EXPECT_EQ(LuckySpin::AvailableSpinsCount(), 0);
    // The window opened with the first spin, 5 hours ago, so 24 - 5 = 19 hours are left. The
    // second spin did not move its start.
    EXPECT_NEAR(LuckySpin::GetUnlockTimeSpan().TotalHours(), 19.0, 1e-6);
    AdvanceHours(19);
    EXPECT_FALSE(LuckySpin::IsAvailable()) << "exactly 24 hours is not more than 24";
    AdvanceHours(0.01);
    EXPECT_TRUE(LuckySpin::IsAvailable());
    EXPECT_EQ(LuckySpin::AvailableSpinsCount(), 0) << "the stored count restarts only at the next spin";
    // This spin opens a window of its own, which leaves 2 - 1 = 1 spin and stores the present time
    // as the new start.
    LuckySpin::Spin();
    EXPECT_EQ(LuckySpin::AvailableSpinsCount(), 1) << "a new window";
    EXPECT_EQ(CustomPrefstore::GetDateTime(LuckySpin::LastSpinDateKey), now);
}

TEST_F(LuckySpinTest, AfterALevelTheWheelWaitsForEnoughCompletedLevels) {
    Wheel(FiveSlots, 3, 2);
    Tumblix::Player::CompleteLevel(Tumblix::GameMode::Classic, 0, 3);
    EXPECT_FALSE(LuckySpin::IsAvailableAtLevelComplete());
    Tumblix::Player::CompleteLevel(Tumblix::GameMode::Classic, 1, 3);
    EXPECT_TRUE(LuckySpin::IsAvailableAtLevelComplete());
}

TEST_F(LuckySpinTest, AnalyticsKeysNameTheRewardAndTheJackpot) {
    Wheel(FiveSlots);
    struct Case {
        int slot;
        const char* key;
    };
    // Slots 5 and -1 lie outside the wheel and give an empty key, whereas the type None, tested
    // below, throws.
    for (Case c : {Case{0, "10_gems"}, Case{1, "30_gems"}, Case{3, "100_gems_jackpot"},
                   Case{2, "big_bonus_level"}, Case{4, "medium_bonus_level"}, Case{5, ""}, Case{-1, ""}})
        EXPECT_EQ(LuckySpin::GenerateAnalyticsKey(c.slot), c.key) << c.slot;
    EXPECT_THROW(Tumblix::LuckySpinRewardTypeExtension::ToAnalyticsKey(Tumblix::LuckySpinRewardType::None),
                 std::invalid_argument);
}

TEST_F(LuckySpinTest, AStoredBagNamingSlotsTheWheelLacksIsRebuilt) {
    Wheel(R"([{"type":"Gems","count":5,"weight":1},{"type":"Gems","count":6,"weight":1}])", 100);
    CustomPrefstore::SetInt(LuckySpin::AllSpinsKey, 9);
    // This bag names six slots, but the wheel has two. Drawing a 4 would point past the rewards,
    // so the bag is built anew from 0 and 1, and six spins walk through it more than once.
    CustomPrefstore::SetObjectValue(LuckySpin::RewardIndexesKey, std::vector<int>{4, 0, 5, 1, 3, 2});
    for (int i = 0; i < 6; ++i) {
        int slot = LuckySpin::Spin();
        EXPECT_TRUE(slot == 0 || slot == 1) << slot;
    }
    std::vector<int> bag = Bag();
    std::sort(bag.begin(), bag.end());
    EXPECT_EQ(bag, (std::vector<int>{0, 1}));
}

TEST_F(LuckySpinTest, ANoneRewardIsRefusedBeforeTheSpinIsCounted) {
    Wheel(R"([{"type":"Jackpot","count":5,"weight":1}])", 100);
    CustomPrefstore::SetInt(LuckySpin::AllSpinsKey, 3);
    // The unknown type name reads as None. The spin gives up before either counter is written, so
    // it costs the player nothing.
    EXPECT_EQ(LuckySpin::Spin(), -1);
    EXPECT_EQ(CustomPrefstore::GetInt(LuckySpin::AllSpinsKey), 3);
    EXPECT_EQ(CustomPrefstore::GetInt(LuckySpin::SpinnedTodayKey), 0);

    // A bag left in the store could still offer slot 0; with none there, a weight of 0 builds an
    // empty one.
    CustomPrefstore::DeleteKey(LuckySpin::RewardIndexesKey);
    Wheel(R"([{"type":"Gems","count":5,"weight":0}])", 100);
    EXPECT_EQ(LuckySpin::Spin(), -1) << "an empty bag has nothing to draw";
    Wheel(R"([{"type":"Gems","count":5,"weight":1}])", 100);
    EXPECT_EQ(LuckySpin::Spin(), 0) << "a scripted slot the wheel lacks draws from the bag";
    CustomPrefstore::SetInt(LuckySpin::AllSpinsKey, -8);
    EXPECT_EQ(LuckySpin::Spin(), 0) << "a stored count below 0 is no scripted spin";
}

// Stored counters and remote numbers out of range are held (logged), never taken as they stand: a huge
// weight cannot build a huge bag, a negative count cannot give spins or take gems.
TEST_F(LuckySpinTest, CountersAndWeightsOutOfRangeAreHeld) {
    // 4294967296 is 2 to the power of 32 and would become 0 if cut to 32 bits; it is held at the
    // largest int instead. Negative counts and weights become 0.
    Wheel(R"([{"type":"Gems","count":-50,"weight":2000000000},{"type":"Gems","count":4294967296,"weight":-3},
        {"type":"Gems","count":5,"weight":1}])",
          3);
    EXPECT_EQ(LuckySpin::Rewards()[0].count, 0);
    EXPECT_EQ(LuckySpin::Rewards()[0].weight, LuckySpin::MaxWeight);
    EXPECT_EQ(LuckySpin::Rewards()[1].count, INT32_MAX);
    EXPECT_EQ(LuckySpin::Rewards()[1].weight, 0);
    EXPECT_TRUE(Logged("is held at"));

    CustomPrefstore::SetInt(LuckySpin::AllSpinsKey, 3);
    LuckySpin::Spin();
    // MaxWeight copies of slot 0, none of slot 1 and one of slot 2.
    EXPECT_EQ(Bag().size(), static_cast<size_t>(LuckySpin::MaxWeight + 1));

    // Taken as it stands, -1000 would leave 1003 spins, and the 1000 below would leave -997; the
    // results are kept between 0 and 3.
    CustomPrefstore::SetInt(LuckySpin::SpinnedTodayKey, -1000);
    EXPECT_EQ(LuckySpin::AvailableSpinsCount(), 3);
    CustomPrefstore::SetInt(LuckySpin::SpinnedTodayKey, 1000);
    EXPECT_EQ(LuckySpin::AvailableSpinsCount(), 0);
    CustomPrefstore::SetInt(LuckySpin::AllSpinsKey, INT32_MAX);
    LuckySpin::Spin();
    EXPECT_EQ(CustomPrefstore::GetInt(LuckySpin::AllSpinsKey), INT32_MAX) << "held, not wrapped";
}

} // namespace
