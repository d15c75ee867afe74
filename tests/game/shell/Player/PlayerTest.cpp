/*
 * Drives the static Player record through its operations and compares the values in play with the
 * JSON stored under DataKey and, where they matter, with the analytics events and the log. The
 * record is loaded on first use and then held in memory, so a test that plants its own text does
 * so before the first access or calls Reload afterwards. The later tests feed damaged or
 * out-of-range texts and check what is kept, what is replaced and that the original text is set
 * aside.
 */
#include "game/shell/Player/Player.h"

#include "tests/game/shell/ShellFixture.h"
#include "tests/support/ProcessReset.h"

#include <functional>
#include <string>

namespace {

using Modules::General::CustomPrefstore;
using Tumblix::GameMode;
using Tumblix::Player;
using Tumblix::SkinType;
using Source = Tumblix::GameAnalytics::GemsEarningSource;
using Target = Tumblix::GameAnalytics::SpentGemsTarget;

struct PlayerTest : Tumblix::Testing::ShellFixture {
    // The record as stored, read back fresh, as the next run would see it.
    Player::Data Stored() {
        // Goes around the record held in memory, so a change that was made but not saved shows up
        // as a difference.
        return Orvo::FromJsonText<Player::Data>(CustomPrefstore::GetString(Player::DataKey));
    }
    // Drops the record in memory; the next access reads the prefs again.
    void Reload() { Player::Reload(); }
};

TEST_F(PlayerTest, AFreshInstallStartsWithTwentyGemsAndOneStartingGiftEvent) {
    std::vector<int> balances;
    Player::EventChangeGems::Action handler = [&](int gems) { balances.push_back(gems); };
    // Subscribed before the first access, because that access creates the record and gives the 20
    // gems.
    Player::EventChangeGems::Subscribe(handler);
    EXPECT_EQ(Player::Gems(), 20);
    EXPECT_EQ(CustomPrefstore::GetString(Player::DataKey),
              R"({"gems":20,"additionalStars":0,"modesInfos":[],"currentSkin":1,"unlockedSkins":[1]})");
    ASSERT_EQ(firebase->Names(), std::vector<std::string>{"gems_earned"});
    ASSERT_NE(firebase->Last("gems_earned"), nullptr);
    const auto& earned = *firebase->Last("gems_earned");
    EXPECT_EQ(
        Tumblix::Testing::Describe(earned),
        "gems_earned{match_number=0, minutes_in_game=0f, quantity=20, session_number=0, source=\"start\"}")
        << "no lvl and no match_type for the starting gift";
    // The balance change reaches the handler by way of Deliver, so the list is compared after it.
    Deliver();
    EXPECT_EQ(balances, std::vector<int>{20});
    // The handler holds a reference to the local list, so it must be removed before the test
    // returns.
    Player::EventChangeGems::Unsubscribe(handler);
}

TEST_F(PlayerTest, GemAndSkinOperationsAreStoredAtOnce) {
    // The last three members are the whole expected state after the step, not the change it makes.
    struct Step {
        const char* what;
        std::function<void()> run;
        int gems;
        SkinType currentSkin;
        std::vector<SkinType> unlocked;
    };
    // The steps build on each other, so their order matters: 20 + 15 = 35, a spend of 36 is
    // refused and leaves 35, and a spend of 35 leaves 0. BuySkin records the skin and its event
    // without touching the balance, and it does not change the skin being worn.
    const std::vector<Step> steps = {
        {"earn 15 in a level",
         [] { Player::AddGems(15, Source::Level, GameMode::Classic, 2); },
         35,
         SkinType::Classic,
         {SkinType::Classic}},
        {"spend more than held",
         [] { EXPECT_FALSE(Player::TryRemoveGems(36, Target::Skin)); },
         35,
         SkinType::Classic,
         {SkinType::Classic}},
        {"spend exactly the balance",
         [] { EXPECT_TRUE(Player::TryRemoveGems(35, Target::Skin)); },
         0,
         SkinType::Classic,
         {SkinType::Classic}},
        {"buy a skin",
         [] { Player::BuySkin(SkinType::Skin2, Tumblix::GameAnalytics::ItemGetType::Gems); },
         0,
         SkinType::Classic,
         {SkinType::Classic, SkinType::Skin2}},
        {"wear it",
         [] { Player::SetCurrentSkin(SkinType::Skin2); },
         0,
         SkinType::Skin2,
         {SkinType::Classic, SkinType::Skin2}},
        {"the same skin again is kept without a check",
         [] { Player::BuySkin(SkinType::Skin2, Tumblix::GameAnalytics::ItemGetType::Gems); },
         0,
         SkinType::Skin2,
         {SkinType::Classic, SkinType::Skin2, SkinType::Skin2}},
    };
    Player::Gems();
    for (const Step& step : steps) {
        SCOPED_TRACE(step.what);
        step.run();
        Player::Data stored = Stored();
        EXPECT_EQ(stored.gems, step.gems);
        EXPECT_EQ(stored.currentSkin, step.currentSkin);
        EXPECT_EQ(stored.unlockedSkins, step.unlocked);
        // Reloading after each step makes the next one start from what was stored, not from what
        // was left in memory.
        Reload();
        EXPECT_EQ(Player::Gems(), step.gems);
        EXPECT_EQ(Player::CurrentSkin(), step.currentSkin);
    }
    EXPECT_TRUE(Player::IsSkinUnlocked(SkinType::Skin2));
    EXPECT_FALSE(Player::IsSkinUnlocked(SkinType::Skin3));
    // The event carries 35, the amount of the accepted spend; the refused 36 is not what was last
    // reported.
    ASSERT_NE(firebase->Last("gems_spent"), nullptr);
    const auto& spent = *firebase->Last("gems_spent");
    EXPECT_EQ(
        Tumblix::Testing::Describe(spent),
        "gems_spent{match_number=0, minutes_in_game=0f, quantity=35, session_number=0, target=\"skin\"}");
    ASSERT_NE(firebase->Last("unlock_content"), nullptr);
    EXPECT_EQ(Tumblix::Testing::Describe(*firebase->Last("unlock_content")),
              "unlock_content{content_category=\"skin\", content_name=\"ninja\", match_number=0, "
              "minutes_in_game=0f, session_number=0, unlock_type=\"gems\"}");
}

TEST_F(PlayerTest, WearingTheSameSkinWritesNothing) {
    Player::Gems();
    // The record is already in memory, so this text is not parsed; it stays until something saves
    // the record over it. Loading first is what makes that work, since otherwise the marker itself
    // would be read as the record.
    CustomPrefstore::SetString(Player::DataKey, "marker");
    Player::SetCurrentSkin(SkinType::Classic);
    EXPECT_EQ(CustomPrefstore::GetString(Player::DataKey), "marker");
    Player::SetCurrentSkin(SkinType::Skin3);
    EXPECT_NE(CustomPrefstore::GetString(Player::DataKey), "marker");
}

TEST_F(PlayerTest, LevelRecordsAreDenseFromTheFirstLevel) {
    // Index 5 is the sixth level. The five before it have no record yet and are filled in with one
    // star each, so the list has no gaps and the total is 5 + 3 = 8.
    Player::CompleteLevel(GameMode::Ricochet, 5, 3);
    Player::Data stored = Stored();
    ASSERT_EQ(stored.modesInfos.size(), 1u);
    std::vector<int> stars;
    for (const auto& level : stored.modesInfos[0].levelsInfo)
        stars.push_back(level.receivedStars);
    EXPECT_EQ(stars, (std::vector<int>{1, 1, 1, 1, 1, 3}));
    // The result is the index of the next level to play, one past the last completed one.
    EXPECT_EQ(Player::GetLastLevelIndex(GameMode::Ricochet), 6);
    EXPECT_EQ(Player::GetModeStars(GameMode::Ricochet), 8);

    // A gem in a level never played makes a 0-star record: it counts as a record, not as a level to skip.
    Player::CollectGemOnLevel(GameMode::Classic, 0);
    // Six Ricochet records and the new Classic one make 7, although the Classic one has no stars.
    EXPECT_EQ(Player::CompletedLevesCount(), 7);
    // A record with 0 stars does not move the player on, so level 0 is still the next one.
    EXPECT_EQ(Player::GetLastLevelIndex(GameMode::Classic), 0);
    ASSERT_TRUE(Player::GetLevelInfo(GameMode::Classic, 0));
    EXPECT_TRUE(Player::GetLevelInfo(GameMode::Classic, 0)->wasGemCollected);

    // A later level raises the 0-star record before it to one star.
    Player::CompleteLevel(GameMode::Classic, 1, 2);
    ASSERT_TRUE(Player::GetLevelInfo(GameMode::Classic, 0));
    EXPECT_EQ(Player::GetLevelInfo(GameMode::Classic, 0)->receivedStars, 1);
    EXPECT_EQ(Player::GetLastLevelIndex(GameMode::Classic), 2);

    Player::SetAdditionalStars(4);
    Reload();
    // Ricochet gives 8, Classic 1 + 2 = 3 and the additional stars 4, which makes 15 after a
    // reload.
    EXPECT_EQ(Player::GetEarnedStars(), 8 + 3 + 4);
    // A level past the last record and a mode without any record both give an empty result.
    EXPECT_FALSE(Player::GetLevelInfo(GameMode::Classic, 2));
    EXPECT_FALSE(Player::GetLevelInfo(GameMode::MultiCannon, 0));
}

TEST_F(PlayerTest, ANegativeLevelIndexIsRefused) {
    Player::CompleteLevel(GameMode::Classic, -1, 3);
    Player::CollectGemOnLevel(GameMode::Classic, -2);
    // The refused calls must not leave a record behind either, hence the count of 0.
    EXPECT_EQ(Player::CompletedLevesCount(), 0);
    EXPECT_FALSE(Player::GetLevelInfo(GameMode::Classic, -1));
}

// A text with no record in it at all starts a new player; the text is kept aside first.
TEST_F(PlayerTest, AnUnreadableRecordIsKeptAsideBeforeANewOneReplacesIt) {
    // A cut-off array, a text that is not JSON and a valid null have one thing in common: none
    // holds an object whose members could be saved.
    for (const std::string broken : {"[1, 2", "gems: many", "null"}) {
        SCOPED_TRACE(broken);
        Orvo::Prefs::DeleteAll();
        // The prefs are cleared and the record dropped before the broken text goes in; otherwise
        // the record of the previous round would stay in memory and the text would not be read.
        Reload();
        CustomPrefstore::SetString(Player::DataKey, broken);
        EXPECT_EQ(Player::Gems(), 20);
        EXPECT_EQ(CustomPrefstore::GetString(Player::UnreadableDataKey), broken);
        EXPECT_TRUE(Logged("could not be read"));
        // The new record has already taken the place of the broken text under DataKey, so the copy
        // under the other key is the one that remains.
        EXPECT_EQ(Stored().gems, 20);
    }
}

TEST_F(PlayerTest, ARecordWithCommentsAndTrailingCommasStillReads) {
    CustomPrefstore::SetString(Player::DataKey, R"({"gems": 7, // kept by hand
        "unlockedSkins": [1, 3,],})");
    // The comment and the trailing commas count as readable, so nothing is set aside, unlike the
    // damaged records in the tests below.
    EXPECT_EQ(Player::Gems(), 7);
    EXPECT_TRUE(Player::IsSkinUnlocked(SkinType::Skin3));
    EXPECT_FALSE(CustomPrefstore::HasKey(Player::UnreadableDataKey));
    EXPECT_TRUE(firebase->events.empty()) << "no starting gift for an existing player";
}

