/*
 * Exercises the daily gift calendar: which day is due, what a claim grants, how weeks follow each
 * other and when the calendar opens by itself. Weeks come from remote JSON, while progress lies in
 * the preference store, so some tests reach odd states by writing its keys directly. TryStartWeek
 * settles the current week, Take grants one slot and moves the count on, and HasAvailableReward
 * weighs the date of the last claim against the clock.
 */
#include "game/shell/Rules/DailyRewards.h"

#include "game/shell/Analytics/Days.h"
#include "tests/game/shell/ShellFixture.h"

namespace {

using Modules::General::CustomPrefstore;
using Tumblix::DailyRewards;
using Tumblix::Player;
using Tumblix::RemoteKeys;
using Tumblix::Reward;
using Tumblix::SkinType;

struct DailyRewardsTest : Tumblix::Testing::ShellFixture {
    DailyRewardsTest() {
        // The second week holds one good day and two that grant nothing: an entry that is no
        // object becomes an empty slot, and a skin name outside the catalogue makes a day that
        // Take refuses.
        firebase->remote[RemoteKeys::DailyBonus] =
            R"([[{"type":"gems","count":10},{"type":"robot"},{"type":"gems","count":30}],
                [{"type":"gems","count":40},"not a day",{"type":"unknown_skin"}]])";
        SetNow(Orvo::DateTime(2026, 3, 10, 23, 59, 0));
        Player::Gems();
    }
};

TEST_F(DailyRewardsTest, OneRewardPerCalendarDayAcrossMidnight) {
    EXPECT_TRUE(DailyRewards::HasAvailableReward()) << "a fresh install";
    DailyRewards::TryStartWeek();
    EXPECT_EQ(DailyRewards::TakenRewardsCount(), 0);
    ASSERT_TRUE(DailyRewards::Take(0, false));
    // The 20 starting gems and the 10 of the first day.
    EXPECT_EQ(Player::Gems(), 30);
    EXPECT_FALSE(DailyRewards::HasAvailableReward());
    EXPECT_EQ(DailyRewards::DateNext(), Orvo::DateTime(2026, 3, 11));

    // 0.99 of a minute is 59.4 seconds, which stops just short of midnight.
    AdvanceHours(0.99 / 60);
    EXPECT_FALSE(DailyRewards::HasAvailableReward()) << "23:59:59";
    SetNow(Orvo::DateTime(2026, 3, 11, 0, 0, 0));
    EXPECT_TRUE(DailyRewards::HasAvailableReward()) << "midnight";

    // Missed days do not pile up: one reward is waiting however long the player was away.
    SetNow(Orvo::DateTime(2026, 3, 20, 10, 0, 0));
    ASSERT_TRUE(DailyRewards::Take(1, true));
    EXPECT_TRUE(Player::IsSkinUnlocked(SkinType::Skin4));
    EXPECT_EQ(Player::Gems(), 30) << "doubling does not apply to a skin";
    EXPECT_FALSE(DailyRewards::HasAvailableReward());
}

