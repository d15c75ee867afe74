#include "engine/EngineRegistration.h"
#include "engine/physics/PhysicsSystem.h"
#include "engine/platform/Window.h"
#include "engine/render/Camera.h"
#include "engine/render/GLRenderDevice.h"
#include "engine/render/Image.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/SceneRenderer.h"
#include "engine/render/Screen.h"
#include "engine/scene/Template.h"
#include "engine/ui/UiSystem.h"
#include "engine/ui/UiTypes.h"
#include "game/level/Input/CannonInput.h"
#include "game/level/LevelTypes.h"
#include "game/level/Levels/LevelObjectsContainer.h"
#include "game/level/LevelsRepository/LevelBody.h"
#include "game/level/Objects/CannonBase.h"
#include "game/level/Objects/Linker.h"
#include "game/level/Trajectory/TrajectoryDrawer.h"
#include "game/runtime/RuntimeTypes.h"
#include "tests/game/level/PhysicalSystem/PhysicalSystemFixture.h"
#include "tests/game/level/Projectiles/ProjectileFixture.h"
#include "tests/support/WindowShot.h"

#include <cstdlib>
#include <filesystem>
#include <unistd.h>

namespace Tumblix::Testing {
namespace {

constexpr const char* Body = R"({"data": {"levelObjectsData": [
    {"index": 1, "position": {"x": 0, "y": 0.9, "z": 0}, "IsLockZ": true, "isActive": true,
     "additionalInfo": "{\"isFirst\": true}"},
    {"index": 10, "position": {"x": 8, "y": 0.55, "z": 0}, "IsLockZ": true, "isActive": true},
    {"index": 12, "position": {"x": 4, "y": 5.2, "z": 0}, "isActive": true}],
    "linkerData": {"links": []}}})";

// A static wooden plank as a level author lays one: a box collider and its mesh.
std::string Plank(Orvo::Vector3 at, Orvo::Vector3 size, float degrees) {
    auto v = [](Orvo::Vector3 p) {
        return "{\"x\": " + std::to_string(p.x) + ", \"y\": " + std::to_string(p.y) +
               ", \"z\": " + std::to_string(p.z) + "}";
    };
    return R"({"name": "Plank", "position": )" + v(at) + R"(, "euler": {"x": 0, "y": 0, "z": )" +
           std::to_string(degrees) + R"(}, "components": [
        {"type": "BoxCollider", "fields": {"size": )" +
           v(size) + R"(}}], "children": [{"name": "Mesh", "scale": )" + v(size) + R"(, "components": [
        {"type": "MeshDrawer", "fields": {"mesh": "Box", "material": {"shader": "Orvo/Lit",
         "color": {"r": 0.78, "g": 0.55, "b": 0.32, "a": 1}}}}]}]})";
}

// What the scene shows, for the checks: where the camera puts the seated figure and the dots.
struct LevelScene {
    Orvo::Camera* camera = nullptr;
    Level::Objects::CannonBase* cannon = nullptr;
    Level::TrajectoryDrawer* drawer = nullptr;
    std::vector<Orvo::Vector3> dots;
    Orvo::Vector3 figure;
};

struct LevelScreenshotTest : PhysicalSystemFixture {
    Orvo::PhysicsSystem physics{engine};
    Tumblix::CannonInputBase cannonInput;

    LevelScreenshotTest() {
        Orvo::RegisterEngineTypes();
        Orvo::RegisterUiTypes();
        Core::RegisterRuntimeTypes();
        Level::RegisterLevelTypes();
        RegisterStandInCharacterView();
        Orvo::Template::ClearCache();
    }
    ~LevelScreenshotTest() override {
        if (shown.cannon)
            shown.cannon->FinishGame(); // lets go of the input before it goes
    }

    LevelScene shown;