// One member that does not read costs only itself: every other member is kept, the text as it was is kept
// aside, and no starting gift is given to an existing player.
TEST_F(PlayerTest, AStoredRecordIsReadMemberByMember) {
    struct Case {
        const char* name;
        const char* stored;
        int gems;
        int additionalStars;
        int classicStars;
        int classicRecords;
    };
    // The mistyped balance becomes 0, not the starting 20. In the cut-off text the second level
    // keeps its record but loses its unfinished number: 3 + 0 stars in 2 records. Broken records
    // in the middle are raised to one star because a later level was completed, so 2 + 1 + 1 + 3 =
    // 7. Mode 99 is dropped, and the empty second Classic record does not erase the star of the
    // first.
    const Case cases[] = {
        {"a mistyped balance", R"({"gems": "abc", "additionalStars": 90})", 0, 90, 0, 0},
        {"a cut-off text",
         R"({"gems": 7, "additionalStars": 5, "modesInfos": [{"mode": 1, "levelsInfo": [{"receivedStars": 3},
            {"receivedStars": 2)",
         7, 5, 3, 2},
        {"a broken level record keeps its place",
         R"({"gems": 1, "modesInfos": [{"mode": 1, "levelsInfo": [{"receivedStars": 2}, "x",
            {"receivedStars": "?"}, {"receivedStars": 3}]}]})",
         1, 0, 2 + 1 + 1 + 3, 4},
        {"a mode that does not exist and a second record of a mode",
         R"({"gems": 2, "modesInfos": [{"mode": 99, "levelsInfo": [{"receivedStars": 3}]},
            {"mode": 1, "levelsInfo": [{"receivedStars": 1}]}, {"mode": 1, "levelsInfo": []}]})",
         2, 0, 1, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Prefs, events and log are emptied for each case, so the text set aside, the missing gift
        // and the log line are known to come from this case.
        Orvo::Prefs::DeleteAll();
        ResetRules();
        firebase->events.clear();
        log.Clear();
        CustomPrefstore::SetString(Player::DataKey, c.stored);
        Reload();
        EXPECT_EQ(Player::Gems(), c.gems);
        EXPECT_EQ(Player::AdditionalStars(), c.additionalStars);
        EXPECT_EQ(Player::GetModeStars(GameMode::Classic), c.classicStars);
        EXPECT_EQ(Player::CompletedLevesCount(), c.classicRecords);
        EXPECT_EQ(CustomPrefstore::GetString(Player::UnreadableDataKey), c.stored);
        EXPECT_TRUE(Logged("partly unreadable"));
        EXPECT_TRUE(firebase->events.empty()) << "no starting gift for an existing player";
        // What is stored now reads back strictly as what is in play.
        EXPECT_EQ(Stored().gems, c.gems);
    }
}

