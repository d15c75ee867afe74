#include "engine/prefs/Prefs.h"
#include "game/level/Objects/Gem.h"
#include "game/level/Objects/Target.h"
#include "game/shell/Rules/DailyRewards.h"
#include "game/shell/Rules/LuckySpin.h"
#include "tests/game/play/PlayFixture.h"
#include "tests/game/shell/Advertising/AdvertisingFakes.h"
#include "tests/support/ProcessReset.h"
#include "tests/support/TempDir.h"

namespace Tumblix::Testing {
namespace {

namespace Objects = Tumblix::Level::Objects;

// What a player keeps, read back the way the next start of the game reads it: the stored settings saved and
// closed as a quit leaves them, every piece of process state forgotten, the database opened afresh.
struct ProgressAcrossRestartTest : PlayFixture {
    std::shared_ptr<FakeAdvertisingManager> ads = std::make_shared<FakeAdvertisingManager>();
    TestSupport::TempDir data{"progress_restart"};
    std::filesystem::path database = data.path() / "prefs.sqlite";

    ProgressAcrossRestartTest() {
        EXPECT_TRUE(Orvo::Prefs::Open(database));
        CustomAdvertisingManager::SetInstance(ads);
        ads->Initialize({}, nullptr, {}, {}, {});
        firebase->remote["rate_us_level_unlock"] = "1000";
        firebase->remote["free_skins_level_unlock"] = "1000";
        // Five shots; three stars for none spent, two for one, one for more.
        WriteLevel("L0", GameMode::Classic, 1, Bodies::OneTarget(), 5, 1, 0);
    }
    ~ProgressAcrossRestartTest() override { Orvo::Prefs::Close(); }

    // Leaves the level in play and its screens, and saves and closes the store as a quit does.
    void Quit() {
        for (Orvo::Scene* scene : engine.loadedScenes())
            engine.UnloadScene(*scene);
        UiLevelComplete::Protoform.DestroyInstance();
        UiLevel::Protoform.DestroyInstance();
        Step();
        Orvo::Prefs::Close();
        ASSERT_FALSE(Orvo::Prefs::HasKey(Player::DataKey)) << "nothing is left in memory";
    }
    // Quits, then starts again as described above.
    void Restart() {
        Quit();
        ResetRules();
        SetNow(now);
        ASSERT_TRUE(Orvo::Prefs::Open(database));
    }
    // Quits and plays on in this world, with the player's record read back from the disk.
    void ReopenForAnotherPlay() {
        Quit();
        ASSERT_TRUE(Orvo::Prefs::Open(database));
        Player::Reload();
    }

    // Wins the level in play after `shots` shots that hit nothing; the stars the result screen shows.
    int WinAfter(LevelScene& scene, int shots) {
        Tumblix::Level::Level& level = LevelOf(scene);
        for (int i = 0; i < shots; ++i) {
            Fire(false);
            EXPECT_TRUE(RunUntil([this] { return Ready(); }, 10.0)) << "the cannon is ready again";
        }
        EXPECT_FALSE(level.ActiveTargets().empty());
        if (level.ActiveTargets().empty())
            return -1;
        Objects::Target::EventCollidedWithProjectile::Register(level.ActiveTargets().front());
        EXPECT_TRUE(RunUntil([] {
            return UiLevelComplete::Protoform.HasInstance() &&
                   UiLevelComplete::Protoform.Instance()->IsShown();
        }));
        return scene.EarnedStarsCount();
    }
    // The level's gem reaches the counter, as a gem reports the end of its flight.
    void CollectTheGem() {
        Objects::Gem::EventFlightEnd::Register();
        Step();
    }
};

// A worse replay, even one that collects the gem, keeps the three stars of the first win and adds the gem.
TEST_F(ProgressAcrossRestartTest, AWorseReplayKeepsTheBestStarsAndTheCollectedGem) {
    const int startingGems = Player::Gems();
    ASSERT_EQ(WinAfter(StartLevelScene(GameMode::Classic, 0), 0), 3);
    ASSERT_NO_FATAL_FAILURE(ReopenForAnotherPlay());

    LevelScene& replay = StartLevelScene(GameMode::Classic, 0);
    CollectTheGem();
    ASSERT_EQ(WinAfter(replay, 2), 1) << "the replay itself earns one star";
    ASSERT_NO_FATAL_FAILURE(Restart());

    std::optional<Player::Data::LevelInfo> info = Player::GetLevelInfo(GameMode::Classic, 0);
    ASSERT_TRUE(info.has_value());
    EXPECT_EQ(info->receivedStars, 3);
    EXPECT_TRUE(info->wasGemCollected);
    EXPECT_EQ(Player::Gems(), startingGems + 1);
    EXPECT_EQ(Player::GetModeStars(GameMode::Classic), 3);
}

// A gem collected in a level the player then leaves unfinished stays collected, and its gem counted.
TEST_F(ProgressAcrossRestartTest, AGemCollectedInALevelLeftUnfinishedStaysCollected) {
    const int startingGems = Player::Gems();
    StartLevelScene(GameMode::Classic, 0);
    CollectTheGem();
    ASSERT_NO_FATAL_FAILURE(Restart());

    std::optional<Player::Data::LevelInfo> info = Player::GetLevelInfo(GameMode::Classic, 0);
    ASSERT_TRUE(info.has_value());
    EXPECT_TRUE(info->wasGemCollected);
    EXPECT_EQ(info->receivedStars, 0) << "the level is not won";
    EXPECT_EQ(Player::Gems(), startingGems + 1);
}

// A skin bought with gems, the day's reward and a spin of the wheel, with the shipped calendar and wheel.
TEST_F(ProgressAcrossRestartTest, APurchaseADailyRewardAndASpinSurviveARestart) {
    Player::AddGems(200, GameAnalytics::GemsEarningSource::Level, GameMode::Classic, 0);
    const int before = Player::Gems();
    ASSERT_TRUE(Player::TryRemoveGems(150, GameAnalytics::SpentGemsTarget::Skin));
    Player::BuySkin(SkinType::Skin2, GameAnalytics::ItemGetType::Gems);
    Player::SetCurrentSkin(SkinType::Skin2);

    DailyRewards::TryStartWeek();
    ASSERT_TRUE(DailyRewards::Take(0, false)); // 20 gems on the first day
    ASSERT_FALSE(DailyRewards::HasAvailableReward());

    const int spinsBefore = LuckySpin::AvailableSpinsCount();
    const int slot = LuckySpin::Spin();
    ASSERT_EQ(slot, 3) << "the first spin is scripted";
    ASSERT_EQ(LuckySpin::Rewards()[3].type, LuckySpinRewardType::Gems);
    Player::AddGems(LuckySpin::Rewards()[3].count, GameAnalytics::GemsEarningSource::LuckySpin,
                    GameMode::None, 0);
    ASSERT_NO_FATAL_FAILURE(Restart());

    EXPECT_TRUE(Player::IsSkinUnlocked(SkinType::Skin2));
    EXPECT_EQ(Player::CurrentSkin(), SkinType::Skin2);
    EXPECT_EQ(Player::Gems(), before - 150 + 20 + 50);
    EXPECT_EQ(DailyRewards::TakenRewardsCount(), 1);
    EXPECT_FALSE(DailyRewards::HasAvailableReward()) << "the day's reward is not given twice";
    EXPECT_EQ(LuckySpin::AvailableSpinsCount(), spinsBefore - 1);
    EXPECT_EQ(LuckySpin::Spin(), 4) << "the scripted spins go on where they were";
}

} // namespace
} // namespace Tumblix::Testing
