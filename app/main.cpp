#include "app/AppOptions.h"
#include "engine/audio/AudioSystem.h"
#include "engine/input/Input.h"
#include "engine/input/SdlInputFeeder.h"
#include "engine/math/Matrix4x4.h"
#include "engine/platform/Window.h"
#include "engine/render/CameraView.h"
#include "engine/render/GLRenderDevice.h"
#include "engine/render/Material.h"
#include "engine/render/Primitives.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/RenderTarget.h"
#include "engine/render/Screen.h"
#include "engine/scene/Engine.h"
#include "engine/time/Time.h"

#include <cstdio>
#include <vector>

using namespace Tumblix::App;

namespace {

// Until the boot scene exists: a camera at (0, 0, -10), an orange unlit quad 3 units wide at (2, 1, 0), a
// lit red sphere at (-3, -1, 0), and a 1.5-unit panel at (-4, 2, 0) showing a green picture that a second
// camera rendered into a target and that went through both blur passes, over the clear colour. The
// screenshot test checks these pixels.
struct TestScene {
    Orvo::CameraView camera;
    Orvo::CameraView captureCamera;
    Orvo::Material quadMaterial{"Orvo/Unlit"};
    Orvo::Material sphereMaterial{"Orvo/Lit"};
    Orvo::Material panelMaterial{"Orvo/Unlit"};
    Orvo::Material blur{"Orvo/Blur"};
    std::shared_ptr<Orvo::RenderTarget> capture, temporary, blurred;
    std::vector<Orvo::RenderItem> items;

    explicit TestScene(Orvo::RenderSystem& renderer) {
        camera.name = "Main Camera";
        camera.SetPose({0, 0, -10}, Orvo::Quaternion::identity());
        camera.backgroundColor = {0.16f, 0.45f, 0.72f, 1.0f};
        captureCamera.name = "Capture Camera";
        captureCamera.backgroundColor = {0.1f, 0.8f, 0.3f, 1.0f};
        capture = renderer.CreateRenderTarget(64, 64, 16);
        temporary = renderer.CreateRenderTarget(64, 64, 16);
        blurred = renderer.CreateRenderTarget(64, 64, 16);
        blur.SetFloatArray("_GaussCoeffs", std::vector<float>(29, 1.0f / 29.0f));

        quadMaterial.name = "test quad";
        quadMaterial.SetColor({1.0f, 0.6f, 0.0f, 1.0f});
        sphereMaterial.name = "test sphere";
        sphereMaterial.SetColor({0.9f, 0.2f, 0.2f, 1.0f});
        panelMaterial.name = "test panel";
        panelMaterial.SetMainTexture(blurred);
        auto item = [](Orvo::PrimitiveType type, const Orvo::Material& m, Orvo::Vector3 at,
                       Orvo::Vector3 scale) {
            Orvo::RenderItem i;
            i.mesh = Orvo::Primitives::Get(type).get();
            i.material = &m;
            i.objectToWorld = Orvo::Matrix4x4::TRS(at, {}, scale);
            return i;
        };
        items = {item(Orvo::PrimitiveType::Quad, quadMaterial, {2, 1, 0}, {3, 3, 1}),
                 item(Orvo::PrimitiveType::Sphere, sphereMaterial, {-3, -1, 0}, {2, 2, 2}),
                 item(Orvo::PrimitiveType::Quad, panelMaterial, {-4, 2, 0}, {1.5f, 1.5f, 1})};
    }

    void Draw(Orvo::RenderSystem& renderer) {
        captureCamera.targetTexture = capture;
        renderer.RenderCamera(captureCamera, {});
        captureCamera.targetTexture.reset();
        renderer.Copy(*capture, temporary.get(), &blur, 0);
        renderer.Copy(*temporary, blurred.get(), &blur, 1);
        const Orvo::CameraView* cameras[] = {&camera};
        renderer.RenderCameras(cameras, items);
    }
};

// Frames drawn before the screenshot is taken, so the scene and the window have settled.
constexpr long ScreenshotFrame = 5;

} // namespace

int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    ParseResult parsed = ParseAppOptions(args);
    if (!parsed.error.empty()) {
        std::fprintf(stderr, "tumblix: %s\n%s", parsed.error.c_str(), Usage().c_str());
        return 2;
    }
    const AppOptions& options = parsed.options;
    if (options.help) {
        std::printf("%s", Usage().c_str());
        return 0;
    }
    if (options.headless && !options.screenshot.empty()) {
        std::fprintf(stderr, "tumblix: --screenshot needs a window; drop --headless\n");
        return 2;
    }

    if (options.headless) {
        // As fast as the machine goes, each frame one 60th of a second of game time.
        Orvo::Engine engine;
        engine.SetFixedFrameDelta(1.0 / 60.0);
        Orvo::Input input;
        auto audio = Orvo::AudioSystem::Open(true);
        engine.AddFrameSystem(input);
        engine.AddFrameSystem(*audio);
        long frames = options.frames.value_or(0);
        for (long i = 0; i < frames; ++i)
            engine.RunFrame();
        std::printf("tumblix: headless run of %ld frames finished: %.2f s game time, %.3f s real time\n",
                    frames, Orvo::Time::time(), Orvo::Time::realtimeSinceStartup());
        return 0;
    }

    std::string error;
    auto window = Orvo::Window::Open("Tumblix", 1280, 720, error);
    if (!window) {
        std::fprintf(stderr, "tumblix: %s (try --headless)\n", error.c_str());
        return 1;
    }
    auto device = Orvo::CreateGLRenderDevice(error);
    if (!device) {
        std::fprintf(stderr, "tumblix: %s (try --headless)\n", error.c_str());
        return 1;
    }
    Orvo::RenderSystem renderer(std::move(device));
    TestScene scene(renderer);

    // Window events at the start of the frame, drawing at its render point, presenting at its end.
    struct WindowFrame : Orvo::IFrameSystem {
        Orvo::Window& window;
        Orvo::RenderSystem& renderer;
        TestScene& scene;
        bool quit = false;
        WindowFrame(Orvo::Window& w, Orvo::RenderSystem& r, TestScene& s)
            : window(w), renderer(r), scene(s) {}
        void BeginFrame() override {
            quit = window.PollEvents().quit;
            Orvo::Screen::SetSize(window.DrawableWidth(), window.DrawableHeight());
        }
        void Render() override {
            renderer.BeginFrame();
            scene.Draw(renderer);
            renderer.EndFrame();
        }
    };
    Orvo::Engine engine;
    WindowFrame frame(*window, renderer, scene);
    Orvo::Input input;
    Orvo::SdlInputFeeder feeder(input);
    auto audio = Orvo::AudioSystem::Open(false);
    // The window pumps its events first; input turns them into this frame's state.
    engine.AddFrameSystem(frame);
    engine.AddFrameSystem(input);
    engine.AddFrameSystem(*audio);
    long frames = 0;
    int status = 0;
    while (!options.frames || frames < *options.frames) {
        engine.RunFrame();
        ++frames;
        if (frame.quit)
            break;
        if (!options.screenshot.empty() && frames == ScreenshotFrame) {
            if (!renderer.SaveScreenshot(options.screenshot, error)) {
                std::fprintf(stderr, "tumblix: %s\n", error.c_str());
                status = 1;
            } else {
                std::printf("tumblix: screenshot written to %s\n", options.screenshot.c_str());
            }
            break;
        }
        window->Present();
    }
    engine.RemoveFrameSystem(*audio);
    engine.RemoveFrameSystem(input);
    engine.RemoveFrameSystem(frame);
    return status;
}
