#include "engine/EngineRegistration.h"
#include "engine/input/Input.h"
#include "engine/physics/PhysicsRegistration.h"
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
#include "engine/ui/UiImage.h"
#include "engine/ui/UiSystem.h"
#include "game/level/LevelTypes.h"
#include "game/play/Hud/UiLastChanceProjectilesAdding.h"
#include "game/play/Hud/UiLevel.h"
#include "game/play/Levels/Level.h"
#include "game/play/PlayTypes.h"
#include "game/play/Scenes/UiBonusLevelStart.h"
#include "game/runtime/Events/GlobalEvent.h"
#include "game/runtime/RuntimeTypes.h"
#include "game/runtime/Scenes/SwitcherScenes.h"
#include "game/runtime/Scheduler/Scheduler.h"
#include "game/shell/Screens/GemsLabel.h"
#include "game/shell/ShellTypes.h"
#include "tests/game/play/Hud/HudFixture.h"
#include "tests/support/Device.h"
#include "tests/support/ProcessReset.h"
#include "tests/support/WindowShot.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <unistd.h>

namespace {

using namespace Orvo;
using Tumblix::UiLevel;

const Vector2 TouchPoint{930.0f, 250.0f};

// The path the cannon predicts, across the view.
Tumblix::Level::TrajectoryInfo Path() {
    Tumblix::Level::TrajectoryInfo info;
    for (int k = 0; k <= 14; ++k) {
        float x = -6.0f + k * 0.9f;
        info.positions.push_back({x, 3.4f - 0.07f * (x + 1.0f) * (x + 1.0f), 0.0f});
    }
    return info;
}

// The level as the HUD's screenshot shows it: the first levels' backdrop behind the play field, the HUD with
// three shots and 125 gems, the player touching a point with the path drawn. The same in the window and in
// the headless check, so the check knows where the layout puts everything.
UiLevel* StageHudOverLevel(Camera& camera, const std::function<void()>& step) {
    camera.transform().SetPosition({0.0f, 2.4f, -10.5f});
    camera.backgroundColor = Color(0.45f, 0.68f, 0.9f, 1.0f);
    if (auto backdrop = Template::Load("Backgrounds/Meadow"))
        Instantiate(*backdrop)->transform().SetPosition({0.0f, 2.4f, 25.0f});
    std::string error;
    auto plank = Template::Parse(R"({"name": "Plank", "position": {"x": 1, "y": -0.6, "z": 0}, "children": [
        {"name": "Mesh", "scale": {"x": 14, "y": 0.4, "z": 2}, "components": [{"type": "MeshDrawer", "fields": {
          "mesh": "Box", "material": {"shader": "Orvo/Lit", "color": {"r": 0.78, "g": 0.55, "b": 0.32, "a": 1}}}}]}]})",
                                 "Plank", error);
    if (plank)
        Instantiate(*plank);
    UiLevel* hud = UiLevel::Protoform.Instance();
    if (!hud)
        return nullptr;
    hud->Show(nullptr);
    hud->trajectory.Get()->speed = 0.0f;
    Tumblix::Level::Aiming::SetCurrent(Tumblix::Level::Aiming::Type::SL1);
    Tumblix::Level::Level::EventLoaded::Register(Tumblix::GameMode::Classic, 0);
    step();
    hud->AddProjectiles(3);
    Tumblix::Level::Objects::CannonBase::EventAiming::Register(Path(), TouchPoint);
    step();
    if (Tumblix::GemsLabel* gems = hud->gemsPanel.Get()->sceneObject().GetComponent<Tumblix::GemsLabel>())
        gems->gemsLabel.Get()->SetText("125");
    return hud;
}

// The screen box of a UI element, in pixels from the bottom left.
Rect ScreenBox(const UiRect& rect, const UiCanvas& canvas) {
    std::array<Vector3, 4> corners = rect.GetWorldCorners();
    Vector2 a = UiRect::WorldToScreenPoint(canvas.eventCamera(), corners[0]);
    Vector2 b = UiRect::WorldToScreenPoint(canvas.eventCamera(), corners[2]);
    return Rect(a.x, a.y, b.x - a.x, b.y - a.y);
}

} // namespace

