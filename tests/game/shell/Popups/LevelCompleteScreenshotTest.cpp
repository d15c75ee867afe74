#include "engine/EngineRegistration.h"
#include "engine/input/Input.h"
#include "engine/platform/Window.h"
#include "engine/render/Camera.h"
#include "engine/render/GLRenderDevice.h"
#include "engine/render/Image.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/SceneRenderer.h"
#include "engine/render/Screen.h"
#include "engine/resources/Resources.h"
#include "engine/scene/Engine.h"
#include "engine/scene/Template.h"
#include "engine/time/Clock.h"
#include "engine/time/Time.h"
#include "engine/ui/UiCanvas.h"
#include "engine/ui/UiSystem.h"
#include "game/runtime/RuntimeTypes.h"
#include "game/runtime/Scenes/SwitcherScenes.h"
#include "game/runtime/Scheduler/Scheduler.h"
#include "game/runtime/Ui/BlurManager.h"
#include "game/shell/Config/GameConfig.h"
#include "game/shell/Popups/LevelResultPopups.h"
#include "game/shell/Popups/OfferPopups.h"
#include "game/shell/ShellTypes.h"

#include "tests/support/Device.h"
#include "tests/support/ProcessReset.h"
#include "tests/support/WindowShot.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <unistd.h>

namespace {

using namespace Orvo;

// A level behind the popup, for the blurred backdrop: sky and a few coloured blocks.
constexpr const char* LevelBehind = R"({
  "name": "LevelBehind",
  "components": [{"type": "UiRect"}, {"type": "UiCanvas", "fields": {"renderMode": "Camera",
      "planeDistance": 50, "scaleMode": "ScaleWithScreenSize", "referenceResolution": {"x": 1280, "y": 720}}}],
  "children": [
    {"name": "Sky", "components": [
      {"type": "UiRect", "fields": {"anchorMin": {"x": 0, "y": 0}, "anchorMax": {"x": 1, "y": 1},
                                    "sizeDelta": {"x": 0, "y": 0}}},
      {"type": "UiImage", "fields": {"sprite": "textures/SkyGradient"}}]},
    {"name": "Plank", "components": [
      {"type": "UiRect", "fields": {"sizeDelta": {"x": 420, "y": 40}, "anchoredPosition": {"x": 300, "y": -200}}},
      {"type": "UiImage", "fields": {"sprite": "textures/PanelsSheet#Button", "type": "Sliced",
                                     "color": {"r": 0.6, "g": 0.4, "b": 0.2, "a": 1}}}]},
    {"name": "Cannon", "components": [
      {"type": "UiRect", "fields": {"sizeDelta": {"x": 140, "y": 140}, "anchoredPosition": {"x": -480, "y": -220}}},
      {"type": "UiImage", "fields": {"sprite": "textures/PanelsSheet#Circle",
                                     "color": {"r": 0.25, "g": 0.25, "b": 0.3, "a": 1}}}]}
  ]
})";

bool Gold(Color32 c) {
    return c.r > 220 && c.g > 150 && c.b < 120;
}

} // namespace

