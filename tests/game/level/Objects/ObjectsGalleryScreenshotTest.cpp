// Every moving, pushing and switching kind from the shipped catalogue drawn side by side in a real window:
// each must stand out from the sky and from its neighbours, linked kinds in their link colours.
#include "engine/physics/PhysicsSystem.h"
#include "engine/platform/Window.h"
#include "engine/render/Camera.h"
#include "engine/render/GLRenderDevice.h"
#include "engine/render/Image.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/SceneRenderer.h"
#include "engine/scene/Template.h"
#include "game/level/Levels/LevelObjectsContainer.h"
#include "game/level/Objects/Linker.h"
#include "game/level/Objects/Switching/SwitchingObjects.h"
#include "tests/game/level/Objects/ObjectsFixture.h"
#include "tests/game/level/Projectiles/ProjectileFixture.h"
#include "tests/support/Device.h"
#include "tests/support/ShotFrame.h"

#include <cstdlib>
#include <filesystem>
#include <unistd.h>

namespace Tumblix::Testing {
namespace {

struct Shown {
    const char* kind;
    Orvo::Vector3 at; // a point on the object's body
};

struct ObjectsGalleryTest : CatalogueObjects<ProjectileFixture> {
    Orvo::Camera* camera = nullptr;
    std::vector<Shown> shown;

    // Two rows: the pushing and moving kinds below, the switching kinds above, unpressed; the links in their
    // colours.
    void Build() {
        Orvo::SceneObject& cameraObject = engine.CreateObject("Main Camera");
        cameraObject.SetTag("MainCamera");
        cameraObject.transform().SetPosition({9.0f, 4.0f, -19.0f});
        camera = &cameraObject.AddComponent<Orvo::Camera>();
        camera->backgroundColor = Orvo::Color(0.45f, 0.68f, 0.9f, 1.0f);

        std::vector<Level::LevelObject*> placed;
        auto add = [&](Level::LevelObject& o, const char* kind, Orvo::Vector3 probe) {
            placed.push_back(&o);
            shown.push_back({kind, probe});
        };
        add(Place<Level::LevelObject>(36, {9, -1, 0}, R"({"scale": {"x": 26, "y": 1, "z": 2}})"), "floor",
            {14.5f, -0.5f, 0}); // the floor stands on its origin
        add(Place<Level::LevelObject>(20, {-1, 0.75f, 0}, {}, true, {0, 0, 90}), "wooden plank",
            {-1, 0.75f, 0});
        add(Place<Level::LevelObject>(21, {0.5f, 1.5f, 0}, {}, true, {0, 0, 90}), "metal plank",
            {0.5f, 1.5f, 0});
        add(Place<Level::LevelObject>(22, {3, 2, 0}, R"({"cycleType": 0, "speed": 1, "path": [
            {"position": {"x": 3, "y": 4, "z": 0}}]})"),
            "dynamic plank", {3, 2, 0});
        add(Place<Level::LevelObject>(23, {6.5f, 2, 0}, R"({"rotationSpeed": 45})"), "wheel", {6.5f, 2, 0});
        add(Place<Level::LevelObject>(24, {10, 0, 0}, R"({"activeZoneHeight": 4, "force": 10})"), "fan",
            {10, 0.2f, 0});
        add(Place<Level::LevelObject>(25, {13.5f, 2, 0}, R"({"location": 0})"), "tube", {13.5f, 2, 0});
        add(Place<Level::LevelObject>(26, {17, 0.2f, 0}), "trampoline", {17, 0.2f, 0});
        add(Place<Level::LevelObject>(35, {20, 0.4f, 0}, R"({"radius": 2, "power": 100})"), "dynamite",
            {20, 0.4f, 0});

