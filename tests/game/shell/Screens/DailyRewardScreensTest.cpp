/*
 * Plays the reward calendar and the popup that hands out a day's reward, from the tap on a cell to
 * the balance, the cell states and the analytics events. Calendar() shows the shared screen and
 * counts its hide callbacks, TakeDay taps a cell, and Popup() fetches the popup that answers.
 * Settle() then runs the engine until the popup's animations are over. Video offers are answered
 * from a queue the test fills, and AdvanceHours moves the clock on to open the next cell.
 */
#include "game/shell/Screens/DailyRewardScreens.h"
#include "game/shell/Firebase/Firebase.h"
#include "game/shell/Player/Player.h"
#include "game/shell/Rules/DailyRewards.h"
#include "game/shell/Ui/UiWaiting.h"
#include "tests/game/shell/Screens/ScreensFixture.h"
#include "tests/support/ProcessReset.h"

#include <algorithm>
#include <any>
#include <string>
#include <vector>

namespace {

using Tumblix::DailyRewards;
using Tumblix::DailyRewardState;
using Tumblix::Player;
using Tumblix::UiCalendar;
using Tumblix::UiDailyReward;
using VideoResult = Tumblix::CustomAdvertisingManager::VideoResult;

struct DailyRewardScreensTest : Tumblix::Testing::ScreensFixture {
    int calendarHidden = 0;
    // Used from front to back, one for each video request. With the queue empty the answer is
    // NoAds.
    std::vector<VideoResult> videoAnswers;

    DailyRewardScreensTest() {
        Tumblix::MenuScreenHooks::Current().showVideo = [this](std::function<void(VideoResult)> onResult,
                                                               std::function<void()>) {
            // The answer is copied out and removed before the callback runs, so a callback that
            // asks for another video gets the next answer, not the same one again.
            VideoResult r = videoAnswers.empty() ? VideoResult::NoAds : videoAnswers.front();
            if (!videoAnswers.empty())
                videoAnswers.erase(videoAnswers.begin());
            onResult(r);
        };
    }
    ~DailyRewardScreensTest() override {
        UiDailyReward::Protoform.DestroyInstance();
        UiCalendar::Protoform.DestroyInstance();
        Tumblix::Ui::UiWaiting::Protoform.DestroyInstance();
    }