TEST_F(DailyRewardsTest, WeeksAdvanceWhenFinishedAndTheLastWeekRepeats) {
    struct Day {
        int week;
        int index;
        bool isX2;
        int gems;
    };
    DailyRewards::TryStartWeek();
    ASSERT_TRUE(DailyRewards::Take(0, true));
    EXPECT_EQ(Player::Gems(), 40) << "a doubled gem reward grants twice the count";
    // These claims fall on the same day as the first and still succeed. Take does not enforce one
    // claim per day, so a caller has to ask HasAvailableReward first.
    ASSERT_TRUE(DailyRewards::Take(1, false));
    ASSERT_TRUE(DailyRewards::Take(2, false));
    DailyRewards::TryStartWeek();
    EXPECT_EQ(DailyRewards::WeekIndex(), 1);
    EXPECT_EQ(DailyRewards::TakenRewardsCount(), 0);
    // Days that grant nothing keep their place, so slot indexes still match the remote list.
    EXPECT_EQ(DailyRewards::CurrentWeekConfig().size(), 3u);

    ASSERT_TRUE(DailyRewards::Take(0, false));
    // An empty slot passes the day without a reward; a skin the catalogue lacks is refused.
    int gems = Player::Gems();
    EXPECT_TRUE(DailyRewards::Take(1, false));
    EXPECT_EQ(Player::Gems(), gems);
    EXPECT_EQ(DailyRewards::TakenRewardsCount(), 2);
    EXPECT_FALSE(DailyRewards::Take(2, false));
    EXPECT_EQ(DailyRewards::TakenRewardsCount(), 2);
    EXPECT_FALSE(DailyRewards::Take(3, false)) << "outside the week";
    EXPECT_FALSE(DailyRewards::Take(-1, false));

    CustomPrefstore::SetInt(DailyRewards::WeekIndexKey, 5);
    // Two calls must return the same object, since a caller may hold the week by reference.
    EXPECT_EQ(&DailyRewards::CurrentWeekConfig(), &DailyRewards::CurrentWeekConfig());
    EXPECT_EQ(DailyRewards::CurrentWeekConfig()[0]->count, 40) << "past the last week, the last one repeats";
    CustomPrefstore::SetInt(DailyRewards::WeekIndexKey, -3);
    EXPECT_EQ(DailyRewards::CurrentWeekConfig()[0]->count, 10) << "a stored index below 0 gives the first";
}

TEST_F(DailyRewardsTest, ClaimsAreReportedWithWeekDayAndDoubling) {
    DailyRewards::TryStartWeek();
    DailyRewards::Take(0, true);
    DailyRewards::Take(1, false);
    std::vector<std::string> claims;
    for (const auto& e : firebase->events)
        if (e.name == "dailygift")
            claims.push_back(Tumblix::Testing::Describe(e));
    ASSERT_EQ(claims.size(), 2u);
    // The report counts week and day from 1, so slot 0 of week 0 reads 1_1, and doubling appears
    // as a suffix of the reward type.
    EXPECT_EQ(claims[0], "dailygift{match_number=0, day_number=0, minutes_in_game=0f, session_number=0, "
                         "day_number_claim=\"1_1\", action=\"claim\", reward_type=\"gems_x2\"}");
    EXPECT_NE(claims[1].find("day_number_claim=\"1_2\", action=\"claim\", reward_type=\"skin\""),
              std::string::npos);
}

TEST_F(DailyRewardsTest, TheCalendarOpensByItselfAtMostOncePerDay) {
    EXPECT_FALSE(DailyRewards::CanShowAutomatically()) << "the shooting tutorial is not done";
    CustomPrefstore::SetObjectValue(
        Tumblix::TutorialManager::DataKey,
        Tumblix::TutorialManager::Data{{Tumblix::TutorialType::ClassicModeShootingTutorial}});
    Tumblix::Days::Init();
    EXPECT_FALSE(DailyRewards::CanShowAutomatically()) << "the first day";
    // From 23:59 one hour leads into the next date, so the second Init counts day 2 although far
    // less than 24 hours went by.
    AdvanceHours(1);
    Tumblix::Days::Init();
    EXPECT_EQ(Tumblix::Days::Current(), 2);
    EXPECT_TRUE(DailyRewards::CanShowAutomatically());
    // No gift is claimed here, so it is the showing itself that keeps the calendar shut until the
    // next date.
    DailyRewards::ShowCalendarAutomatically();
    EXPECT_FALSE(DailyRewards::CanShowAutomatically()) << "again the same day";
    AdvanceHours(24);
    EXPECT_TRUE(DailyRewards::CanShowAutomatically());
}

TEST_F(DailyRewardsTest, TheCountdownCallsBackOnceThePointIsPassed) {
    Tumblix::CountdownTimer timer;
    int calls = 0;
    timer.Start(now.AddMinutes(1), [&] { ++calls; });
    Step();
    EXPECT_EQ(calls, 0);
    AdvanceHours(1.0 / 60);
    Step();
    EXPECT_EQ(calls, 0) << "exactly the target is not past it";
    // 3.6 seconds more take the clock past the target.
    AdvanceHours(0.001);
    Step(0.02, 3);
    EXPECT_EQ(calls, 1);
}

