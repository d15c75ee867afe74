/*
 * Checks the look of the mock adverts by taking pictures of a real window. The scene test draws
 * one advert and saves a PNG; the screenshot test starts it in a virtual screen once for each
 * module name and compares a few pixels. The two halves talk only through environment variables
 * and the image, so a new module name needs a branch in both. Pixel checks use wide colour limits
 * instead of exact values.
 */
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
#include "tests/support/WindowShot.h"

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
    TestSupport::ShotWindow window("Mock advert");
    ASSERT_TRUE(window) << window.error;
    {
        // This block ends the engine and the drawing before the window they draw into is closed.
        Orvo::Engine engine;
        Orvo::Input input;
        TestSupport::ShotWindow::Drawing drawing(window, engine, out, 4, &input, &input);
        Modules::General::Scheduler::Instance();
        Orvo::Camera& camera = engine.CreateObject("Main Camera").AddComponent<Orvo::Camera>();
        // The green scene has to differ from the adverts: its red of 0.2 is about 51 of 255, well
        // under the limit of 120 tested beside the banner.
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
        // The picture has to be saved within these five frames, or the check below fails.
        for (int i = 0; i < 5; ++i)
            engine.RunFrame();
        EXPECT_TRUE(drawing.shot.saved);
        Orvo::AdMediationStandIn::Instance().SetAdvertWindowEngine(nullptr);
    }
}

// The mock canvas as a desktop player sees it: the banner rectangle at the bottom, and the full-screen panel.
TEST(EditorCanvasScreenshotTest, TheMockAdvertsShowInAWindow) {
    TUMBLIX_SKIP_WITHOUT_XVFB();
    // Each name reaches the scene test as TUMBLIX_AD_MODULE; one that it does not know would draw
    // the rewarded video.
    for (const std::string module : {"banner", "video", "consent", "standin"}) {
        Orvo::Image image;
        ASSERT_TRUE(TestSupport::ShootInVirtualScreen("TUMBLIX_AD_SCREENSHOT",
                                                      "EditorCanvasScreenshotScene.*", image,
                                                      "TUMBLIX_AD_MODULE=" + module, "ad_" + module))
            << module;
        if (module == "banner") {
            // 640x100 centred, lifted 44 pixels over the home-button area; rows count from the bottom.
            const Orvo::Color32 inside = image.GetPixel(400, 44 + 50);
            EXPECT_TRUE(inside.r > 200 && inside.g > 150 && inside.b < 100) << "yellow banner";
            const Orvo::Color32 beside = image.GetPixel(100, 44 + 50);
            EXPECT_LT(beside.r, 120) << "the scene shows beside the banner";
        } else if (module == "standin") {
            const Orvo::Color32 shade = image.GetPixel(200, 200);
            EXPECT_TRUE(shade.r < 40 && shade.g < 40) << "the stand-in's advert covers the scene";
            // 1280 * 0.92 is cut to column 1177, and row 648 lies 72 pixels below the top edge.
            const Orvo::Color32 close = image.GetPixel(static_cast<int>(1280 * 0.92f), 720 - 72);
            EXPECT_TRUE(close.r > 110 && close.r < 170) << "the grey Close control at the top right";
        } else if (module == "consent") {
            // Row 440 is 80 above the middle of the 720 pixel high window, at its centre column.
            const Orvo::Color32 panel = image.GetPixel(640, 600 - 160);
            EXPECT_GT(panel.r, 200) << "the light consent panel in the middle";
            const Orvo::Color32 shade = image.GetPixel(50, 360);
            EXPECT_LT(shade.g, 120) << "the game darkened behind it";
        } else {
            const Orvo::Color32 panel = image.GetPixel(200, 200);
            EXPECT_TRUE(panel.b > panel.r && panel.r < 60) << "the dark full-screen panel covers the scene";
            // Column 1155 and row 685, that is 125 pixels in from the right and 35 down from the
            // top.
            const Orvo::Color32 close = image.GetPixel(1280 - 125, 720 - 35);
            EXPECT_TRUE(close.r > 180 && close.g < 100) << "the red close button at the top right";
        }
    }
}
