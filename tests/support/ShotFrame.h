#pragma once

#include "engine/platform/Window.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Screen.h"
#include "engine/scene/FrameSystem.h"

#include <gtest/gtest.h>

#include <string>

namespace TestSupport {

// A window screenshot test's frame end: reads the window's events, keeps the screen size, and saves the frame
// `shotAt` to `path` once (with `shotAt` 0, the first frame to end once `armed` is set).
struct ShotFrame : Orvo::IFrameSystem {
    Orvo::Window& window;
    Orvo::RenderSystem& renderer;
    std::string path;
    int frames = 0;
    int shotAt = 0;
    bool armed = false;
    bool saved = false;
    ShotFrame(Orvo::Window& w, Orvo::RenderSystem& r, std::string p, int at = 0)
        : window(w), renderer(r), path(std::move(p)), shotAt(at) {}
    void BeginFrame() override {
        window.PollEvents();
        Orvo::Screen::SetSize(window.DrawableWidth(), window.DrawableHeight());
    }
    void EndFrame() override {
        ++frames;
        if (shotAt > 0 ? frames == shotAt : armed && !saved) {
            std::string error;
            saved = renderer.SaveScreenshot(path, error);
            EXPECT_TRUE(saved) << error;
        }
        window.Present();
    }
};

} // namespace TestSupport
