// The launch from an empty data folder: the boot root switches to the launch scene, the consent window and
// the start-up queue run, then the first level or the menu opens. Each start runs in a process of its own:
// the queue and the service container belong to the process.
#include "engine/platform/NetworkAvailability.h"
#include "engine/time/Time.h"
#include "framework/advertising/AdvertisingManager.h"
#include "framework/advertising/Editor/AdvertisingEditorCanvas.h"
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
#include "game/shell/Popups/OfferPopups.h"
#include "game/shell/Rules/RateUs.h"
#include "game/shell/Rules/SuperZubboConfig.h"
#include "game/shell/Rules/TutorialManager.h"
#include "game/shell/Scenes/ShellScenes.h"
#include "game/shell/ShellStartup.h"
#include "platform/desktop/android/JavaRuntime.h"
#include "platform/desktop/sdk/AdMediationStandIn.h"
#include "tests/game/shell/ShellFixture.h"
#include "tests/support/TestHttpServer.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <regex>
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

// The shipped content, start-up queue included, with its A/B endpoint on `server`, on a reachable network.
void UseShippedContentWithAbServer(const std::filesystem::path& to,
                                   const TestSupport::TestHttpServer& server) {
    std::filesystem::copy(std::filesystem::path(TUMBLIX_SOURCE_DIR) / "content", to,
                          std::filesystem::copy_options::recursive |
                              std::filesystem::copy_options::overwrite_existing);
    std::ofstream(to / "AbTestServerSettings.json") << R"({"Endpoint": ")" << server.Url("/v2") << R"("})";
    // The other start-up requests go to the same server (it answers what it was not told with 404), so no
    // test waits on a name lookup of a real host.
    for (const char* file :
         {"GeoServiceSettings.json", "ServerTimeSettings.json", "InAppUpdateSettings.json"}) {
        std::ifstream in(to / file);
        const std::string text{std::istreambuf_iterator<char>(in), {}};
        in.close();
        std::ofstream(to / file) << std::regex_replace(text, std::regex("https://[^/\"]+"), server.Url());
    }
    Orvo::Resources::SetContentRoot(to);
    Orvo::NetworkAvailability::Set(Orvo::NetworkReachability::ReachableViaLocalAreaNetwork);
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
    // Frames until the launch scene has asked for its next scene; the services answer on other threads, so
    // on a busy machine the wait goes on past its frame budget, up to 30 s of real time.
    bool RunUntilLeft(int maxFrames = 3000) {
        const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(30);
        for (int i = 0; i < maxFrames || std::chrono::steady_clock::now() < giveUp; ++i) {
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
        Tumblix::Level::LevelEvents::EventFinish::Register(
            Tumblix::Level::LevelEvents::FinishType::RunOutOfProjectiles);
        Tumblix::Level::LevelEvents::EventFinish::Register(Tumblix::Level::LevelEvents::FinishType::Victory);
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

// The player buys the super figure with videos while the popup holds the game's clock at 0: watch one on the
// mock, skip the next (the mediation stand-in answers while the mock reloads), watch again. Each request is
// answered once, by one service, and the sound comes back every time.
TEST_F(LaunchTest, SuperFigureVideosWatchedSkippedAndWatchedAgainNeverStallOrStayMuted) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    auto run = [this] {
        using Popup = Tumblix::SuperZubboPopup;
        using Modules::Advertising::AdvertisingEditorCanvas;
        Modules::General::CustomPrefstore::SetObjectValue<Tumblix::TutorialManager::Data>(
            Tumblix::TutorialManager::DataKey, {{Tumblix::TutorialType::ClassicModeShootingTutorial}}, true);
        Tumblix::SuperZubboConfig::SetWasSuperZubboTutorialCompleted(true);
        if (int status = Boot(); status >= 0)
            return status;
        auto seconds = [this](double s) {
            for (double t = 0; t < s; t += 0.02)
                Step(0.02);
        };
        seconds(2.0); // both networks have their first video
        auto manager = Modules::Advertising::AdvertisingManager::Instance();
        if (!manager || !Tumblix::CustomAdvertisingManager::IsVideoAvailable())
            return Fail("no video after the launch");

        std::vector<Popup::HideResult> results;
        auto open = [&] {
            Popup* popup = Popup::Protoform.Instance();
            popup->Show([&](Popup::HideResult r) { results.push_back(r); });
            seconds(0.5);
            return popup;
        };
        Orvo::Time::SetTimeScale(0.0f); // as the level holds it under its popups
        Popup* popup = open();
        popup->getForVideoButton.Get()->Press();
        seconds(0.2);
        AdvertisingEditorCanvas* canvas = AdvertisingEditorCanvas::InstanceIfExist();
        if (!canvas || !canvas->IsAdModuleShowing(Modules::Advertising::AdModule::RewardedVideo))
            return Fail("the first video is not the mock's");
        if (!audio->IsPaused())
            return Fail("the video plays over the game's sound");
        seconds(15.5); // the countdown keeps real time under the paused game
        canvas->CloseButton_OnClick();
        seconds(0.5);
        if (results != std::vector{Popup::HideResult::GetForVideo})
            return Fail("the watched video did not grant the super figure");
        if (audio->IsPaused())
            return Fail("the sound stays off after the watched video");

        seconds(2.0); // the mock's next video loads on real time
        popup = open();
        popup->getForVideoButton.Get()->Press();
        seconds(0.2);
        if (!canvas->IsAdModuleShowing(Modules::Advertising::AdModule::RewardedVideo))
            return Fail("the mock did not reload under the paused game");
        canvas->CloseButton_OnClick(); // skipped at once
        seconds(0.5);
        if (results.size() != 1 || !Popup::Protoform.HasInstance() || !popup->IsShown())
            return Fail("a skipped video closed the offer or granted it");
        if (audio->IsPaused() || manager->IsFullScreenAdShowing())
            return Fail("the skipped video left the game muted or an advert showing");

        // The mock reloads for 2 s; meanwhile the mediation stand-in has a video, which ends by itself.
        popup->getForVideoButton.Get()->Press();
        seconds(0.5);
        if (results.size() != 2 || results.back() != Popup::HideResult::GetForVideo)
            return Fail("the video asked for right after the skip was never answered");
        if (audio->IsPaused() || manager->IsFullScreenAdShowing())
            return Fail("the game stays muted or stalled after the second video");
        return Done("watched, skipped, watched again");
    };
    EXPECT_EXIT(std::_Exit(run()), ::testing::ExitedWithCode(0), "launch: watched, skipped, watched again");
}

// The shipped experiment, served as the A/B server would: the group's advert values reach the rules the
// advert policy reads and the mediation SDK's targeting, through the records the launch registers.
TEST_F(LaunchTest, TheShippedAdvertExperimentTunesTheInterstitialDelayAndTheWaterfall) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    auto run = [this] {
        TestSupport::TestHttpServer server;
        std::ifstream shipped(std::filesystem::path(TUMBLIX_SOURCE_DIR) / "content" / "AbTests" /
                              "tumblix.json");
        Orvo::Json manifest = Orvo::ParseJson(std::string(std::istreambuf_iterator<char>(shipped), {}));
        // Everyone in the longer-delay group, so the draw is certain.
        manifest["ab_test"]["data"]["control"]["distributionPercent"] = 0;
        manifest["ab_test"]["data"]["interstitial_delay_45"]["distributionPercent"] = 100;
        server.ServeManifest("/v2/android/tumblix.json", manifest.dump(), "e1");
        TestSupport::TempDir content("launch_content");
        UseShippedContentWithAbServer(content.path(), server);
        if (int status = Boot(); status >= 0)
            return status;
        auto manager = Modules::Advertising::AdvertisingManager::Instance();
        if (!manager || !manager->InGameAdvertisingData())
            return Fail("no advertising manager with its in-game record");
        if (manager->InGameAdvertisingData()->delayBetweenInterstitials != 45.5f)
            return Fail("the interstitial delay is " +
                        std::to_string(manager->InGameAdvertisingData()->delayBetweenInterstitials));
        if (Orvo::AdMediationStandIn::Instance().TargetingKeywords() !=
            std::vector<std::string>{"interstitial_delay_45"})
            return Fail("the waterfall keywords did not reach the mediation SDK");
        return Done("experiment applied");
    };
    EXPECT_EXIT(std::_Exit(run()), ::testing::ExitedWithCode(0), "launch: experiment applied");
}

// A 404 on the A/B manifest is retried a second later (frame time), but the menu does not wait for it: the
// launch leaves with the default groups before the retry is sent.
TEST_F(LaunchTest, AMissingAbManifestDoesNotHoldTheMenuForItsRetry) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    auto run = [this] {
        TestSupport::TestHttpServer server;
        const std::string path = "/v2/android/tumblix.json";
        server.Script(path, {TestSupport::TestHttpServer::Reply{404, "missing"}});
        TestSupport::TempDir content("launch_content");
        UseShippedContentWithAbServer(content.path(), server);
        Modules::General::CustomPrefstore::SetObjectValue<Tumblix::TutorialManager::Data>(
            Tumblix::TutorialManager::DataKey, {{Tumblix::TutorialType::ClassicModeShootingTutorial}}, true);
        if (int status = Boot(); status >= 0)
            return status;
        if (Left()->path != "Scenes/Menu")
            return Fail("not the menu: " + Left()->path);
        if (server.Count(path) != 1)
            return Fail("the menu waited for the manifest's retry: " + std::to_string(server.Count(path)) +
                        " requests");
        return Done("menu before the retry");
    };
    EXPECT_EXIT(std::_Exit(run()), ::testing::ExitedWithCode(0), "launch: menu before the retry");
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