        auto& button =
            Place<Level::Objects::Button>(30, {-1, 5, 0}, R"({"messageType": 3, "linkColor": 1})", false);
        add(button, "button", {-1, 5.4f, 0});
        auto& lever =
            Place<Level::Objects::Switch>(31, {2, 5, 0}, R"({"messageType": 3, "linkColor": 2})", false);
        add(lever, "switch", {2, 5.2f, 0});
        auto& cage = Place<Level::Objects::Cage>(33, {6, 5, 0});
        add(cage, "cage", {6, 7.3f, 0});
        auto& entry = Place<Level::LevelObject>(34, {11, 6, 0}, R"({"linkColor": 3})");
        add(entry, "portal", {11, 6, 0});
        auto& exit = Place<Level::LevelObject>(34, {15, 6, 0}, R"({"linkColor": 3})");
        add(exit, "portal", {15, 6, 0});
        // The button drives the fan, the switch the wheel, the cage holds the metal plank, the portals pair.
        Level::Linker::SetLinks(placed, Orvo::FromJsonText<Level::Linker::Data>(R"({"links": [
            {"mainObject": 9, "linkedObjects": [5]}, {"mainObject": 10, "linkedObjects": [4]},
            {"mainObject": 11, "linkedObjects": [2]}, {"mainObject": 12, "linkedObjects": [13]}]})"));
        for (Level::LevelObject* object : placed)
            object->StartGame();
    }
};

// Run by the test below inside a virtual X server; skipped when run on its own.
TEST_F(ObjectsGalleryTest, GalleryDrawnInAWindowForTheScreenshotTest) {
    const char* out = std::getenv("TUMBLIX_OBJECTS_SCREENSHOT");
    if (!out)
        GTEST_SKIP() << "the screenshot test runs this under xvfb-run";
    std::string error;
    std::unique_ptr<Orvo::Window> window = Orvo::Window::Open("Objects", 1280, 720, error);
    ASSERT_NE(window, nullptr) << error;
    std::unique_ptr<Orvo::RenderDevice> device = Orvo::CreateGLRenderDevice(error);
    ASSERT_NE(device, nullptr) << error;
    {
        Orvo::RenderSystem renderer(std::move(device));
        renderer.AddTo(engine);
        Orvo::SceneRenderer sceneRenderer(renderer);
        TestSupport::ShotFrame shot(*window, renderer, out, 30);
        engine.AddFrameSystem(shot);
        engine.AddFrameSystem(sceneRenderer);
        Build();
        Step(0.02, 30);
        EXPECT_TRUE(shot.saved);
        engine.RemoveFrameSystem(sceneRenderer);
        engine.RemoveFrameSystem(shot);
    }
}

TEST_F(ObjectsGalleryTest, EveryKindStandsOutFromTheSky) {
    if (std::system("command -v xvfb-run >/dev/null 2>&1") != 0)
        TUMBLIX_SKIP_WITHOUT_DEVICE("xvfb-run is not installed: there is no window to draw in");
    Build();
    std::filesystem::path png =
        std::filesystem::temp_directory_path() / ("tumblix_objects_" + std::to_string(::getpid()) + ".png");
    std::string self = std::filesystem::read_symlink("/proc/self/exe").string();
    std::string command =
        "TUMBLIX_OBJECTS_SCREENSHOT=" + png.string() +
        " ASAN_OPTIONS=\"$ASAN_OPTIONS:detect_leaks=0\" xvfb-run -a -s \"-screen 0 1280x720x24\" " + self +
        " --gtest_filter=ObjectsGalleryTest.GalleryDrawnInAWindowForTheScreenshotTest >/dev/null 2>&1";
    ASSERT_EQ(std::system(command.c_str()), 0) << command;
    Orvo::Image image;
    std::string error;
    ASSERT_TRUE(Orvo::LoadPng(png.string(), image, error)) << error;
    if (!std::getenv("TUMBLIX_KEEP_SCREENSHOT"))
        std::filesystem::remove(png);
    ASSERT_EQ(image.width, 1280);
    ASSERT_EQ(image.height, 720);
    for (const Shown& s : shown) {
        Orvo::Vector3 p = camera->WorldToScreenPoint(s.at);
        Orvo::Color32 c = image.GetPixel(std::clamp(static_cast<int>(p.x), 0, 1279),
                                         std::clamp(static_cast<int>(p.y), 0, 719));
        const bool sky = c.b > 180 && c.r < 150 && c.g > 140 && c.g < 200;
        EXPECT_FALSE(sky) << s.kind << " at (" << p.x << ", " << p.y << ") is sky: (" << int(c.r) << ", "
                          << int(c.g) << ", " << int(c.b) << ")";
    }
}

} // namespace
} // namespace Tumblix::Testing
