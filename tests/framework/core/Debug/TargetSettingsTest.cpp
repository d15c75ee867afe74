/*
 * Loads the settings asset from the source tree's content folder and checks the Android values it
 * supplies.
 */
#include "framework/core/Debug/TargetSettings.h"
#include "engine/resources/Resources.h"
#include "tests/support/ProcessReset.h"

#include <gtest/gtest.h>

using namespace Modules::General;

TEST(TargetSettings, TheShippedAssetNamesTheAndroidApplication) {
    auto previous = Orvo::Resources::contentRoot();
    Orvo::Resources::SetContentRoot(std::filesystem::path(TUMBLIX_SOURCE_DIR) / "content");
    // Reset after the root changes, so that the instance is loaded from the new folder.
    Orvo::Testing::ResetProcessState();
    EXPECT_TRUE(TargetSettings::DoesInstanceExist());
    EXPECT_EQ(TargetSettings::ApplicationIdentifier(), "com.tumblix.game");
    EXPECT_EQ(TargetSettings::VersionName(), "0.1.0");
    EXPECT_EQ(&TargetSettings::Instance().Settings(), &TargetSettings::Instance().androidSettings);
    // Drops the loaded instance before the old root returns, so later tests do not see it.
    Orvo::Testing::ResetProcessState();
    Orvo::Resources::SetContentRoot(previous);
}
