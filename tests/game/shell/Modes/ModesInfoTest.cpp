/*
 * Checks the mode list, its star thresholds and the bonus level draw by planting remote values,
 * player progress, a stored draw or level headers and then reading the results through static
 * calls. These calls work on state shared by the whole process, so the order inside a test
 * matters: a remote list has to be in place before the first GetModes, and a content root before
 * LoadData. The bonus draw also leaves its result in the prefs, where the next draw looks it up.
 */
#include "game/shell/Modes/ModesInfo.h"

#include "engine/base/Random.h"
#include "game/shell/Modes/BonusLevelConfig.h"
#include "tests/game/shell/ShellFixture.h"

#include <set>

namespace {

using Modules::General::CustomPrefstore;
using Tumblix::BonusLevelConfig;
using Tumblix::GameMode;
using Tumblix::ModesInfo;
using Tumblix::Player;
using Tumblix::RemoteKeys;

struct ModesInfoTest : Tumblix::Testing::ShellFixture {
    // LoadData fills a static container, so the levels are loaded again after each test; otherwise
    // headers read from a temporary folder would carry over into later tests.
    ~ModesInfoTest() override { Tumblix::LevelsRepository::LevelsContainer::LoadData(); }
};

TEST_F(ModesInfoTest, TheRemoteRecordEnablesModesAndSetsTheirStars) {
    firebase->remote[RemoteKeys::Modes] = R"([{"mode":"Ricochet","enable":true,"need_stars":9},
        {"mode":"Classic","enable":true,"need_stars":0},{"mode":"MultiCannon","enable":false,"need_stars":3}])";
    EXPECT_EQ(ModesInfo::GetModes(), (std::vector<GameMode>{GameMode::Classic, GameMode::Ricochet}))
        << "authored order; a disabled mode is left out";
    EXPECT_EQ(ModesInfo::GetRequiredStars(GameMode::Ricochet), 9);
    EXPECT_EQ(ModesInfo::GetTitle(GameMode::Ricochet), "RICOCHET");
    // A new player holds 0 stars, so the need of 9 keeps Ricochet enabled but closed.
    EXPECT_EQ(ModesInfo::GetOpenModes(), std::vector<GameMode>{GameMode::Classic});

    Player::SetAdditionalStars(4);
    // Level indexes start at 0, so completing index 1 also records level 0 with one star. The sum
    // is 4 + 1 + 3 + 1 = 9, exactly the Ricochet need, which shows that reaching the threshold is
    // enough.
    Player::CompleteLevel(GameMode::Classic, 1, 3); // 1 + 3 stars
    Player::CompleteLevel(GameMode::Classic, 2, 1);
    EXPECT_EQ(Player::GetEarnedStars(), 9);
    EXPECT_EQ(ModesInfo::GetOpenModes(), (std::vector<GameMode>{GameMode::Classic, GameMode::Ricochet}));
}

TEST_F(ModesInfoTest, TheRemoteListIsReadOncePerProcess) {
    // This first call fixes the list for the process, so it has to come before the remote value
    // changes.
    EXPECT_EQ(ModesInfo::GetModes().size(), 3u) << "the shipped default lists every authored mode";
    firebase->remote[RemoteKeys::Modes] = R"([{"mode":"Classic","enable":true,"need_stars":0}])";
    EXPECT_EQ(ModesInfo::GetModes().size(), 3u) << "a value activated later waits for the next run";
}

TEST_F(ModesInfoTest, AnUnreadableRemoteListLeavesNoModeRatherThanFailing) {
    firebase->remote[RemoteKeys::Modes] = "[{\"mode\":";
    EXPECT_TRUE(ModesInfo::GetModes().empty());
    EXPECT_TRUE(Logged("unreadable"));
}

