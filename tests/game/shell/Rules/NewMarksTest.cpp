/*
 * Checks which skins carry a mark for something new. A skin earns one when it has been won, or
 * when it asks for stars and the player has enough of them, even before it is bought. Show then
 * takes the mark away, and the count of unseen skins falls with it.
 */
#include "game/shell/Rules/NewMarks.h"

#include "game/shell/Player/Player.h"
#include "tests/game/shell/ShellFixture.h"

namespace {

using Tumblix::NewMarks;
using Tumblix::Player;
using Tumblix::RemoteKeys;
using Tumblix::SkinType;

using NewMarksTest = Tumblix::Testing::ShellFixture;

TEST_F(NewMarksTest, ShowForWonSkinsAndSkinsTheStarsReach) {
    firebase->remote[RemoteKeys::Skins] = R"([{"id":"pirate","enable":true,"cost":250,"need_stars":5},
        {"id":"robot","enable":true,"cost":0,"need_stars":0},{"id":"ninja","enable":true,"cost":100,"need_stars":0}])";
    EXPECT_FALSE(NewMarks::ShouldShow(SkinType::Skin3)) << "5 stars needed, none earned";
    EXPECT_FALSE(NewMarks::ShouldShow(SkinType::Skin4)) << "a calendar skin not won yet";
    EXPECT_FALSE(NewMarks::ShouldShow(SkinType::Skin2)) << "no stars needed: nothing to announce";
    Player::SetAdditionalStars(5);
    Player::BuySkin(SkinType::Skin4, Tumblix::GameAnalytics::ItemGetType::DailyReward);
    EXPECT_TRUE(NewMarks::ShouldShow(SkinType::Skin3)) << "before it is bought";
    EXPECT_TRUE(NewMarks::ShouldShow(SkinType::Skin4));
    // Skin3 counts through its stars and Skin4 through being won; Skin2 asks for no stars and
    // stays out.
    EXPECT_EQ(NewMarks::NotSeenCount(), 2);
    NewMarks::Show(SkinType::Skin4);
    EXPECT_FALSE(NewMarks::ShouldShow(SkinType::Skin4));
    EXPECT_EQ(NewMarks::NotSeenCount(), 1);
}

} // namespace
