#include "framework/advertising/Editor/AdvertisingEditorCanvas.h"

#include "engine/input/Input.h"
#include "engine/platform/Window.h"
#include "engine/render/Camera.h"
#include "engine/render/GLRenderDevice.h"
#include "engine/render/Image.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/SceneRenderer.h"
#include "engine/render/Screen.h"
#include "engine/scene/Engine.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/UiSystem.h"
#include "framework/core/Scheduling/Scheduler.h"
#include "platform/desktop/sdk/AdMediationStandIn.h"

#include "tests/support/Device.h"
#include "tests/support/ShotFrame.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <unistd.h>

using namespace Modules::Advertising;

namespace {} // namespace

// Run by the test below inside a virtual X server: the mock advert of TUMBLIX_AD_MODULE ("banner" or
// "video"), or the mediation SDK's consent window ("consent"), in a real window, saved as a PNG. Skipped when
// run on its own.
TEST(EditorCanvasScreenshotScene, DrawnInAWindowForTheScreenshotTest) {
    const char* out = std::getenv("TUMBLIX_AD_SCREENSHOT");
    const char* module = std::getenv("TUMBLIX_AD_MODULE");
    if (!out || !module)
        GTEST_SKIP() << "the screenshot test runs this under xvfb-run";
    std::string error;
    auto window = Orvo::Window::Open("Mock advert", 1280, 720, error);
    ASSERT_NE(window, nullptr) << error;
    auto device = Orvo::CreateGLRenderDevice(error);
    ASSERT_NE(device, nullptr) << error;
    {
        Orvo::RenderSystem renderer(std::move(device));
        Orvo::Engine engine;
        renderer.AddTo(engine);
        Orvo::Input input;
        Orvo::SceneRenderer scene(renderer);
        Orvo::UiSystem ui(renderer, input);
        TestSupport::ShotFrame shot(*window, renderer, out, 4);
        engine.AddFrameSystem(shot);
        engine.AddFrameSystem(input);
        engine.AddFrameSystem(scene);
        engine.AddFrameSystem(ui);
        Modules::General::Scheduler::Instance();
        Orvo::Camera& camera = engine.CreateObject("Main Camera").AddComponent<Orvo::Camera>();
        camera.backgroundColor = {0.2f, 0.45f, 0.3f, 1.0f};
        auto noop = [](AdActionResultType, int, const std::string&, const std::string&) {};
        CustomBannerSettings banner;
        banner.currentDeviceDPI = CustomBannerSettings::DeviceDPI::Iphone5; // 640x100 in a 1280x720 window
        if (std::string(module) == "consent") {
            Orvo::AdMediationStandIn::Instance().consentWindowEngine = &engine;
            Orvo::AdMediationStandIn::Instance().ShowCmpForExistingUser({});
        } else if (std::string(module) == "standin") {
            auto& sdk = Orvo::AdMediationStandIn::Instance();
            sdk.SetAdvertWindowEngine(&engine);
            sdk.LoadAd(Orvo::AdMediationStandIn::Format::Rewarded, "rewarded-unit");
            sdk.ShowAd(Orvo::AdMediationStandIn::Format::Rewarded, "rewarded-unit", "SuperZubbo");
        } else if (std::string(module) == "banner")
            AdvertisingEditorCanvas::Instance().ShowBanner("MainMenu", banner, noop);
        else
            AdvertisingEditorCanvas::Instance().ShowRewardedVideo("DailyReward", {}, RewardedVideoSettings{},
                                                                  noop);
        for (int i = 0; i < 5; ++i)
            engine.RunFrame();
        EXPECT_TRUE(shot.saved);
        Orvo::AdMediationStandIn::Instance().SetAdvertWindowEngine(nullptr);
        engine.RemoveFrameSystem(ui);
        engine.RemoveFrameSystem(scene);
        engine.RemoveFrameSystem(input);
        engine.RemoveFrameSystem(shot);
    }
}

// The mock canvas as a desktop player sees it: the banner rectangle at the bottom, and the full-screen panel.
TEST(EditorCanvasScreenshotTest, TheMockAdvertsShowInAWindow) {
    if (std::system("command -v xvfb-run >/dev/null 2>&1") != 0)
        TUMBLIX_SKIP_WITHOUT_DEVICE("xvfb-run is not installed: there is no window to draw in");
    const std::string self = std::filesystem::read_symlink("/proc/self/exe").string();
    for (const std::string module : {"banner", "video", "consent", "standin"}) {
        const std::filesystem::path png =
            std::filesystem::temp_directory_path() /
            ("tumblix_ad_" + module + "_" + std::to_string(::getpid()) + ".png");
        const std::string command =
            "TUMBLIX_AD_SCREENSHOT=" + png.string() + " TUMBLIX_AD_MODULE=" + module +
            " ASAN_OPTIONS=\"$ASAN_OPTIONS:detect_leaks=0\" xvfb-run -a -s \"-screen 0 "
            "1280x720x24\" " +
            self + " --gtest_filter=EditorCanvasScreenshotScene.* >/dev/null 2>&1";
        ASSERT_EQ(std::system(command.c_str()), 0) << command;
        Orvo::Image image;
        std::string error;
        ASSERT_TRUE(Orvo::LoadPng(png.string(), image, error)) << error;
        if (!std::getenv("TUMBLIX_KEEP_SCREENSHOT"))
            std::filesystem::remove(png);
        ASSERT_EQ(image.width, 1280);
        ASSERT_EQ(image.height, 720);
        if (module == "banner") {
            // 640x100 centred, lifted 44 pixels over the home-button area; rows count from the bottom.
            const Orvo::Color32 inside = image.GetPixel(400, 44 + 50);
            EXPECT_TRUE(inside.r > 200 && inside.g > 150 && inside.b < 100) << "yellow banner";
            const Orvo::Color32 beside = image.GetPixel(100, 44 + 50);
            EXPECT_LT(beside.r, 120) << "the scene shows beside the banner";
        } else if (module == "standin") {
            const Orvo::Color32 shade = image.GetPixel(200, 200);
            EXPECT_TRUE(shade.r < 40 && shade.g < 40) << "the stand-in's advert covers the scene";
            const Orvo::Color32 close = image.GetPixel(static_cast<int>(1280 * 0.92f), 720 - 72);
            EXPECT_TRUE(close.r > 110 && close.r < 170) << "the grey Close control at the top right";
        } else if (module == "consent") {
            const Orvo::Color32 panel = image.GetPixel(640, 600 - 160);
            EXPECT_GT(panel.r, 200) << "the light consent panel in the middle";
            const Orvo::Color32 shade = image.GetPixel(50, 360);
            EXPECT_LT(shade.g, 120) << "the game darkened behind it";
        } else {
            const Orvo::Color32 panel = image.GetPixel(200, 200);
            EXPECT_TRUE(panel.b > panel.r && panel.r < 60) << "the dark full-screen panel covers the scene";
            const Orvo::Color32 close = image.GetPixel(1280 - 125, 720 - 35);
            EXPECT_TRUE(close.r > 180 && close.g < 100) << "the red close button at the top right";
        }
    }
}