// Numbers outside their range are held at the nearest bound, never wrapped, and the repair is logged.
TEST_F(PlayerTest, StoredNumbersOutOfRangeAreHeldNotWrapped) {
    struct Case {
        const char* stored;
        int gems;
        int stars;
        std::vector<SkinType> skins;
        SkinType current;
    };
    // The first two balances lie one above the largest 32-bit and 64-bit signed values, and both
    // are held at INT32_MAX. Negative numbers become 0, and 1000000 stars in one level become 3.
    // Of the skins, 99 and -1 are dropped while 1 and 3 stay, and the unknown current skin 42
    // falls back to Classic.
    const Case cases[] = {
        {R"({"gems": 2147483648})", INT32_MAX, 0, {SkinType::Classic}, SkinType::Classic},
        {R"({"gems": 9223372036854775808})", INT32_MAX, 0, {SkinType::Classic}, SkinType::Classic},
        {R"({"gems": -5, "additionalStars": -7})", 0, 0, {SkinType::Classic}, SkinType::Classic},
        {R"({"gems": 3, "modesInfos": [{"mode": 1, "levelsInfo": [{"receivedStars": 1000000}]}]})",
         3,
         3,
         {SkinType::Classic},
         SkinType::Classic},
        {R"({"gems": 3, "currentSkin": 42, "unlockedSkins": [1, 99, 3, -1]})",
         3,
         0,
         {SkinType::Classic, SkinType::Skin3},
         SkinType::Classic},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stored);
        // Without this, the message logged for the previous case would satisfy the check for this
        // one.
        log.Clear();
        CustomPrefstore::SetString(Player::DataKey, c.stored);
        Reload();
        EXPECT_EQ(Player::Gems(), c.gems);
        EXPECT_EQ(Player::GetEarnedStars(), c.stars);
        // Classic is expected even where the text has no skin list, so a loaded record does not
        // end up without a skin.
        EXPECT_EQ(Stored().unlockedSkins, c.skins);
        EXPECT_EQ(Player::CurrentSkin(), c.current);
        EXPECT_TRUE(Logged("partly unreadable"));
    }
}