// Run by the test below inside a virtual X server: the shipped HUD over the level, drawn in a window after
// the punch of the added shots has settled, and saved.
TEST(UiLevelScreenshotScene, DrawnInAWindowForTheScreenshotTest) {
    const char* out = std::getenv("TUMBLIX_HUD_SCREENSHOT");
    if (!out)
        GTEST_SKIP() << "the screenshot test runs this under xvfb-run";
    std::filesystem::path previousRoot = Resources::contentRoot();
    Resources::SetContentRoot(std::filesystem::path(TUMBLIX_SOURCE_DIR) / "content");
    TestSupport::ShotWindow window("HUD screenshot");
    ASSERT_TRUE(window) << window.error;
    {
        ManualClock clock;
        Engine engine(clock);
        Input input;
        TestSupport::ShotWindow::Drawing drawing(window, engine, out, 40, &input, &input);
        TestSupport::ShotFrame& shot = drawing.shot;
        RegisterEngineTypes();
        RegisterPhysicsTypes();
        Core::RegisterRuntimeTypes();
        Tumblix::Level::RegisterLevelTypes();
        Tumblix::RegisterShellTypes();
        Tumblix::RegisterPlayTypes();
        Orvo::Testing::ResetProcessState();
        Core::Scheduler::Init(engine);
        SceneObject& cameraObject = engine.CreateObject("Main Camera");
        cameraObject.SetTag("MainCamera");
        Camera& camera = cameraObject.AddComponent<Camera>();
        camera.nearClipPlane = 0.5f;
        auto step = [&] {
            clock.Advance(1.0 / 30.0);
            engine.RunFrame();
            Core::NotifierEvents::Update();
        };
        ASSERT_NE(StageHudOverLevel(camera, step), nullptr);
        // Authors can look at the last chance's shots on their way:
        // TUMBLIX_HUD_SHOW=UiLastChanceProjectilesAdding (saved while the second of three icons flies).
        const char* other = std::getenv("TUMBLIX_HUD_SHOW");
        if (other && std::string(other) == "UiLastChanceProjectilesAdding") {
            Time::SetTimeScale(0.0f);
            Tumblix::UiLastChanceProjectilesAdding::Protoform.Instance()->Show(nullptr, nullptr, 3);
        }
        // TUMBLIX_HUD_SHOW=UiBonusLevelStart: the bonus level's start notice, saved as its text is fully in.
        const bool notice = other && std::string(other) == "UiBonusLevelStart";
        bool noticeShown = false;
        while (!shot.saved && shot.frames < 100) {
            if (notice && !noticeShown && shot.frames >= 24) {
                noticeShown = true;
                Time::SetTimeScale(0.0f);
                Tumblix::UiBonusLevelStart::Protoform.Instance()->Show(nullptr);
            }
            step();
        }
        EXPECT_TRUE(shot.saved);
        Tumblix::UiBonusLevelStart::Protoform.DestroyInstance();
        UiLevel::Protoform.DestroyInstance();
        Tumblix::UiLastChanceProjectilesAdding::Protoform.DestroyInstance();
        Time::SetTimeScale(1.0f);
        engine.RunFrame();
        Orvo::Testing::ResetProcessState();
    }
    Resources::SetContentRoot(previousRoot);
}

struct UiLevelScreenshotTest : Tumblix::Testing::HudFixture {};