TEST_F(DailyRewardsTest, AStoredCountPastTheWeekFinishesIt) {
    CustomPrefstore::SetInt(DailyRewards::TakenRewardsCountKey, 9); // the week was longer once
    // Nine days taken in a week of three: the surplus is dropped, not carried into the next week.
    // The negative count further down reads as 0 and leaves the week where it is.
    DailyRewards::TryStartWeek();
    EXPECT_EQ(DailyRewards::WeekIndex(), 1);
    EXPECT_EQ(DailyRewards::TakenRewardsCount(), 0);
    CustomPrefstore::SetInt(DailyRewards::TakenRewardsCountKey, -5);
    DailyRewards::TryStartWeek();
    EXPECT_EQ(DailyRewards::TakenRewardsCount(), 0);
    EXPECT_EQ(DailyRewards::WeekIndex(), 1);
}

TEST_F(DailyRewardsTest, AnUnreadableCalendarOffersNoDayInsteadOfFailing) {
    firebase->remote[RemoteKeys::DailyBonus] = "{\"weeks\":";
    // JSON cut off in the middle gives an empty week, so slot 0 lies outside it and the claim is
    // refused.
    EXPECT_TRUE(DailyRewards::CurrentWeekConfig().empty());
    EXPECT_FALSE(DailyRewards::Take(0, false));
}

// A stored date with no next day (the last of the calendar) is no date: the menu's start must not fail on it,
// and the gift is offered.
TEST_F(DailyRewardsTest, ALastTakeDateOutOfRangeReadsAsNoDate) {
    for (Orvo::DateTime stored : {Orvo::DateTime(9999, 12, 31), Orvo::DateTime::MaxValue()}) {
        CustomPrefstore::SetDateTime(DailyRewards::LastTakeDateKey, stored);
        // The log is cleared for each date, so that the message found below belongs to this one.
        // The flag starts as false, so that a throw cannot pass for an offered gift.
        log.Clear();
        bool available = false;
        EXPECT_NO_THROW(available = DailyRewards::HasAvailableReward());
        EXPECT_TRUE(available);
        EXPECT_NO_THROW(DailyRewards::CanShowAutomatically());
        EXPECT_TRUE(Logged("out of range"));
    }
    DailyRewards::TryStartWeek();
    ASSERT_TRUE(DailyRewards::Take(0, false));
    EXPECT_FALSE(DailyRewards::HasAvailableReward()) << "taking it stores a date in range again";
}

// Remote gem counts that would take gems or wrap the balance are refused; a doubled reward is held.
TEST_F(DailyRewardsTest, RemoteGemCountsOutOfRangeAreRefusedOrHeld) {
    // 2147483648 is one more than an int holds and would wrap to a negative count; 2147483647 just
    // fits.
    firebase->remote[RemoteKeys::DailyBonus] =
        R"([[{"type":"gems","count":-1000},{"type":"gems","count":2147483648},{"type":"gems","count":2147483647}]])";
    const DailyRewards::Week& week = DailyRewards::CurrentWeekConfig();
    ASSERT_EQ(week.size(), 3u);
    EXPECT_FALSE(week[0]) << "a negative count is no reward";
    EXPECT_FALSE(week[1]) << "a count past the largest int is no reward";
    EXPECT_TRUE(Logged("is refused"));
    DailyRewards::TryStartWeek();
    ASSERT_TRUE(DailyRewards::Take(0, false));
    EXPECT_EQ(Player::Gems(), 20);
    // Slot 1 is passed over, as Take does not insist on the next slot in turn. Doubling gives
    // 4294967294, which is held at the largest int, and the 20 gems already there must not wrap
    // the sum.
    ASSERT_TRUE(DailyRewards::Take(2, true));
    EXPECT_EQ(Player::Gems(), INT32_MAX);
}

} // namespace
