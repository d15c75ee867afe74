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
#include "tests/support/WindowShot.h"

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
    TestSupport::ShotWindow window("Objects");
    ASSERT_TRUE(window) << window.error;
    {
        TestSupport::ShotWindow::Drawing drawing(window, engine, out, 30);
        Build();
        Step(0.02, 30);
        EXPECT_TRUE(drawing.shot.saved);
    }
}

TEST_F(ObjectsGalleryTest, EveryKindStandsOutFromTheSky) {
    TUMBLIX_SKIP_WITHOUT_XVFB();
    Build();
    Orvo::Image image;
    ASSERT_TRUE(TestSupport::ShootInVirtualScreen(
        "TUMBLIX_OBJECTS_SCREENSHOT", "ObjectsGalleryTest.GalleryDrawnInAWindowForTheScreenshotTest", image));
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
