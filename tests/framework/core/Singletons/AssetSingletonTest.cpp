/*
 * Loads settings objects from JSON files named after their types and checks the three outcomes: a
 * good file, no file and a broken file. The fixture writes the files into a temporary folder and
 * points the content root at it, so `Instance()` reads from there. When nothing usable is found,
 * an object with the field initialisers is used and a message is logged.
 */
#include "framework/core/Singletons/AssetSingleton.h"
#include "engine/base/LogCapture.h"
#include "engine/json/Json.h"
#include "engine/resources/Resources.h"

#include "support/TempDir.h"
#include "tests/support/ProcessReset.h"

#include <gtest/gtest.h>

#include <fstream>

using namespace Modules::General;

namespace Game {
struct TuningSettings : AssetSingleton<TuningSettings> {
    int shots = 3;
    std::string title = "default";
    ORVO_JSON_FIELDS(TuningSettings, shots, title)
};
struct MissingSettings : AssetSingleton<MissingSettings> {
    float speed = 1.5f;
    ORVO_JSON_FIELDS(MissingSettings, speed)
};
struct BrokenSettings : AssetSingleton<BrokenSettings> {
    int lives = 2;
    ORVO_JSON_FIELDS(BrokenSettings, lives)
};
} // namespace Game

namespace {

// Members are built in declaration order: `tempDir` must come before `root`, and `previous` must
// be read before the constructor body switches the content root.
struct AssetSingletonTest : ::testing::Test {
    Orvo::Testing::FreshProcessState fresh;
    TestSupport::TempDir tempDir{"asset_singleton"};
    std::filesystem::path root = tempDir.path();
    std::filesystem::path previous = Orvo::Resources::contentRoot();
    Orvo::LogCapture log;

    AssetSingletonTest() {
        std::filesystem::create_directories(root);
        // `title` is absent, so it must keep its initialiser. The temporary stream closes at the
        // end of the statement, so the file is complete before a test loads it.
        std::ofstream(root / "TuningSettings.json") << R"({"shots": 7})";
        // The value is cut off, so the file exists but is not valid JSON.
        std::ofstream(root / "BrokenSettings.json") << R"({"lives": )";
        Orvo::Resources::SetContentRoot(root);
        BuildInfo::SetDebugBuild(true);
    }
    ~AssetSingletonTest() override {
        Orvo::Resources::SetContentRoot(previous);
        std::filesystem::remove_all(root);
    }
};

TEST_F(AssetSingletonTest, LoadsTheAssetNamedAfterTheTypeOnceWithDefaultsForAbsentFields) {
    EXPECT_EQ(Game::TuningSettings::FileName(), "TuningSettings");
    // True before the first `Instance()` call, because the file alone is enough.
    EXPECT_TRUE(Game::TuningSettings::DoesInstanceExist());
    Game::TuningSettings& a = Game::TuningSettings::Instance();
    EXPECT_EQ(a.shots, 7);
    EXPECT_EQ(a.title, "default");
    EXPECT_EQ(&a, &Game::TuningSettings::Instance());
    EXPECT_TRUE(log.Entries().empty());
}

TEST_F(AssetSingletonTest, AMissingAssetWarnsOnceAndKeepsOneDefaultObject) {
    EXPECT_FALSE(Game::MissingSettings::DoesInstanceExist());
    Game::MissingSettings& a = Game::MissingSettings::Instance();
    Game::MissingSettings& b = Game::MissingSettings::Instance();
    EXPECT_EQ(&a, &b);
    EXPECT_FLOAT_EQ(a.speed, 1.5f);
    // Two `Instance()` calls give one entry, since the second returns the object already made.
    ASSERT_EQ(log.Entries().size(), 1u);
    EXPECT_EQ(log.Entries()[0].message, "No instance of MissingSettings found, using default values");
    // The file is still absent; the default object made by `Instance()` is what turns the answer
    // from false to true.
    EXPECT_TRUE(Game::MissingSettings::DoesInstanceExist());
}

TEST_F(AssetSingletonTest, AnUnreadableAssetIsReportedAndTheDefaultsAreUsed) {
    EXPECT_EQ(Game::BrokenSettings::Instance().lives, 2);
    EXPECT_TRUE(log.Contains("BrokenSettings"));
    EXPECT_TRUE(log.Contains("No instance of BrokenSettings found, using default values"));
}

} // namespace
