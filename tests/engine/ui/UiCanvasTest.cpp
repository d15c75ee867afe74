/*
 * Checks how camera and overlay canvases are drawn, clipped and hit. The drawing tests step the
 * engine and read back the draws the headless device recorded for that frame, while the hit test
 * asks the UI system directly. Both rest on one ordering: overlays lie above camera canvases, so
 * they draw later and are hit first.
 */
#include "engine/ui/UiCanvas.h"

#include "engine/render/Camera.h"
#include "engine/render/MeshDrawer.h"
#include "engine/render/Primitives.h"
#include "engine/render/SceneRenderer.h"
#include "tests/engine/ui/UiFixture.h"

using namespace Orvo;
using namespace Orvo::Testing;

namespace {

struct UiCanvasTest : UiFixture {
    SceneRenderer sceneRenderer{renderer};
    Camera* camera = nullptr;

    UiCanvasTest() {
        // The scene draws before the overlay: the scene renderer goes in ahead of the UI's render point.
        engine.RemoveFrameSystem(ui);
        engine.AddFrameSystem(sceneRenderer);
        engine.AddFrameSystem(ui);
        SceneObject& o = engine.CreateObject("Main Camera");
        o.transform().SetPosition({0, 0, -10});
        camera = &o.AddComponent<Camera>();
    }
    // Runs before the sceneRenderer member is destroyed, so the engine is not left holding a
    // system that is gone. The base destructor removes ui and input afterwards.
    ~UiCanvasTest() override { engine.RemoveFrameSystem(sceneRenderer); }

    // Lists the current frame's draws in order as camera:mesh. Overlay draws carry UI as their
    // camera name.
    std::vector<std::string> Drawn() const {
        std::vector<std::string> out;
        for (const auto& d : device.DrawsOfFrame(device.frame()))
            out.push_back(d.camera + ":" + d.meshName);
        return out;
    }
};

TEST_F(UiCanvasTest, CameraCanvasDrawsInItsCameraPassAndOverlaysAfterIt) {
    UiCanvas& hud = MakeCanvas("Hud");
    hud.renderMode = UiRenderMode::Camera;
    hud.worldCamera = camera;
    hud.planeDistance = 5;
    MakeImage("Backdrop", &hud.transform());
    MakeImage("Popup");
    Step();
    EXPECT_EQ(Drawn(), (std::vector<std::string>{"Main Camera:Backdrop", "UI:Popup"}));
    // Placed at the plane distance, facing the camera.
    EXPECT_EQ(hud.transform().position(), Vector3(0, 0, -5));
    EXPECT_FALSE(hud.isOverlay());
    // Without its camera it falls back to the overlay.
    camera->SetEnabled(false);
    Step();
    // Both canvases are now overlays with sorting order 0, and the fixture's own canvas, made
    // first, draws first.
    EXPECT_EQ(Drawn(), (std::vector<std::string>{"UI:Popup", "UI:Backdrop"}));
}

TEST_F(UiCanvasTest, ClippedGraphicsCarryTheClipRectangleInPixels) {
    UiImage& view = MakeImage("View", nullptr, {0, 0}, {200, 100});
    view.sceneObject().AddComponent<UiClip>();
    MakeImage("Inside", &view.transform(), {0, 0}, {50, 50});
    // Spans x from 375 to 425 off the view's centre, while the view ends at 100.
    MakeImage("Outside", &view.transform(), {400, 0}, {50, 50});
    Step();
    std::vector<std::string> names;
    for (const auto& d : device.DrawsOfFrame(device.frame())) {
        names.push_back(d.meshName);
        if (d.meshName == "Inside") {
            ASSERT_NE(d.material, nullptr);
            Color clip = d.material->GetColor("_ClipRect");
            // The 200x100 view is centred on (640,360), so the clip runs from (540,310) to
            // (740,410), packed as min x, min y, max x, max y.
            EXPECT_EQ(clip, Color(540, 310, 740, 410));
            EXPECT_EQ(d.material->GetFloat("_ClipEnabled"), 1.0f);
        }
    }
    // What lies wholly outside the clip is not drawn at all.
    EXPECT_EQ(names, (std::vector<std::string>{"View", "Inside"}));
}

TEST_F(UiCanvasTest, OverlaysAreHitBeforeCameraCanvasesAndNearerCameraCanvasesFirst) {
    auto cameraCanvas = [&](const char* name, float distance) -> UiCanvas& {
        UiCanvas& c = MakeCanvas(name);
        c.renderMode = UiRenderMode::Camera;
        c.worldCamera = camera;
        c.planeDistance = distance;
        // This test does not step the engine, so the canvas geometry is updated by hand before the
        // ray is cast.
        c.UpdateGeometry();
        return c;
    };
    UiCanvas& far = cameraCanvas("Far", 50);
    UiCanvas& near = cameraCanvas("Near", 5);
    // The three images share one offset, so a single ray meets them all and the order alone is in
    // question.
    UiImage& farImage = MakeImage("FarImage", &far.transform(), {100, 0});
    UiImage& nearImage = MakeImage("NearImage", &near.transform(), {100, 0});
    UiImage& overlay = MakeImage("OverlayImage", nullptr, {100, 0});
    auto hits = ui.RaycastAll(AtCentre({100, 0}));
    ASSERT_EQ(hits.size(), 3u);
    EXPECT_EQ(hits[0].graphic, &overlay);
    EXPECT_EQ(hits[1].graphic, &nearImage);
    EXPECT_EQ(hits[1].camera, camera);
    EXPECT_EQ(hits[2].graphic, &farImage);
    // The images span x from 50 to 150 off the centre, so -100 misses them.
    EXPECT_TRUE(ui.RaycastAll(AtCentre({-100, 0})).empty());
}

} // namespace
