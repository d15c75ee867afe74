#pragma once

#include "engine/input/Input.h"
#include "engine/platform/Window.h"
#include "engine/render/GLRenderDevice.h"
#include "engine/render/Image.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/SceneRenderer.h"
#include "engine/scene/Engine.h"
#include "engine/ui/UiSystem.h"
#include "tests/support/Device.h"
#include "tests/support/ShotFrame.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <unistd.h>

// The two halves of a window screenshot test. The drawing half runs inside a virtual X server: a
// `ShotWindow` opened before the engine it draws (the renderer outlives the engine's objects), then a
// `ShotWindow::Drawing` that adds the drawing systems to the engine and removes them when it goes. The
// checking half runs the drawing half of the same test program with `ShootInVirtualScreen` and reads the PNG.
namespace TestSupport {

inline bool HasXvfbRun() {
    return std::system("command -v xvfb-run >/dev/null 2>&1") == 0;
}

class ShotWindow {
public:
    // A 1280x720 window with the OpenGL renderer; `error` says why when it could not open.
    explicit ShotWindow(const std::string& title) {
        window = Orvo::Window::Open(title, 1280, 720, error);
        if (!window)
            return;
        if (std::unique_ptr<Orvo::RenderDevice> device = Orvo::CreateGLRenderDevice(error))
            renderer.emplace(std::move(device));
    }
    explicit operator bool() const { return renderer.has_value(); }

    // The frame systems that draw `engine` into the window, in frame order: the shot's frame end first, then
    // `input` when the engine does not step it already, the scene, and the UI when `uiInput` is given (the
    // input its pointer events come from).
    class Drawing {
    public:
        Drawing(ShotWindow& window, Orvo::Engine& engine, std::string path, int shotAt,
                Orvo::Input* uiInput = nullptr, Orvo::Input* input = nullptr)
            : engine(engine), shot(*window.window, *window.renderer, std::move(path), shotAt), input(input),
              scene(*window.renderer) {
            window.renderer->AddTo(engine);
            if (uiInput)
                ui.emplace(*window.renderer, *uiInput);
            engine.AddFrameSystem(shot);
            if (input)
                engine.AddFrameSystem(*input);
            engine.AddFrameSystem(scene);
            if (ui)
                engine.AddFrameSystem(*ui);
        }
        ~Drawing() {
            if (ui)
                engine.RemoveFrameSystem(*ui);
            engine.RemoveFrameSystem(scene);
            if (input)
                engine.RemoveFrameSystem(*input);
            engine.RemoveFrameSystem(shot);
        }
        Drawing(const Drawing&) = delete;
        Drawing& operator=(const Drawing&) = delete;

    private:
        Orvo::Engine& engine;

    public:
        ShotFrame shot;

    private:
        Orvo::Input* input;
        Orvo::SceneRenderer scene;
        std::optional<Orvo::UiSystem> ui;
    };

    std::string error;
    std::unique_ptr<Orvo::Window> window;
    std::optional<Orvo::RenderSystem> renderer;
};

// Runs the tests `filter` of this test program in a virtual X server with `variable` naming the PNG to save
// (and `environment`, more assignments, before it), and loads that PNG into `image`; it must be a whole
// 1280x720 frame. The file is removed unless TUMBLIX_KEEP_SCREENSHOT is set. `name` keeps the PNGs of one
// test apart.
inline ::testing::AssertionResult ShootInVirtualScreen(const std::string& variable, const std::string& filter,
                                                       Orvo::Image& image,
                                                       const std::string& environment = "",
                                                       const std::string& name = "shot") {
    const std::filesystem::path png = std::filesystem::temp_directory_path() /
                                      ("tumblix_" + name + "_" + std::to_string(::getpid()) + ".png");
    const std::string self = std::filesystem::read_symlink("/proc/self/exe").string();
    // Under the sanitizer build the GL driver and D-Bus keep allocations until exit that are not ours.
    const std::string command = environment + " " + variable + "=" + png.string() +
                                " ASAN_OPTIONS=\"$ASAN_OPTIONS:detect_leaks=0\" xvfb-run -a -s \"-screen 0 "
                                "1280x720x24\" " +
                                self + " --gtest_filter=" + filter + " >/dev/null 2>&1";
    if (std::system(command.c_str()) != 0)
        return ::testing::AssertionFailure() << "failed: " << command;
    std::string error;
    const bool loaded = Orvo::LoadPng(png.string(), image, error);
    if (!std::getenv("TUMBLIX_KEEP_SCREENSHOT"))
        std::filesystem::remove(png);
    if (!loaded)
        return ::testing::AssertionFailure() << error;
    if (image.width != 1280 || image.height != 720)
        return ::testing::AssertionFailure() << "the frame is " << image.width << "x" << image.height;
    return ::testing::AssertionSuccess();
}

} // namespace TestSupport

// The checking half's first statement: no virtual X server, no window to draw in.
#define TUMBLIX_SKIP_WITHOUT_XVFB()                                                                          \
    do {                                                                                                     \
        if (!::TestSupport::HasXvfbRun())                                                                    \
            TUMBLIX_SKIP_WITHOUT_DEVICE("xvfb-run is not installed: there is no window to draw in");         \
    } while (false)