TEST_F(PlayerTest, BalanceAndStarChangesSaturateAndNegativeAmountsAreRefused) {
    // This balance is 47 below INT32_MAX, so adding 1000 would overflow a 32-bit integer.
    CustomPrefstore::SetString(Player::DataKey, R"({"gems": 2147483600})");
    Reload();
    Player::AddGems(1000, Source::DailyReward, GameMode::None, 0);
    EXPECT_EQ(Player::Gems(), INT32_MAX);
    Player::AddGems(-1000, Source::DailyReward, GameMode::None, 0);
    EXPECT_EQ(Player::Gems(), INT32_MAX);
    // Taking away -5 would amount to adding 5, so the call reports failure and the balance stays
    // as it was.
    EXPECT_FALSE(Player::TryRemoveGems(-5, Target::Skin));
    EXPECT_EQ(Stored().gems, INT32_MAX);

    Player::CompleteLevel(GameMode::Classic, 0, 1000000);
    // The level already gives MaxLevelStars, so adding INT32_MAX takes the total past the range
    // and tests the sum itself, not just its parts.
    Player::SetAdditionalStars(INT32_MAX);
    EXPECT_EQ(Player::GetLevelInfo(GameMode::Classic, 0)->receivedStars, Player::MaxLevelStars);
    EXPECT_EQ(Player::GetEarnedStars(), INT32_MAX) << "the sum is held, not wrapped";
    Player::SetAdditionalStars(-3);
    EXPECT_EQ(Player::AdditionalStars(), 0);
}

} // namespace