// The HUD as the player sees it over the level: the blue pause button top left, the shot counter with the
// hero's head and "3" at the top centre, the gem counter with its gem and "125" top right, all on dark panels
// inside the screen; the crosshair under the finger and the path's dots.
TEST_F(UiLevelScreenshotTest, TheHudDrawsItsButtonCountersCrosshairAndPathWhereTheLayoutPutsThem) {
    TUMBLIX_SKIP_WITHOUT_XVFB();
    UiLevel* hud = StageHudOverLevel(*camera, [this] {
        Step(1.0 / 30.0);
        Deliver();
    });
    ASSERT_NE(hud, nullptr);
    const UiCanvas& canvas = *hud->GetComponent<UiCanvas>();
    auto box = [&](const Ref<UiRect>& rect) { return ScreenBox(*rect.Get(), canvas); };
    auto boxOf = [&](Component* c) { return ScreenBox(*c->sceneObject().GetComponent<UiRect>(), canvas); };
    const Rect pause = boxOf(hud->buttonPause.Get());
    const Rect shotsPanel =
        ScreenBox(*hud->projectilesPanel.Get()->sceneObject().GetComponent<UiRect>(), canvas);
    const Rect shotsIcon = box(hud->projectilesIcon);
    const Rect shotsText = boxOf(hud->projectilesText.Get());
    const Rect gemsPanel = ScreenBox(*hud->gemsPanel.Get()->sceneObject().GetComponent<UiRect>(), canvas);
    const Rect gemsIcon = ScreenBox(*hud->gemsIcon.Get()->sceneObject().GetComponent<UiRect>(), canvas);
    const Rect gemsText =
        boxOf(hud->gemsPanel.Get()->sceneObject().GetComponent<Tumblix::GemsLabel>()->gemsLabel.Get());
    std::vector<Vector2> dots;
    const Transform& drawer = hud->trajectory.Get()->transform();
    for (int k = 0; k < drawer.childCount(); ++k) {
        const Transform& dot = drawer.GetChild(k);
        if (dot.sceneObject().activeInHierarchy() && dot.sceneObject().GetComponent<UiImage>()->enabled())
            dots.push_back(ScreenOf(dot, canvas));
    }
    ASSERT_GE(dots.size(), 8u);

    // The layout keeps everything inside the screen, clear of its edges, the counters apart.
    for (const Rect& r : {pause, shotsPanel, gemsPanel}) {
        EXPECT_GE(r.xMin(), 20.0f);
        EXPECT_LE(r.xMax(), 1260.0f);
        EXPECT_LE(r.yMax(), 700.0f);
        EXPECT_GE(r.yMin(), 560.0f) << "along the top";
    }
    EXPECT_LT(pause.xMax(), shotsPanel.xMin());
    EXPECT_LT(shotsPanel.xMax(), gemsPanel.xMin());

    Image image;
    ASSERT_TRUE(
        TestSupport::ShootInVirtualScreen("TUMBLIX_HUD_SCREENSHOT", "UiLevelScreenshotScene.*", image));
    // Rows as loaded run from the bottom of the screen, as screen points do.
    auto at = [&](Vector2 p) {
        return image.GetPixel(std::clamp(static_cast<int>(p.x), 0, 1279),
                              std::clamp(static_cast<int>(p.y), 0, 719));
    };
    auto centre = [](const Rect& r) { return Vector2{r.x + r.width * 0.5f, r.y + r.height * 0.5f}; };
    auto white = [](Color32 c) { return c.r > 225 && c.g > 225 && c.b > 225; };
    auto whiteIn = [&](const Rect& r) {
        int n = 0;
        for (int y = static_cast<int>(r.yMin()); y < static_cast<int>(r.yMax()); ++y)
            for (int x = static_cast<int>(r.xMin()); x < static_cast<int>(r.xMax()); ++x)
                n += white(at({static_cast<float>(x), static_cast<float>(y)}));
        return n;
    };
    auto rgb = [](Color32 c) {
        return "(" + std::to_string(c.r) + ", " + std::to_string(c.g) + ", " + std::to_string(c.b) + ")";
    };

    // The pause button: blue, with its white glyph in the middle.
    Color32 button = at({pause.x + pause.width * 0.2f, pause.y + pause.height * 0.5f});
    EXPECT_TRUE(button.b > 200 && button.r < 120) << "blue pause button " << rgb(button);
    // The glyph's left bar: 0.27 of its half-size left of the middle of its 60 pixel icon.
    EXPECT_TRUE(white(at({centre(pause).x - 7.0f, centre(pause).y + 3.0f}))) << "pause glyph";

    // The shot counter: the orange head and a white "3" on a dark panel.
    Color32 head = at(centre(shotsIcon));
    EXPECT_TRUE(head.r > 200 && head.g > 90 && head.g < 200 && head.b < 110) << "orange head " << rgb(head);
    EXPECT_GT(whiteIn(shotsText), 60) << "the count is written";
    Color32 panel = at({shotsPanel.xMax() - 14.0f, centre(shotsPanel).y});
    Color32 sky = at({640.0f, 420.0f});
    EXPECT_LT(panel.r + panel.g + panel.b, sky.r + sky.g + sky.b - 120) << "dark panel " << rgb(panel);

    // The gem counter: a blue gem and "125".
    Color32 gem = at(centre(gemsIcon));
    EXPECT_TRUE(gem.b > 200 && gem.r < 170) << "blue gem " << rgb(gem);
    EXPECT_GT(whiteIn(gemsText), 120) << "three digits";

    // The crosshair under the finger, pale yellow at its centre, and the dots of the path.
    Color32 cross = at(TouchPoint);
    EXPECT_TRUE(cross.r > 220 && cross.g > 210 && cross.b > 100) << "crosshair " << rgb(cross);
    int drawn = 0;
    for (const Vector2& dot : dots)
        drawn += at(dot).r > sky.r + 50; // white to pale yellow over the blue
    EXPECT_GE(drawn, static_cast<int>(dots.size()) - 1) << "the dots are drawn where the path puts them";
}