    // Repeated calls show the same instance, so a reference from an earlier call stays usable, and
    // `calendarHidden` adds up over all of them.
    UiCalendar& Calendar(bool automatically = false) {
        UiCalendar* calendar = UiCalendar::Protoform.Instance();
        EXPECT_NE(calendar, nullptr);
        calendar->Show(automatically, [this](std::any) { ++calendarHidden; });
        Step();
        return *calendar;
    }
    std::vector<DailyRewardState> States(UiCalendar& c) {
        std::vector<DailyRewardState> states;
        for (const auto& cell : c.dailyRewards)
            states.push_back(cell.Get()->State());
        return states;
    }
    // A closed popup may live on as an inactive object, so an inactive one counts as none.
    UiDailyReward* Popup() {
        UiDailyReward* popup = UiDailyReward::Protoform.Instance();
        return popup && popup->sceneObject().activeSelf() ? popup : nullptr;
    }
    void TakeDay(UiCalendar& c, int index) {
        // Indices count from zero and the object names from one: index 1 taps Day2/Take.
        Click(c.sceneObject(), "Safe/Content/Days/Day" + std::to_string(index + 1) + "/Take");
    }
    // Two seconds of engine time, in 40 frames.
    void Settle() { Step(0.05, 40); }
    // "dailygift" events whose action is `action`.
    int DailyGifts(const std::string& action) {
        return static_cast<int>(
            std::count_if(firebase->events.begin(), firebase->events.end(), [&](const auto& e) {
                // The quotes are part of the search, so an action that merely contains the word
                // does not match.
                return e.name == "dailygift" && Describe(e).find("\"" + action + "\"") != std::string::npos;
            }));
    }
};

constexpr auto NA = DailyRewardState::NotAvailable;
constexpr auto AV = DailyRewardState::Available;
constexpr auto TK = DailyRewardState::Taken;

TEST_F(DailyRewardScreensTest, TodaysRewardIsTakenThroughItsPopupAndTheCellsTurnOver) {
    UiCalendar& calendar = Calendar();
    EXPECT_EQ(States(calendar), (std::vector{AV, NA, NA, NA, NA, NA, NA}));
    EXPECT_EQ(Text(calendar.sceneObject(), "Safe/Content/Days/Day7/Day"), "Day 7");
    EXPECT_EQ(Text(calendar.sceneObject(), "Safe/Content/Days/Day1/Preview/Gems/Count"), "x20");
    const int gems = Player::Gems();

    TakeDay(calendar, 0);
    UiDailyReward* popup = Popup();
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(Text(popup->sceneObject(), "Panel/Title"), "Day 1");
    EXPECT_EQ(Text(popup->sceneObject(), "Panel/Gems/Count"), "x20");
    EXPECT_FALSE(popup->takeGemsButton.Get()->interactable()) << "the doubled offer comes first";
    Settle();
    EXPECT_TRUE(popup->takeGemsButton.Get()->interactable());
    Click(popup->sceneObject(), "Panel/Gems/Take");
    Click(popup->sceneObject(), "Panel/Gems/Take"); // a second tap before the popup has gone
    Settle();
    EXPECT_EQ(Popup(), nullptr);
    EXPECT_EQ(Player::Gems(), gems + 20) << "taken once";
    // Taking day 1 does not open day 2; that waits for the date to change.
    EXPECT_EQ(States(calendar), (std::vector{TK, NA, NA, NA, NA, NA, NA}));
    EXPECT_EQ(calendarHidden, 0) << "opened from the menu, the calendar stays";

    // The next day the second cell opens by itself, and a watched video doubles it.
    AdvanceHours(24);
    // The calendar is not shown again here, so the open screen has to pick up the new day in its
    // own frames.
    Step(0.05, 2);
    EXPECT_EQ(States(calendar), (std::vector{TK, AV, NA, NA, NA, NA, NA}));
    TakeDay(calendar, 1);
    ASSERT_NE(Popup(), nullptr);
    videoAnswers = {VideoResult::Skipped};
    Click(Popup()->sceneObject(), "Panel/TakeX2");
    Settle();
    ASSERT_NE(Popup(), nullptr) << "a skipped video leaves the popup open";
    videoAnswers = {VideoResult::Viewed};
    Click(Popup()->sceneObject(), "Panel/TakeX2");
    Settle();
    EXPECT_EQ(Popup(), nullptr);
    // Day 1 gave 20 and day 2 the doubled 60, twice its 30. The skipped video added nothing.
    EXPECT_EQ(Player::Gems(), gems + 20 + 60);
}

TEST_F(DailyRewardScreensTest, ClosingWithAnUntakenRewardSendsTheSkipEvent) {
    UiCalendar& calendar = Calendar();
    // Drops what opening the calendar sent, so that only the closing is counted.
    firebase->events.clear();
    Click(calendar.sceneObject(), "Safe/Close");
    EXPECT_EQ(calendarHidden, 1);
    EXPECT_EQ(DailyGifts("skip"), 1);

    // The second half takes the reward first, so the same click on Close has nothing to report as
    // skipped.
    Calendar();
    TakeDay(calendar, 0);
    Click(Popup()->sceneObject(), "Panel/Gems/Take");
    Settle();
    firebase->events.clear();
    Click(calendar.sceneObject(), "Safe/Close");
    EXPECT_EQ(DailyGifts("skip"), 0);
}

TEST_F(DailyRewardScreensTest, OpenedAutomaticallyItClosesAfterTheOneReward) {
    UiCalendar& calendar = Calendar(true);
    TakeDay(calendar, 0);
    Click(Popup()->sceneObject(), "Panel/Gems/Take");
    Settle();
    // Nobody clicked Close: with the automatic flag set, taking the reward is enough to hide the
    // calendar.
    EXPECT_EQ(calendarHidden, 1);
    EXPECT_FALSE(calendar.sceneObject().activeSelf());
}

TEST_F(DailyRewardScreensTest, AnEmptySlotShowsNoRewardAndItsDayPassesWithoutThePopup) {
    // Three slots: 20 gems, a plain 0 for the empty one, and 40 gems. It is set before the
    // calendar is shown, so the cells are filled from it.
    firebase->remote[Tumblix::RemoteKeys::DailyBonus] =
        R"([[{"type":"gems","count":20},0,{"type":"gems","count":40}]])";
    UiCalendar& calendar = Calendar();
    TakeDay(calendar, 0);
    Click(Popup()->sceneObject(), "Panel/Gems/Take");
    Settle();
    AdvanceHours(24);
    Step(0.05, 2);
    EXPECT_FALSE(Object(calendar.sceneObject(), "Safe/Content/Days/Day2/Preview/Gems")->activeSelf());
    EXPECT_FALSE(Object(calendar.sceneObject(), "Safe/Content/Days/Day2/Preview/Skin")->activeSelf());
    ASSERT_EQ(calendar.dailyRewards[1].Get()->State(), AV);
    const int gems = Player::Gems();
    TakeDay(calendar, 1);
    EXPECT_EQ(Popup(), nullptr);
    // The empty day still counts as taken, which moves the sequence on to day 3 although the
    // balance has not changed.
    EXPECT_EQ(DailyRewards::TakenRewardsCount(), 2);
    EXPECT_EQ(Player::Gems(), gems);
    EXPECT_EQ(calendar.dailyRewards[1].Get()->State(), TK);
}

} // namespace
