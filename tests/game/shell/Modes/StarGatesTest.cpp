#include "game/level/LevelsRepository/LevelsContainer.h"
#include "game/shell/Modes/ModesInfo.h"
#include "game/shell/Skins/Skins.h"
#include "tests/game/shell/ShellFixture.h"

#include <algorithm>
#include <string>
#include <vector>

namespace {

using Tumblix::GameMode;
using Tumblix::ModesInfo;
using Tumblix::Skins;
using Tumblix::LevelsRepository::LevelsContainer;

// A gate is fair when the stars a player can hold before it exceed it by at least a fifth: a player who
// misses a star here and there still gets through.
bool LeavesAFifthSpare(int reachable, int need) {
    return reachable * 5 >= need * 6;
}

// What the shipped levels of a mode give at best: every enabled level won with one figure.
int MostStars(GameMode mode) {
    int stars = 0;
    for (int i = 0; i < LevelsContainer::GetEnabledLevelsCount(mode); ++i)
        if (auto header = LevelsContainer::GetEnabledHeader(mode, i))
            stars += header->GetEarnedStars(1);
    return stars;
}

struct StarGatesTest : Tumblix::Testing::ShellFixture {
    StarGatesTest() { LevelsContainer::LoadData(); }

    // Opens the modes in the order of their gates, each with the stars of the modes opened before it, as a
    // player on the shipped remote defaults meets them; returns the stars of every mode that opens.
    int OpenModesInGateOrder() {
        std::vector<GameMode> modes = ModesInfo::GetModes();
        std::stable_sort(modes.begin(), modes.end(), [](GameMode a, GameMode b) {
            return ModesInfo::GetRequiredStars(a) < ModesInfo::GetRequiredStars(b);
        });
        int reachable = 0;
        for (GameMode mode : modes) {
            const int need = ModesInfo::GetRequiredStars(mode);
            const std::string title = ModesInfo::GetTitle(mode);
            EXPECT_TRUE(LeavesAFifthSpare(reachable, need))
                << title << " needs " << need << " stars; the modes before it give " << reachable;
            EXPECT_GT(MostStars(mode), 0) << title << " ships no level that gives stars";
            reachable += MostStars(mode);
        }
        return reachable;
    }
};

TEST_F(StarGatesTest, EveryModeGateIsReachableFromTheModesBeforeIt) {
    ASSERT_FALSE(ModesInfo::GetModes().empty());
    EXPECT_EQ(ModesInfo::GetRequiredStars(ModesInfo::GetModes().front()), 0) << "the first mode is open";
    OpenModesInGateOrder();
}

TEST_F(StarGatesTest, EverySkinsStarNeedIsReachableFromTheModes) {
    const int reachable = OpenModesInGateOrder();
    int gated = 0;
    for (const Skins::Skin& skin : Skins::GetSkins()) {
        if (!skin.purchase.isEnabled || skin.purchase.needStars <= 0)
            continue;
        ++gated;
        EXPECT_TRUE(LeavesAFifthSpare(reachable, skin.purchase.needStars))
            << skin.purchase.analyticsKey << " needs " << skin.purchase.needStars << " stars of "
            << reachable;
    }
    EXPECT_GT(gated, 0) << "no skin asks for stars: the check above checked nothing";
}

// The check itself, on gates a fifth short and just fair.
TEST(StarGateRule, AsksForAFifthAboveTheGate) {
    EXPECT_TRUE(LeavesAFifthSpare(36, 30));
    EXPECT_FALSE(LeavesAFifthSpare(35, 30));
    EXPECT_FALSE(LeavesAFifthSpare(57, 60));
    EXPECT_TRUE(LeavesAFifthSpare(0, 0));
}

} // namespace