// Run by the test below inside a virtual X server: the shipped level-complete popup opened over a level with
// two of three stars, drawn in a window once the stars have lit, and saved.
TEST(LevelCompleteScreenshotScene, DrawnInAWindowForTheScreenshotTest) {
    const char* out = std::getenv("TUMBLIX_POPUP_SCREENSHOT");
    if (!out)
        GTEST_SKIP() << "the screenshot test runs this under xvfb-run";
    std::filesystem::path previousRoot = Resources::contentRoot();
    Resources::SetContentRoot(std::filesystem::path(TUMBLIX_SOURCE_DIR) / "content");
    TestSupport::ShotWindow window("Popup screenshot");
    ASSERT_TRUE(window) << window.error;
    std::string error;
    {
        ManualClock clock;
        Engine engine(clock);
        Input input;
        // 60 frames of 1/30 s: the panel pop and both stars are done by then.
        TestSupport::ShotWindow::Drawing drawing(window, engine, out, 60, &input, &input);
        TestSupport::ShotFrame& shot = drawing.shot;
        RegisterEngineTypes();
        Core::RegisterRuntimeTypes();
        Tumblix::RegisterShellTypes();
        Orvo::Testing::ResetProcessState();
        Core::Scheduler::Init(engine);
        Tumblix::GameConfig::SetGuiTimeScale(1.0f);
        Time::SetTimeScale(0.0f);
        SceneObject& cameraObject = engine.CreateObject("Main Camera");
        cameraObject.SetTag("MainCamera");
        Camera& camera = cameraObject.AddComponent<Camera>();
        camera.backgroundColor = Color::black();
        camera.nearClipPlane = 0.5f;
        auto level = Template::Parse(LevelBehind, "Screens/LevelBehind", error);
        ASSERT_NE(level, nullptr) << error;
        SceneObject* levelObject = Instantiate(*level);
        ASSERT_NE(levelObject, nullptr);
        levelObject->GetComponent<UiCanvas>()->worldCamera = Ref<Camera>(&camera);
        for (int i = 0; i < 3; ++i) {
            clock.Advance(1.0 / 30.0);
            engine.RunFrame();
        }
        // Authors can look at another popup: TUMBLIX_POPUP_SHOW=UiPause (or UiLevelFailed, SuperZubboPopup,
        // BonusLevelLastChancePopup, UiInfo).
        const std::string other = std::getenv("TUMBLIX_POPUP_SHOW") ? std::getenv("TUMBLIX_POPUP_SHOW") : "";
        if (other == "UiPause")
            Tumblix::UiPause::Protoform.Instance()->Show(nullptr, true, "7");
        else if (other == "UiLevelFailed")
            Tumblix::UiLevelFailed::Protoform.Instance()->Show(nullptr);
        else if (other == "SuperZubboPopup")
            Tumblix::SuperZubboPopup::Protoform.Instance()->Show(nullptr);
        else if (other == "BonusLevelLastChancePopup")
            Tumblix::BonusLevelLastChancePopup::Protoform.Instance()->Show(nullptr);
        else if (other == "UiInfo")
            Tumblix::UiInfo::Protoform.Instance()->Show(Tumblix::UiInfo::Type::NoAds, nullptr);
        else {
            Tumblix::UiLevelComplete* popup = Tumblix::UiLevelComplete::Protoform.Instance();
            ASSERT_NE(popup, nullptr);
            popup->Show([](Tumblix::UiLevelComplete::HideResult) {}, nullptr, 24.7f, 4, 2, 4, false);
        }
        while (!shot.saved && shot.frames < 100) {
            clock.Advance(1.0 / 30.0);
            engine.RunFrame();
        }
        EXPECT_TRUE(shot.saved);
        Tumblix::UiLevelComplete::Protoform.DestroyInstance();
        engine.RunFrame();
        Orvo::Testing::ResetProcessState();
    }
    Resources::SetContentRoot(previousRoot);
}

// The popup as the player sees it: a white panel over the blurred level, two gold stars and a grey one in
// their row, the green next button and the blue replay button in the bottom row.
TEST(LevelCompleteScreenshotTest, TheResultPopupDrawsItsPanelStarsAndButtons) {
    TUMBLIX_SKIP_WITHOUT_XVFB();
    Image image;
    ASSERT_TRUE(TestSupport::ShootInVirtualScreen("TUMBLIX_POPUP_SCREENSHOT",
                                                  "LevelCompleteScreenshotScene.*", image));
    // Rows as loaded run from the bottom of the screen, as the layout's y does.
    auto pixel = [&](int x, int y) { return image.GetPixel(x, y); };

    // The panel (760 x 580 at the centre): white in an empty spot at its left.
    Color32 panel = pixel(640 - 340, 360 + 40);
    EXPECT_TRUE(panel.r > 225 && panel.g > 225 && panel.b > 225) << "white panel";
    // Outside it: the tinted, blurred level, not white and not black.
    Color32 outside = pixel(100, 100);
    EXPECT_FALSE(outside.r > 225 && outside.g > 225 && outside.b > 225);
    EXPECT_GT(outside.r + outside.g + outside.b, 60) << "the level shows through the tint";

    // The stars' row: 120, 150 and 120 wide with 24 between, 110 above the panel's centre.
    EXPECT_TRUE(Gold(pixel(640 - 159, 470))) << "first star lit";
    EXPECT_TRUE(Gold(pixel(640, 470))) << "second star lit";
    Color32 third = pixel(640 + 159, 470);
    EXPECT_FALSE(Gold(third)) << "the third star stays unlit";
    EXPECT_LT(std::abs(third.r - third.b), 40) << "grey";

    // The bottom row, 195 below the centre: replay (blue) then next (green).
    Color32 replay = pixel(640 - 160 - 52, 165);
    EXPECT_TRUE(replay.b > 200 && replay.r < 140) << "blue replay button";
    Color32 next = pixel(640 + 75 - 125, 165);
    EXPECT_TRUE(next.g > 170 && next.r < 120 && next.b < 150) << "green next button";
}