TEST_F(ModesInfoTest, ABonusDrawNeverRepeatsTheStoredDrawOfTheSameMode) {
    // A fixed seed makes the draws the same on every run.
    Orvo::Random::InitState(7);
    struct Case {
        const char* what;
        int count;
    };
    for (Case c :
         {Case{"one level: always it", 1}, Case{"two levels: they alternate", 2}, Case{"five levels", 5}}) {
        SCOPED_TRACE(c.what);
        // Forgets the draw stored by the previous case, so each case starts unrestricted; -1
        // likewise matches no index in the first comparison.
        CustomPrefstore::DeleteKey(BonusLevelConfig::LastBonusLevelKey);
        int previous = -1;
        for (int i = 0; i < 20; ++i) {
            int index = BonusLevelConfig::DrawBonusLevelIndex(GameMode::BonusBig, c.count);
            ASSERT_GE(index, 0);
            ASSERT_LT(index, c.count);
            // With a single level there is nothing else to draw, so the no-repeat rule gives way
            // and index 0 comes back each time.
            if (c.count > 1)
                EXPECT_NE(index, previous);
            else
                EXPECT_EQ(index, 0);
            previous = index;
            auto stored = CustomPrefstore::GetObjectValue(BonusLevelConfig::LastBonusLevelKey,
                                                          BonusLevelConfig::LastBonusLevel{});
            EXPECT_EQ(stored.mode, GameMode::BonusBig);
            EXPECT_EQ(stored.index, index);
        }
    }
    // A mode without levels gives -1 rather than an index.
    EXPECT_EQ(BonusLevelConfig::DrawBonusLevelIndex(GameMode::BonusBig, 0), -1);
}

TEST_F(ModesInfoTest, TheLastDrawOfOneBonusModeDoesNotRestrictTheOther) {
    Orvo::Random::InitState(11);
    std::set<int> seen;
    for (int i = 0; i < 40; ++i) {
        // Each draw overwrites the stored one, so the BonusMedium entry is put back every round.
        // If it restricted BonusBig, index 0 would never be drawn and the set would hold just 1.
        CustomPrefstore::SetObjectValue(BonusLevelConfig::LastBonusLevelKey,
                                        BonusLevelConfig::LastBonusLevel{GameMode::BonusMedium, 0});
        seen.insert(BonusLevelConfig::DrawBonusLevelIndex(GameMode::BonusBig, 2));
    }
    EXPECT_EQ(seen, (std::set<int>{0, 1}));
}

TEST_F(ModesInfoTest, TheDrawnHeaderComesFromTheEnabledLevelsOfTheMode) {
    TestSupport::TempDir dir("levels");
    std::filesystem::create_directories(dir.path() / "LevelsRepository" / "Headers");
    auto header = [&](const char* name, const char* body) {
        std::ofstream(dir.path() / "LevelsRepository" / "Headers" / (std::string(name) + ".json")) << body;
    };
    // Mode 4 is BonusBig. With b2 disabled, its enabled levels are B3 (order 1) and then B1 (order
    // 2), so index 0 is B3 although b1 comes first by file name. The c1 header belongs to another
    // mode and must not be counted or drawn.
    header("b1", R"({"title": "B1", "mode": 4, "order": 2})");
    header("b2", R"({"title": "B2", "mode": 4, "order": 1, "isDisabled": true})");
    header("b3", R"({"title": "B3", "mode": 4, "order": 1})");
    header("c1", R"({"title": "C1", "mode": 1, "order": 0})");
    Orvo::Resources::SetContentRoot(dir.path());
    Tumblix::LevelsRepository::LevelsContainer::LoadData();
    EXPECT_EQ(Tumblix::LevelsRepository::LevelsContainer::GetEnabledLevelsCount(GameMode::BonusBig), 2);
    std::set<std::string> titles;
    for (int i = 0; i < 10; ++i) {
        auto drawn = BonusLevelConfig::GetBonusLevel(GameMode::BonusBig);
        ASSERT_TRUE(drawn);
        titles.insert(drawn->title);
    }
    EXPECT_EQ(titles, (std::set<std::string>{"B1", "B3"}));
    EXPECT_EQ(BonusLevelConfig::GetBonusLevel(GameMode::BonusMedium), nullptr);
    EXPECT_EQ(Tumblix::LevelsRepository::LevelsContainer::GetEnabledHeader(GameMode::BonusBig, 0)->title,
              "B3")
        << "ordered by order; equal orders keep file order";
}

TEST_F(ModesInfoTest, TheShippedBonusNumbersAreAuthored) {
    EXPECT_GT(BonusLevelConfig::LastChancesCount(), 0);
    EXPECT_GT(BonusLevelConfig::AddedProjectilesForLastChance(), 0);
}

} // namespace
