/*
 * Checks when the popup asking for a rating may appear. Three conditions have to hold together:
 * enough levels completed overall, enough wins today, and no showing today or click for the
 * running version. Wins arrive as finish events, so RateUs::Init has to come before the first of
 * them.
 */
#include "game/shell/Rules/RateUs.h"

#include "framework/core/Debug/TargetSettings.h"
#include "tests/game/shell/ShellFixture.h"

namespace {

using Finish = Tumblix::Level::LevelEvents::FinishType;
using Modules::General::CustomPrefstore;
using Tumblix::RateUs;

struct RateUsTest : Tumblix::Testing::ShellFixture {
    RateUsTest() {
        RateUs::Init();
        firebase->remote[Tumblix::RemoteKeys::RateUsLevelUnlock] = "2";
        // One call for index 1 meets an unlock of 2: progress follows the index of the level, not
        // the number of calls.
        Tumblix::Player::CompleteLevel(Tumblix::GameMode::Classic, 1, 3);
    }
    void Finished(Finish type, int times = 1) {
        for (int i = 0; i < times; ++i)
            Tumblix::Level::LevelEvents::EventFinish::Register(type);
        Deliver();
    }
};

TEST_F(RateUsTest, EnoughWinsTodayLetThePopupShowOncePerDay) {
    int needed = RateUs::Asset.Value().completedLevelsTodayForShow;
    // With 0 needed, the popup could be allowed before any win, and needed - 1 below would be
    // negative.
    ASSERT_GT(needed, 0);
    Finished(Finish::RunOutOfProjectiles, needed);
    EXPECT_EQ(RateUs::LevelsCompletedToday(), 0) << "lost levels do not count";
    Finished(Finish::Victory, needed - 1);
    EXPECT_FALSE(RateUs::CanShowRateUs());
    Finished(Finish::Victory);
    EXPECT_TRUE(RateUs::CanShowRateUs());
    RateUs::OnPopupShow();
    EXPECT_FALSE(RateUs::CanShowRateUs()) << "shown today";
    EXPECT_EQ(RateUs::RateUsShowCount(), 1);

    AdvanceHours(24);
    EXPECT_EQ(RateUs::LevelsCompletedToday(), 0) << "a new day starts from 0";
    EXPECT_FALSE(RateUs::CanShowRateUs());
    // Yesterday's wins are gone, so the full number is needed again.
    Finished(Finish::Victory, needed);
    EXPECT_TRUE(RateUs::CanShowRateUs());
}

TEST_F(RateUsTest, ARatedVersionIsNotAskedAgainUntilTheVersionChanges) {
    Finished(Finish::Victory, RateUs::Asset.Value().completedLevelsTodayForShow);
    ASSERT_TRUE(RateUs::CanShowRateUs());
    RateUs::OnRateUsClick();
    EXPECT_FALSE(RateUs::CanShowRateUs());
    // Today's wins still stand, so a stored version that differs from the running one is enough to
    // allow the popup again.
    CustomPrefstore::SetString(RateUs::ClickVersionKey, "0.0.1-older");
    EXPECT_TRUE(RateUs::CanShowRateUs());
    EXPECT_FALSE(RateUs::IsNativePopupAvailable());
    EXPECT_NE(RateUs::StoreUrl().find(Modules::General::TargetSettings::ApplicationIdentifier()),
              std::string::npos);
}

TEST_F(RateUsTest, TooFewCompletedLevelsKeepThePopupAway) {
    firebase->remote[Tumblix::RemoteKeys::RateUsLevelUnlock] = "3";
    Finished(Finish::Victory, RateUs::Asset.Value().completedLevelsTodayForShow);
    EXPECT_FALSE(RateUs::CanShowRateUs());
}

} // namespace
