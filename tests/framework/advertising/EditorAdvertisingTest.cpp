/*
 * Tests the editor's mock adverts, first in parts (banner geometry, countdown timer, module
 * filter) and then as a whole. The EditorAdvertisingTest fixture puts a headless UI on the engine
 * and hands the mock service to the manager. Its tests wait until a module reports itself
 * available, ask the manager to show or hide it, step frames and read the outcome from the canvas
 * widgets, the collected answers and the sound log. The canvas is one shared instance.
 */
#include "framework/advertising/Editor/AdvertisingEditorCanvas.h"
#include "framework/advertising/Editor/EditorAdvertisingService.h"

#include "engine/input/Input.h"
#include "engine/render/NullRenderDevice.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Screen.h"
#include "engine/scene/SceneObject.h"
#include "engine/time/Time.h"
#include "engine/ui/UiButton.h"
#include "engine/ui/UiLabel.h"
#include "engine/ui/UiRect.h"
#include "engine/ui/UiSystem.h"
#include "tests/framework/advertising/AdvertisingFixture.h"

#include <gtest/gtest.h>

using namespace Modules::Advertising;
using namespace Modules::Advertising::Testing;

namespace {

using Banner = CustomBannerSettings;

TEST(BannerViewTest, SizeAndPlaceFollowTheDensityAndPosition) {
    struct Case {
        Banner::BannerPosition position;
        Banner::DeviceDPI dpi;
        int custom;
        ScreenOrientation orientation;
        Orvo::Vector2 size, anchor, shift;
    };
    using P = Banner::BannerPosition;
    using D = Banner::DeviceDPI;
    // The sizes are whole multiples of 320x50: three times gives 960x150, twice gives 640x100. The
    // shift runs from the anchor to the banner's centre, so it holds half the size plus the screen
    // insets: at the bottom 75 + 44 = 119, and upside down another 63, making 182. In
    // LandscapeLeft the 63 moves to the x axis, so TopRight gets -320 - 63 = -383 across and a
    // plain -50 down.
    const Case cases[] = {
        {P::Bottom, D::IphoneX, 0, ScreenOrientation::Portrait, {960, 150}, {0.5f, 0}, {0, 75 + 44}},
        {P::Bottom, D::Custom, 400, ScreenOrientation::Portrait, {640, 100}, {0.5f, 0}, {0, 50 + 44}},
        {P::Bottom,
         D::IphoneX,
         0,
         ScreenOrientation::PortraitUpsideDown,
         {960, 150},
         {0.5f, 0},
         {0, 75 + 44 + 63}},
        {P::Top, D::None, 0, ScreenOrientation::Portrait, {960, 150}, {0.5f, 1}, {0, -75 - 63}},
        {P::TopRight, D::Iphone5, 0, ScreenOrientation::LandscapeLeft, {640, 100}, {1, 1}, {-320 - 63, -50}},
    };
    for (const Case& c : cases) {
        Banner settings;
        settings.position = c.position;
        settings.currentDeviceDPI = c.dpi;
        settings.customDeviceDPI = c.custom;
        const BannerViewSettings s = BannerView::GetBannerSettings(settings, c.orientation);
        EXPECT_EQ(s.size, c.size) << static_cast<int>(c.position) << " " << c.custom;
        EXPECT_EQ(s.anchor, c.anchor);
        EXPECT_EQ(s.positionShift, c.shift) << static_cast<int>(c.position) << " " << c.custom;
    }
    // 400 / 160 = 2.5, and the tie goes to the even 2, which is why the Custom row above expects
    // 640x100 and not 960x150.
    EXPECT_EQ(BannerView::GetBannerSizeMultiplier(400), 2) << "2.5 rounds to even";
}

TEST(SimpleTimerTest, CountsDownOnceAndAZeroResetFiresAtOnce) {
    int fired = 0;
    // The first update leaves 0.4 s, the second crosses zero and fires, and the third finds the
    // timer finished. The remaining time stops at 0 and does not go negative.
    SimpleTimer timer(1.0f, [&] { ++fired; });
    timer.CustomUpdate(0.6f);
    timer.CustomUpdate(0.6f);
    timer.CustomUpdate(0.6f);
    EXPECT_EQ(fired, 1);
    EXPECT_EQ(timer.RemainingTime, 0.0f);
    // The callback runs inside ResetTimer itself; no CustomUpdate follows before the check.
    timer.ResetTimer(0.0f, [&] { ++fired; });
    EXPECT_EQ(fired, 2);
}

TEST(EditorAdvertisingServiceTest, OffersTheSwitchedOnModules) {
    auto settings = std::make_shared<AdvertisingEditorSettings>();
    settings->supportedModules = AdModule::Banner;
    EditorAdvertisingServiceImplementor service(settings);
    ASSERT_EQ(service.SupportedAdsModules().size(), 1u);
    EXPECT_TRUE(std::dynamic_pointer_cast<BannerModuleImplementor>(service.SupportedAdsModules()[0]));
}

// The manager over the mock network, drawn by a headless UI.
struct EditorAdvertisingTest : AdvertisingFixture {
    Orvo::RenderSystem renderer{std::make_unique<Orvo::NullRenderDevice>()};
    Orvo::Input input;
    // Built from the two members above, so it has to be declared after them.
    Orvo::UiSystem ui{renderer, input};
    // Given no settings, the mock still offers the video, interstitial and banner used below.
    std::shared_ptr<EditorAdvertisingServiceImplementor> mock =
        std::make_shared<EditorAdvertisingServiceImplementor>(nullptr);
    std::vector<AdActionResultType> answers;

