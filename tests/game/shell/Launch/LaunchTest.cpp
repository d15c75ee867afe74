// The launch from an empty data folder: the boot root switches to the launch scene, the consent window and
// the start-up queue run, then the first level or the menu opens. Each start runs in a process of its own:
// the queue and the service container belong to the process.
#include "engine/android/JavaRuntime.h"
#include "engine/sdk/AdMediationStandIn.h"
#include "framework/core/AssetLinks/GUIDMapper.h"
#include "framework/core/AssetLinks/OrvoResourceLoaders.h"
#include "framework/core/Initialization/InitializationQueue.h"
#include "framework/core/Scheduling/ThreadDispatcher.h"
#include "framework/core/ServiceLocator/Services.h"
#include "framework/platform/PlatformStartup.h"
#include "game/runtime/Input/InputTouch.h"
#include "game/shell/Launch/GDPRScreen.h"
#include "game/shell/Launch/Gdpr.h"
#include "game/shell/Launch/LaunchRequest.h"
#include "game/shell/Rules/RateUs.h"
#include "game/shell/Rules/TutorialManager.h"
#include "game/shell/Scenes/ShellScenes.h"
#include "game/shell/ShellStartup.h"
#include "tests/game/shell/ShellFixture.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <thread>

namespace {

using Tumblix::GameMode;

// The shipped content, copied (the resources refuse files that lead outside their root).
void CopyContentWithoutQueueConfiguration(const std::filesystem::path& to) {
    std::filesystem::copy(std::filesystem::path(TUMBLIX_SOURCE_DIR) / "content", to,
                          std::filesystem::copy_options::recursive |
                              std::filesystem::copy_options::overwrite_existing);
    std::filesystem::remove(to / "InitializationQueueConfiguration.json");
}

struct Switch {
    std::string path;
    std::shared_ptr<Core::ITransfer> data;
    bool hasTransition = false;
};

// The shipped content and empty stored settings; nothing registered in the container beforehand.
struct LaunchTest : Core::Testing::RuntimeFixture {
    std::vector<Switch> switches;

    LaunchTest() {
        Orvo::Resources::SetContentRoot(std::filesystem::path(TUMBLIX_SOURCE_DIR) / "content");
        Orvo::RegisterEngineTypes();
        Core::RegisterRuntimeTypes();
        Tumblix::RegisterShellTypes();
        Orvo::Prefs::DeleteAll();
    }

    // What the executable does before the boot scene loads.
    void StartRuntime() {
        Orvo::JavaRuntime::Default().MarkMainThread();
        Modules::General::ThreadDispatcher::Initialize();
        Modules::General::PlatformStartup::Install(engine);
        Modules::General::OrvoResourceLoaders::Install();
        Modules::General::GUIDMapper::RuntimeInitialize();
        Core::InputTouch::Init(engine);
        Tumblix::StartShellRules();
        Tumblix::ShellScenes::observer =
            [this](const std::string& path, const std::shared_ptr<Core::ITransfer>& data, bool transition) {
                switches.push_back({path, data, transition});
            };
    }
    // Frames until the launch scene has asked for its next scene; the services answer on other threads.
    bool RunUntilLeft(int maxFrames = 3000) {
        for (int i = 0; i < maxFrames; ++i) {
            Step(1.0 / 60.0);
            for (const Switch& s : switches)
                if (s.path != "Scenes/Gdpr")
                    return true;
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        return false;
    }
    const Switch* Left() const {
        for (const Switch& s : switches)
            if (s.path != "Scenes/Gdpr")
                return &s;
        return nullptr;
    }
    int Fail(const std::string& why) {
        std::fprintf(stderr, "launch: %s\n", why.c_str());
        for (const auto& e : log.Entries())
            std::fprintf(stderr, "  log: %s\n", e.message.c_str());
        return 1;
    }
    int Done(const std::string& what) {
        std::fprintf(stderr, "launch: %s\n", what.c_str());
        std::fflush(stderr);
        return 0;
    }

    // Boots the shipped boot scene, as the executable does.
    int Boot() {
        StartRuntime();
        if (!engine.LoadScene("Scenes/Boot"))
            return Fail("no boot scene");
        if (!RunUntilLeft())
            return Fail("the launch never left the launch scene");
        return -1;
    }
};

TEST_F(LaunchTest, AFirstStartAsksForConsentRunsTheQueueAndPlaysTheFirstClassicLevel) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    auto run = [this] {
        if (int status = Boot(); status >= 0)
            return status;
        if (!dynamic_cast<Tumblix::Gdpr*>(Core::SwitcherScenes::Current()))
            return Fail("the boot root did not open the launch scene");
        if (Orvo::AdMediationStandIn::Instance().CmpWindowsShown() != 1)
            return Fail("the consent window was not shown on the first start");
        if (!Modules::General::Services::PrivacyManager())
            return Fail("the queue's services are not registered");
        const Switch& next = *Left();
        auto* level = dynamic_cast<Tumblix::LevelTransferData*>(next.data.get());
        if (next.path != "Scenes/Level" || !level || level->mode != GameMode::Classic || level->index != 0)
            return Fail("not the first classic level: " + next.path);
        if (!next.hasTransition)
            return Fail("the first level opens without the logo transition");
        if (!Tumblix::GDPRScreen::Protoform.HasInstance())
            return Fail("the consent cover is gone before the launch scene faded out");
        return Done("first classic level");
    };
    EXPECT_EXIT(std::_Exit(run()), ::testing::ExitedWithCode(0), "launch: first classic level");
}

TEST_F(LaunchTest, OnceTheBootSceneIsUpWonLevelsCountTowardsTheRatingPrompt) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    auto run = [this] {
        StartRuntime();
        if (!engine.LoadScene("Scenes/Boot"))
            return Fail("no boot scene");
        Step(1.0 / 60.0);
        Tumblix::Level::Level::EventFinish::Register(Tumblix::Level::Level::FinishType::RunOutOfProjectiles);
        Tumblix::Level::Level::EventFinish::Register(Tumblix::Level::Level::FinishType::Victory);
        Step(1.0 / 60.0);
        if (Tumblix::RateUs::LevelsCompletedToday() != 1)
            return Fail("won today: " + std::to_string(Tumblix::RateUs::LevelsCompletedToday()));
        return Done("wins counted");
    };
    EXPECT_EXIT(std::_Exit(run()), ::testing::ExitedWithCode(0), "launch: wins counted");
}

