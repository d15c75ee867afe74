/*
 * Runs scene tests on a headless renderer: the constructor adds the renderer and then the scene
 * renderer to the engine. A test places cameras and boxes, steps the engine and compares the
 * strings LastFrame builds from the draws journaled under the device's current frame number.
 */
#pragma once

#include "engine/render/Camera.h"
#include "engine/render/MeshDrawer.h"
#include "engine/render/NullRenderDevice.h"
#include "engine/render/SceneRenderer.h"
#include "engine/render/Screen.h"
#include "tests/engine/scene/SceneFixture.h"

namespace Orvo::Testing {

// A scene on a manual clock drawn each frame by the headless renderer, whose journal the tests read.
struct RenderSceneFixture : SceneFixture {
    RenderSystem renderer{std::make_unique<NullRenderDevice>()};
    // Members initialise in declaration order, so this must stay below renderer, which is built
    // with the NullRenderDevice the cast relies on.
    NullRenderDevice& device = static_cast<NullRenderDevice&>(renderer.Device());
    SceneRenderer sceneRenderer{renderer};

    RenderSceneFixture() {
        Screen::SetSize(1280, 720);
        renderer.AddTo(engine);
        engine.AddFrameSystem(sceneRenderer);
    }
    // Unregisters while sceneRenderer still exists; it is destroyed before the base fixture.
    ~RenderSceneFixture() override { engine.RemoveFrameSystem(sceneRenderer); }

    Camera& AddCamera(const char* name, float depth, Vector3 at = {0, 0, -10}) {
        SceneObject& o = engine.CreateObject(name);
        o.transform().SetPosition(at);
        Camera& c = o.AddComponent<Camera>();
        c.depth = depth;
        return c;
    }
    MeshDrawer& AddBox(const char* name, Vector3 at = {}, int layer = 0) {
        SceneObject& o = engine.CreateObject(name);
        o.transform().SetPosition(at);
        o.SetLayer(layer);
        MeshDrawer& r = o.AddComponent<MeshDrawer>();
        r.SetPrimitive(PrimitiveShape::Box);
        return r;
    }
    // "camera: object" for every draw of the last frame.
    std::vector<std::string> LastFrame() const {
        std::vector<std::string> out;
        // x is truncated to an int, so 1.9 would read "at 1".
        for (const auto& d : device.DrawsOfFrame(device.frame()))
            out.push_back(d.camera + ": " + d.meshName + " at " +
                          std::to_string(int(d.objectToWorld.GetPosition().x)));
        return out;
    }
};

} // namespace Orvo::Testing
