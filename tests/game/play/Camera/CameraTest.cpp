#include "engine/render/MeshDrawer.h"
#include "game/play/Camera/Background.h"
#include "game/play/Camera/CameraController.h"
#include "game/play/Camera/CameraScaler.h"
#include "tests/game/play/PlayFixture.h"

#include <cmath>

namespace Tumblix::Testing {
namespace {

struct CameraTest : PlayFixture {
    Orvo::Camera& MakeCamera(float aspect, Orvo::Vector3 at) {
        Orvo::SceneObject& object = engine.CreateObject("Camera");
        object.transform().SetPosition(at);
        Orvo::Camera& camera = object.AddComponent<Orvo::Camera>();
        camera.SetAspect(aspect);
        return camera;
    }
};

// Narrower than 16:9 the camera backs off so the level's width stays in view, its bottom edge kept on the
// level's front plane; 16:9 and wider leave it where the cannon puts it.
TEST_F(CameraTest, TheScalerBacksOffOnNarrowScreensOnly) {
    struct Case {
        float aspect;
        float back;
    };
    for (const Case c : {Case{16.0f / 9.0f, 0.0f}, Case{2.0f, 0.0f}, Case{4.0f / 3.0f, 20.0f / 3.0f}}) {
        SCOPED_TRACE(c.aspect);
        Orvo::Camera& camera = MakeCamera(c.aspect, {0, 0, 0});
        auto& scaler = camera.sceneObject().AddComponent<CameraScaler>();
        scaler.levelNearPlaneZ = 20.0f; // 20 units in front of the camera
        auto& controller = camera.sceneObject().AddComponent<CameraController>();
        controller.scaler = &scaler;
        controller.Init({1.0f, 2.0f, 0.0f});
        const float t = std::tan(camera.fieldOfView * 0.5f * 0.017453292f);
        const Orvo::Vector3 p = camera.transform().position();
        EXPECT_NEAR(p.x, 1.0f, 1e-4f);
        EXPECT_NEAR(p.z, -c.back, 1e-3f);
        EXPECT_NEAR(p.y, 2.0f + c.back * t, 1e-3f);
    }
}

// The backdrop fills the far end of the view and follows the camera; a new choice releases the material
// instance of the previous one.
TEST_F(CameraTest, TheBackdropFillsTheFarEndAndReleasesItsPreviousMaterial) {
    Orvo::Camera& camera = MakeCamera(16.0f / 9.0f, {3, 4, -20});
    camera.farClipPlane = 100.0f;
    Orvo::SceneObject& object = engine.CreateObject("Backdrop");
    object.AddComponent<Orvo::MeshDrawer>().SetPrimitive(Orvo::PrimitiveShape::Plane);
    auto& backdrop = object.AddComponent<Background>();
    backdrop.Init(&camera);
    const Orvo::Vector3 at = object.transform().position();
    EXPECT_NEAR(at.z, -20.0f + 99.99f, 1e-3f);
    const float h = 99.99f * std::tan(camera.fieldOfView * 0.5f * 0.017453292f) * 2.0f / 10.0f;
    EXPECT_NEAR(object.transform().localScale().z, h, 1e-3f);
    EXPECT_NEAR(object.transform().localScale().x, h * Background::BackgroundTargetAspect, 1e-3f);
    camera.transform().SetPosition({9, 4, -20});
    backdrop.UpdatePosition();
    EXPECT_NEAR(object.transform().position().x, 9.0f, 1e-3f);

    backdrop.Set(GameMode::Classic, 0);
    std::weak_ptr<Orvo::Material> first = backdrop.AppliedMaterial();
    ASSERT_FALSE(first.expired()) << "the catalogue's backdrop for the first levels";
    backdrop.Set(GameMode::Classic, 12);
    EXPECT_TRUE(first.expired()) << "the previous instance is released";
    EXPECT_EQ(backdrop.CurrentBackgroundIndex(), 12);
    ASSERT_NE(backdrop.AppliedMaterial(), nullptr);
}

} // namespace
} // namespace Tumblix::Testing