    EditorAdvertisingTest() {
        renderer.AddTo(engine);
        Orvo::Screen::SetSize(1280, 720);
        engine.AddFrameSystem(input);
        engine.AddFrameSystem(ui);
        manager->Initialize({mock}, info, {inGame}, {}, {});
    }
    // The engine belongs to the base class and outlives the members of this one, so both systems
    // have to leave its frame list here, before they are destroyed. The manager and the mock go
    // first, while the UI is still running.
    ~EditorAdvertisingTest() override {
        manager.reset();
        mock.reset();
        engine.RemoveFrameSystem(ui);
        engine.RemoveFrameSystem(input);
    }
    AdvertisingEditorCanvas& Canvas() { return AdvertisingEditorCanvas::Instance(); }
    void WaitForVideo() {
        ASSERT_TRUE(StepUntil(
            [&] { return manager->IsAdModuleByPlacementAvailable(AdModule::RewardedVideo, "Default"); }));
    }
    void ShowVideo() {
        WaitForVideo();
        manager->TryShowAdByModule(AdModule::RewardedVideo, "Shop",
                                   [&](AdActionResultType r) { answers.push_back(r); });
        Step();
    }
};

// Real seconds: a popup that pauses the game (time scale 0) still gets its next video.
TEST_F(EditorAdvertisingTest, AVideoClosedEarlyIsSkippedAndReloadsAfterTheDelay) {
    ShowVideo();
    Orvo::Time::SetTimeScale(0.0f);
    ASSERT_TRUE(Canvas().IsAdModuleShowing(AdModule::RewardedVideo));
    EXPECT_EQ(Canvas().fullScreenAdText->text(), "RewardedVideo");
    EXPECT_EQ(Canvas().placementText->text(), "Shop");
    EXPECT_TRUE(Canvas().IsCloseButtonActive()) << "a rewarded video can be closed at once";
    EXPECT_EQ(sound, std::vector<std::string>{"mute"});
    // Showing the video uses it up, so the module is unavailable until the reload.
    EXPECT_FALSE(manager->IsAdModuleByPlacementAvailable(AdModule::RewardedVideo, "Default"));

    Canvas().CloseButton_OnClick();
    Step();
    EXPECT_EQ(answers, std::vector{AdActionResultType::Skip});
    EXPECT_EQ(sound, (std::vector<std::string>{"mute", "unmute"}));
    // 90 frames of 0.02 s make 1.8 s, just short of the reload delay; the 20 frames after the
    // check bring it to 2.2 s.
    Step(0.02, 90);
    EXPECT_FALSE(manager->IsAdModuleByPlacementAvailable(AdModule::RewardedVideo, "Default"));
    Step(0.02, 20);
    EXPECT_TRUE(manager->IsAdModuleByPlacementAvailable(AdModule::RewardedVideo, "Default"))
        << "2 s after closing";
    EXPECT_EQ(analytics->Parameter("editor_video_show", "placement"), "Shop");
}

TEST_F(EditorAdvertisingTest, AWatchedVideoSucceedsAndEscapeClosesIt) {
    ShowVideo();
    // 62 steps of 0.25 s are 15.5 s, enough for the countdown to reach 0. Closing after that
    // answers Success, where the early close in the test above answered Skip.
    Step(0.25, 62);
    EXPECT_EQ(Canvas().timerText->text(), "0");
    input.PushKey(Orvo::KeyId::Escape, true);
    Step();
    Step();
    EXPECT_FALSE(Canvas().IsAdModuleShowing(AdModule::RewardedVideo));
    EXPECT_EQ(answers, std::vector{AdActionResultType::Success});
}

TEST_F(EditorAdvertisingTest, TheInterstitialCloseButtonWaitsFiveSeconds) {
    ASSERT_TRUE(StepUntil(
        [&] { return manager->IsAdModuleByPlacementAvailable(AdModule::Interstitial, "Default"); }));
    manager->TryShowAdByModule(AdModule::Interstitial, "Default",
                               [&](AdActionResultType r) { answers.push_back(r); });
    Step();
    EXPECT_FALSE(Canvas().IsCloseButtonActive());
    // 18 steps of 0.25 s reach 4.5 s; three more reach 5.25 s and pass the five-second mark.
    Step(0.25, 18);
    EXPECT_FALSE(Canvas().IsCloseButtonActive());
    Step(0.25, 3);
    EXPECT_TRUE(Canvas().IsCloseButtonActive());
    Canvas().HideAdView(AdModule::None, AdActionResultType::Success);
    EXPECT_TRUE(Canvas().IsAdModuleShowing(AdModule::Interstitial)) << "an unknown module hides nothing";
}

TEST_F(EditorAdvertisingTest, TheBannerIsALabelledRectangle) {
    ASSERT_TRUE(
        StepUntil([&] { return manager->IsAdModuleByPlacementAvailable(AdModule::Banner, "Default"); }));
    Step();
    // Nobody asked: a loaded banner shows by itself under "Default".
    EXPECT_TRUE(Canvas().bannerView.IsShowing());
    EXPECT_EQ(Canvas().bannerView.viewText->text(), "BANNER: Default");
    EXPECT_EQ(Canvas().bannerView.viewRect->anchorMin().y, 0.0f) << "at the bottom";
    // The answer arrives inside the call, so no frame is stepped before it is checked.
    manager->TryHideAdByModule(AdModule::Banner, [&](AdActionResultType r) { answers.push_back(r); });
    EXPECT_EQ(answers, std::vector{AdActionResultType::Success});
    EXPECT_FALSE(Canvas().bannerView.IsShowing());
}

} // namespace