    // The shipped cannon, target and gem on planks, a camera on them, the HUD's dot drawer; the cannon aimed
    // by a drag toward the target, the drawer showing the aimed path.
    void Build() {
        Orvo::SceneObject& cameraObject = engine.CreateObject("Main Camera");
        cameraObject.SetTag("MainCamera");
        cameraObject.transform().SetPosition({4.0f, 2.4f, -10.5f});
        shown.camera = &cameraObject.AddComponent<Orvo::Camera>();
        shown.camera->backgroundColor = Orvo::Color(0.45f, 0.68f, 0.9f, 1.0f);

        // The first levels' backdrop, kept behind the camera's view.
        auto backdrop = Orvo::Template::Load("Backgrounds/Meadow");
        ASSERT_TRUE(backdrop);
        Orvo::Instantiate(*backdrop)->transform().SetPosition({4.0f, 2.4f, 25.0f});

        std::string error;
        for (const std::string& plank :
             {Plank({3.5f, -0.1f, 0}, {14, 0.2f, 2}, 0), Plank({0, 0.05f, 0}, {1.8f, 0.1f, 1.6f}, 0),
              Plank({8, 0.05f, 0}, {2.4f, 0.1f, 1.6f}, 0)}) {
            auto proto = Orvo::Template::Parse(plank, "Plank", error);
            ASSERT_TRUE(proto) << error;
            Orvo::Instantiate(*proto);
        }

        auto body = Orvo::FromJsonText<LevelsRepository::LevelBody>(Body);
        std::vector<Level::LevelObject*> objects;
        for (const auto& record : body.data.levelObjectsData) {
            Level::LevelObject* object = Level::LevelObjectsContainer::Asset().Get(record.index);
            ASSERT_NE(object, nullptr);
            object->SetData(record);
            objects.push_back(object);
        }
        Level::Linker::SetLinks(objects, body.data.linkerData);
        for (Level::LevelObject* object : objects)
            object->StartGame();
        shown.cannon = dynamic_cast<Level::Objects::CannonBase*>(objects[0]);
        ASSERT_NE(shown.cannon, nullptr);

        auto hud = Orvo::Template::Load("Ui/TrajectoryDrawer");
        ASSERT_TRUE(hud);
        Orvo::SceneObject& canvas = *Orvo::Instantiate(*hud);
        shown.drawer = canvas.transform().Find("Trajectory")->GetComponent<Level::TrajectoryDrawer>();
        ASSERT_NE(shown.drawer, nullptr);

        Step(); // the placed bodies reach the physics world
        shown.cannon->Init(shown.camera, Orvo::Rect(-50, -50, 100, 100), &cannonInput,
                           Level::Aiming::Type::SL1);
        shown.cannon->AllowShoot();
        // Touches are screen points: the finger goes down on the target.
        Orvo::Vector3 touch = shown.camera->WorldToScreenPoint({8.0f, 0.55f, 0.0f});
        cannonInput.StartDrag({touch.x, touch.y});
        cannonInput.Drag({touch.x, touch.y});
        const auto& path = shown.cannon->LastCalculatedTrajectory();
        ASSERT_TRUE(path) << "aiming predicts a path";
        shown.drawer->Set(path);
        for (const auto& dot : Level::TrajectoryDrawer::PlaceDots(*path, shown.drawer->interval, 0.0f))
            shown.dots.push_back(dot.position);
        Orvo::Transform* head =
            shown.cannon->transform().Find("Basis/Barrel/ZubboSeat/HeroInCannon/Figure/HeadSeat");
        ASSERT_NE(head, nullptr) << "the figure sits in the cannon";
        shown.figure = head->position();
    }
};

} // namespace

// Run by the test below inside a virtual X server: draws the aimed level in a real window and saves the
// frame. Skipped when run on its own.
TEST_F(LevelScreenshotTest, SceneDrawnInAWindowForTheScreenshotTest) {
    const char* out = std::getenv("TUMBLIX_LEVEL_SCREENSHOT");
    if (!out)
        GTEST_SKIP() << "the screenshot test runs this under xvfb-run";
    TestSupport::ShotWindow window("Level screenshot");
    ASSERT_TRUE(window) << window.error;
    {
        TestSupport::ShotWindow::Drawing drawing(window, engine, out, 0, &input);
        Build();
        // The dots as aimed: the drawer's crawl stays where the aim left it.
        shown.drawer->speed = 0.0f;
        Step();
        drawing.shot.armed = true;
        Step();
        EXPECT_TRUE(drawing.shot.saved);
    }
}

// The scene is built here headless; the real backend must draw the seated figure and each aimed dot where
// the camera puts them.
TEST_F(LevelScreenshotTest, TheAimedDotsAndTheSeatedFigureAreDrawnWhereTheCameraPutsThem) {
    TUMBLIX_SKIP_WITHOUT_XVFB();
    Build();
    ASSERT_GE(shown.dots.size(), 6u);
    EXPECT_GE(shown.drawer->VisibleDotsCount(), 6);

    Orvo::Image image;
    ASSERT_TRUE(TestSupport::ShootInVirtualScreen(
        "TUMBLIX_LEVEL_SCREENSHOT", "LevelScreenshotTest.SceneDrawnInAWindowForTheScreenshotTest", image));
    auto at = [&](Orvo::Vector3 world) {
        Orvo::Vector3 p = shown.camera->WorldToScreenPoint(world);
        return image.GetPixel(std::clamp(static_cast<int>(p.x), 0, 1279),
                              std::clamp(static_cast<int>(p.y), 0, 719));
    };
    auto isSky = [](Orvo::Color32 c) { return c.b > 180 && c.r < 150; };

    // Each dot past the muzzle is pale where the camera puts it, and sky halfway to the next one.
    int white = 0, between = 0, past = 0;
    for (size_t k = 0; k + 1 < shown.dots.size(); ++k) {
        if ((shown.dots[k] - shown.figure).Magnitude() < 2.0f)
            continue; // at the barrel
        ++past;
        Orvo::Color32 c = at(shown.dots[k]);
        white += c.r > 185 && c.g > 190 && c.b > 150; // far lighter than the sky
        between += isSky(at((shown.dots[k] + shown.dots[k + 1]) * 0.5f));
    }
    ASSERT_GE(past, 4);
    EXPECT_EQ(white, past) << "every dot is drawn";
    EXPECT_GE(between, past - 1) << "the dots stand apart";

    // The seated figure: its orange where the seat is, not the sky.
    Orvo::Color32 figure = at(shown.figure);
    EXPECT_TRUE(figure.r > 170 && figure.g > 80 && figure.g < 170 && figure.b < 90)
        << "got (" << int(figure.r) << ", " << int(figure.g) << ", " << int(figure.b) << ")";
}

} // namespace Tumblix::Testing
