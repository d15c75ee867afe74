#include "game/shell/Config/GameConfig.h"

#include <gtest/gtest.h>

namespace {

using Tumblix::GameConfig;

TEST(GameConfigTest, TheInterfaceSpeedIsTheOverrideUnlessItIsZero) {
    EXPECT_FLOAT_EQ(GameConfig::GuiTimeScale(), GameConfig::Instance().guiTimeScale);
    GameConfig::SetGuiTimeScale(3.0f);
    EXPECT_FLOAT_EQ(GameConfig::GuiTimeScale(), 3.0f);
    GameConfig::SetGuiTimeScale(1e-45f); // approximately 0
    EXPECT_FLOAT_EQ(GameConfig::GuiTimeScale(), GameConfig::Instance().guiTimeScale);
    GameConfig::SetGuiTimeScale(0.0f);
}

} // namespace
