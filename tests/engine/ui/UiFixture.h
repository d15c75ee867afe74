/*
 * Wires a headless renderer, input and the UI system into the scene fixture's engine, and gives
 * tests helpers to build UI elements and to feed mouse events one step at a time.
 */
#pragma once

#include "engine/input/Input.h"
#include "engine/render/NullRenderDevice.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Screen.h"
#include "engine/ui/UiCanvas.h"
#include "engine/ui/UiGroup.h"
#include "engine/ui/UiImage.h"
#include "engine/ui/UiRect.h"
#include "engine/ui/UiSystem.h"
#include "tests/engine/scene/SceneFixture.h"

namespace Orvo::Testing {

// A 1280x720 screen with one overlay canvas at one pixel per unit, headless rendering, input and the UI.
struct UiFixture : SceneFixture {
    // Member order matters: device refers to the object the renderer owns, and ui is built from
    // renderer and input. The cast below holds only while the renderer is created with a
    // NullRenderDevice.
    RenderSystem renderer{std::make_unique<NullRenderDevice>()};
    NullRenderDevice& device = static_cast<NullRenderDevice&>(renderer.Device());
    Input input;
    UiSystem ui{renderer, input};
    UiCanvas* canvas = nullptr;

    UiFixture() {
        Screen::SetSize(1280, 720);
        // This switch is static and outlives a test, so it is set afresh for each one.
        UiSystem::SetHitTestingEnabled(true);
        renderer.AddTo(engine);
        engine.AddFrameSystem(input);
        engine.AddFrameSystem(ui);
        canvas = &MakeCanvas("Canvas");
    }
    ~UiFixture() override {
        // The systems are members of this fixture, so they leave the engine before they are
        // destroyed.
        engine.RemoveFrameSystem(ui);
        engine.RemoveFrameSystem(input);
    }

    UiCanvas& MakeCanvas(const char* name, int order = 0) {
        SceneObject& o = engine.CreateObject(name);
        UiCanvas& c = o.AddComponent<UiCanvas>();
        // The settings go in before UpdateGeometry, so the canvas is laid out from them.
        c.scaleMode = UiScaleMode::ConstantPixelSize;
        c.sortingOrder = order;
        o.AddComponent<UiHitTester>();
        c.UpdateGeometry();
        return c;
    }

    // A centred-anchor element at `position` from its parent's centre.
    UiRect& MakeRect(const std::string& name, Transform* parent = nullptr, Vector2 position = {},
                     Vector2 size = {100, 100}) {
        // A null parent means the fixture's own canvas; elements for another canvas must pass its
        // transform.
        SceneObject& o = engine.CreateObject(name, parent ? parent : &canvas->transform());
        UiRect& r = o.AddComponent<UiRect>();
        r.SetSizeDelta(size);
        r.SetAnchoredPosition(position);
        return r;
    }
    UiImage& MakeImage(const std::string& name, Transform* parent = nullptr, Vector2 position = {},
                       Vector2 size = {100, 100}) {
        UiRect& r = MakeRect(name, parent, position, size);
        return r.sceneObject().AddComponent<UiImage>();
    }

    // Screen pixels of a point given from the screen's centre.
    static Vector2 AtCentre(Vector2 offset = {}) { return Vector2(640, 360) + offset; }

    void Press(Vector2 at) {
        input.PushMouseButton(0, true, at);
        Step();
    }
    void MoveTo(Vector2 at) {
        input.PushMouseMotion(at);
        Step();
    }
    void Release(Vector2 at) {
        input.PushMouseButton(0, false, at);
        Step();
    }
    // Press and Release each step the engine, so the button goes down in one step and up in the
    // next.
    void Click(Vector2 at) {
        Press(at);
        Release(at);
    }
};

} // namespace Orvo::Testing