TEST_F(LaunchTest, WithTheShootingTutorialDoneTheMenuOpensWithTheLaunchRecord) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    auto run = [this] {
        Modules::General::CustomPrefstore::SetObjectValue<Tumblix::TutorialManager::Data>(
            Tumblix::TutorialManager::DataKey, {{Tumblix::TutorialType::ClassicModeShootingTutorial}}, true);
        if (int status = Boot(); status >= 0)
            return status;
        const Switch& next = *Left();
        if (next.path != "Scenes/Menu" || !dynamic_cast<Tumblix::ApplicationLaunch*>(next.data.get()))
            return Fail("not the menu with the launch record: " + next.path);
        if (next.hasTransition)
            return Fail("the menu opens through a transition");
        return Done("menu");
    };
    EXPECT_EXIT(std::_Exit(run()), ::testing::ExitedWithCode(0), "launch: menu");
}

TEST_F(LaunchTest, ALevelAskedForOnTheCommandLineOpensAfterTheSameLaunch) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    auto run = [this] {
        Modules::General::CustomPrefstore::SetObjectValue<Tumblix::TutorialManager::Data>(
            Tumblix::TutorialManager::DataKey, {{Tumblix::TutorialType::ClassicModeShootingTutorial}}, true);
        Tumblix::LaunchRequest::level = Tumblix::LevelTransferData(GameMode::Ricochet, 4);
        if (int status = Boot(); status >= 0)
            return status;
        if (!Modules::General::Services::PrivacyManager())
            return Fail("the queue did not run first");
        const Switch& next = *Left();
        auto* level = dynamic_cast<Tumblix::LevelTransferData*>(next.data.get());
        if (next.path != "Scenes/Level" || !level || level->mode != GameMode::Ricochet || level->index != 4)
            return Fail("not the asked level: " + next.path);
        return Done("asked level");
    };
    EXPECT_EXIT(std::_Exit(run()), ::testing::ExitedWithCode(0), "launch: asked level");
}

TEST_F(LaunchTest, WithoutAQueueConfigurationTheLaunchIsLoggedAndGoesOn) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    auto run = [this] {
        // The shipped content without the queue's configuration.
        TestSupport::TempDir content("launch_content");
        CopyContentWithoutQueueConfiguration(content.path());
        Orvo::Resources::SetContentRoot(content.path());
        if (int status = Boot(); status >= 0)
            return status;
        if (!Logged("No initialization queue configuration"))
            return Fail("the missing configuration was not logged");
        if (Left()->path != "Scenes/Level")
            return Fail("the launch did not go on to the first level");
        return Done("went on");
    };
    EXPECT_EXIT(std::_Exit(run()), ::testing::ExitedWithCode(0), "launch: went on");
}

// A service that gives up: the queue stops for good.
class FailingService : public Modules::General::Abstraction::IInitializableService {
public:
    using QueueService = Modules::General::InitQueueService<-30000, FailingService>;
    void InitializeService(Modules::General::ServiceLocator::IServiceContainer&, CompleteCallback,
                           ErrorCallback onError) override {
        onError(*this, Modules::General::Abstraction::InitializationStatus::Failed);
    }
};

TEST_F(LaunchTest, AServiceFailingWithoutWarningIsLoggedAndTheLaunchGoesOn) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    auto run = [this] {
        const Modules::General::Reflection::Type type =
            Modules::General::InitQueueServiceRegistry::Register<FailingService>();
        TestSupport::TempDir content("launch_content");
        CopyContentWithoutQueueConfiguration(content.path());
        std::ofstream(content.path() / "InitializationQueueConfiguration.json")
            << R"({"serviceBindings": [{"serviceClass": ")" << type.FullName()
            << R"(", "serviceProtoform": "", "serviceAsset": "", "supportedPlarforms": 31}]})";
        Orvo::Resources::SetContentRoot(content.path());
        if (int status = Boot(); status >= 0)
            return status;
        if (!Logged("Error has occured while initialization: Failed"))
            return Fail("the failure was not logged");
        return Left()->path == "Scenes/Level" ? Done("went on after the failure")
                                              : Fail("the launch did not go on");
    };
    EXPECT_EXIT(std::_Exit(run()), ::testing::ExitedWithCode(0), "launch: went on after the failure");
}

TEST_F(LaunchTest, FullScreenAdvertsPauseTheAudioAndABannerDoesNot) {
    using AdType = Tumblix::CustomAdvertisingManager::AdType;
    ASSERT_NE(Core::AudioManager::Instance(), nullptr);
    Tumblix::Gdpr::MuteAudio(AdType::Banner, true);
    EXPECT_FALSE(audio->IsPaused());
    for (AdType type : {AdType::Interstitial, AdType::Video}) {
        Tumblix::Gdpr::MuteAudio(type, true);
        EXPECT_TRUE(audio->IsPaused());
        Tumblix::Gdpr::MuteAudio(type, false);
        EXPECT_FALSE(audio->IsPaused());
    }
}

} // namespace
