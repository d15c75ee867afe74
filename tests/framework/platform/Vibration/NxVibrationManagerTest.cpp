#include "framework/platform/Vibration/NxVibrationManager.h"

#include "engine/resources/Resources.h"
#include "framework/core/Exceptions.h"
#include "framework/core/Storage/CustomPrefstore.h"
#include "framework/platform/Vibration/NxVibrationSettings.h"
#include "tests/framework/platform/PlatformFixture.h"
#include "tests/support/ProcessReset.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

using namespace Modules::General;
using Modules::General::Testing::PlatformFixture;
using Orvo::JavaArgs;

namespace {

// Every kind but None, in the table's order.
constexpr VibrationType AllKinds[] = {VibrationType::Standard,
                                      VibrationType::Alert,
                                      VibrationType::Peek,
                                      VibrationType::Pop,
                                      VibrationType::Cancel,
                                      VibrationType::TryAgain,
                                      VibrationType::Failed,
                                      VibrationType::NotificationSuccess,
                                      VibrationType::NotificationWarning,
                                      VibrationType::NotificationError,
                                      VibrationType::ImpactLight,
                                      VibrationType::ImpactMedium,
                                      VibrationType::ImpactHeavy,
                                      VibrationType::Selection};

// Runs with a content folder of its own holding the settings asset it is given (none: the defaults).
struct NxVibrationManagerTest : PlatformFixture {
    TestSupport::TempDir root{"vibration"};
    std::filesystem::path previous = Orvo::Resources::contentRoot();

    NxVibrationManagerTest() { Orvo::Resources::SetContentRoot(root.path()); }
    ~NxVibrationManagerTest() override { Orvo::Resources::SetContentRoot(previous); }
    void Asset(const std::string& json) {
        std::ofstream(root.path() / "NxVibrationSettings.json") << json;
        Orvo::Testing::ResetProcessState();
        BuildInfo::SetDebugBuild(true);
    }
    std::vector<JavaArgs> Played() {
        std::vector<JavaArgs> played;
        for (const auto& record : StaticCalls(NxVibrationManager::METHOD_PLAY_VIBRATION))
            played.push_back(record.args);
        return played;
    }
};

} // namespace

TEST_F(NxVibrationManagerTest, WithTheSwitchNeverWrittenAKindPlaysItsPresetAsLongIntBoolean) {
    NxVibrationManager::PlayVibration(VibrationType::ImpactHeavy);
    NxVibrationManager::PlayVibration(VibrationType::Selection);
    EXPECT_EQ(Played(), (std::vector<JavaArgs>{{int64_t{35}, 200, false}, {int64_t{15}, 15, true}}));
    EXPECT_EQ(Calls(Orvo::JavaCallRecord::Kind::FindClass).at(0).className,
              "com.nxtoolset.NxVibrationManager.NxVibrationManager");
}

TEST_F(NxVibrationManagerTest, NothingPlaysWhenAnyCheckSaysNo) {
    NxVibrationManager::PlayVibration(VibrationType::None);
    EXPECT_TRUE(Played().empty());

    NxVibrationManager::SetIsVibrationEnabled(false);
    EXPECT_EQ(Orvo::Prefs::GetInt(NxVibrationManager::VIBRATION_KEY, -1), 0);
    for (VibrationType kind : AllKinds)
        NxVibrationManager::PlayVibration(kind);
    EXPECT_TRUE(Played().empty());
    NxVibrationManager::SetIsVibrationEnabled(true);

    Asset(
        R"({"vibrationSettingsList": [{"type": 105, "milliseconds": 35, "amplitude": 200, "disabled": true}]})");
    NxVibrationManager::PlayVibration(VibrationType::ImpactHeavy);
    EXPECT_TRUE(Played().empty());

    Asset(R"({"isVibrationOn": false})");
    NxVibrationManager::PlayVibration(VibrationType::ImpactHeavy);
    EXPECT_TRUE(Played().empty());
}

TEST_F(NxVibrationManagerTest, TheChecksComeInOrderSwitchThenKindAndAssetThenPreset) {
    // A kind missing from the presets fails only once every earlier check has passed.
    Asset(R"({"vibrationSettingsList": []})");
    NxVibrationManager::SetIsVibrationEnabled(false);
    EXPECT_NO_THROW(NxVibrationManager::PlayVibration(VibrationType::Pop));
    NxVibrationManager::SetIsVibrationEnabled(true);
    EXPECT_NO_THROW(NxVibrationManager::PlayVibration(VibrationType::None));
    EXPECT_THROW(NxVibrationManager::PlayVibration(VibrationType::Pop), ArgumentException);

    Asset(R"({"isVibrationOn": false, "vibrationSettingsList": []})");
    EXPECT_NO_THROW(NxVibrationManager::PlayVibration(VibrationType::Pop));
    EXPECT_TRUE(Played().empty());
}

TEST_F(NxVibrationManagerTest, APresetListHoldingAKindTwiceFailsTheTableBuild) {
    Asset(R"({"vibrationSettingsList": [{"type": 11}, {"type": 11}]})");
    EXPECT_THROW(NxVibrationSettings::Instance().DefaultAndroidPresets(), ArgumentException);
}

TEST_F(NxVibrationManagerTest, TheShippedAssetHoldsTheDefaultPresetOfEveryKind) {
    Orvo::Resources::SetContentRoot(TUMBLIX_SOURCE_DIR "/content");
    Orvo::Testing::ResetProcessState();
    ASSERT_TRUE(NxVibrationSettings::DoesInstanceExist());
    NxVibrationSettings& shipped = NxVibrationSettings::Instance();
    EXPECT_TRUE(shipped.IsVibrationOn());
    EXPECT_EQ(Orvo::ToJsonText(shipped.vibrationSettingsList),
              Orvo::ToJsonText(NxVibrationSettings::DefaultVibrationSettingsList()));
    for (VibrationType kind : AllKinds)
        EXPECT_EQ(shipped.GetAndroidVibrationPreset(kind).type, kind);
}
