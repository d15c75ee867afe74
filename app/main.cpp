#include "app/AppOptions.h"
#include "engine/platform/Window.h"
#include "engine/render/Camera.h"
#include "engine/render/GLRenderDevice.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/NullRenderDevice.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/RenderTarget.h"
#include "engine/render/SceneRenderer.h"
#include "engine/render/Screen.h"
#include "engine/resources/Resources.h"
#include "engine/scene/Engine.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "engine/time/Time.h"

#include <cstdio>

using namespace Tumblix::App;

namespace {

// Each frame a camera that sees no layer clears a render target to green, and the picture goes through
// both blur passes into the target a panel shows.
class BlurredPanel : public Orvo::Behaviour {
public:
    Orvo::Camera* captureCamera = nullptr;
    std::shared_ptr<Orvo::RenderTarget> capture, temporary, blurred;
    Orvo::Material blur{"Orvo/Blur"};

    void LateUpdate() override {
        Orvo::RenderSystem* renderer = Orvo::RenderSystem::Current();
        captureCamera->targetTexture = capture;
        captureCamera->Render();
        captureCamera->targetTexture.reset();
        renderer->Copy(*capture, temporary.get(), &blur, 0);
        renderer->Copy(*temporary, blurred.get(), &blur, 1);
    }
};

// Until the game's own boot scene exists: a camera at (0, 0, -10), an orange unlit quad 3 units wide at
// (2, 1, 0), a lit red sphere at (-3, -1, 0) and a 1.5-unit panel at (-4, 2, 0) showing the blurred green
// target, over the clear colour. The screenshot test checks these pixels.
void BuildTestScene(Orvo::Engine& engine, Orvo::RenderSystem& renderer) {
    auto object = [&](const char* name, Orvo::Vector3 at, Orvo::Vector3 scale) -> Orvo::SceneObject& {
        Orvo::SceneObject& o = engine.CreateObject(name);
        o.transform().SetPosition(at);
        o.transform().SetLocalScale(scale);
        return o;
    };
    auto coloured = [](Orvo::MeshRenderer& r, Orvo::PrimitiveType type, const char* shader, Orvo::Color c) {
        r.mesh = Orvo::Primitives::Get(type);
        auto m = std::make_shared<Orvo::Material>(shader);
        m->SetColor(c);
        r.SetSharedMaterial(m);
        return m;
    };

    Orvo::SceneObject& main = object("Main Camera", {0, 0, -10}, Orvo::Vector3::one());
    main.SetTag("MainCamera");
    main.AddComponent<Orvo::Camera>().backgroundColor = {0.16f, 0.45f, 0.72f, 1.0f};

    coloured(object("Quad", {2, 1, 0}, {3, 3, 1}).AddComponent<Orvo::MeshRenderer>(),
             Orvo::PrimitiveType::Quad, "Orvo/Unlit", {1.0f, 0.6f, 0.0f, 1.0f});
    coloured(object("Sphere", {-3, -1, 0}, {2, 2, 2}).AddComponent<Orvo::MeshRenderer>(),
             Orvo::PrimitiveType::Sphere, "Orvo/Lit", {0.9f, 0.2f, 0.2f, 1.0f});

    Orvo::SceneObject& captureObject = object("Capture Camera", {0, 0, -10}, Orvo::Vector3::one());
    Orvo::Camera& capture = captureObject.AddComponent<Orvo::Camera>();
    capture.SetEnabled(false); // draws only when asked
    capture.cullingMask = 0;
    capture.backgroundColor = {0.1f, 0.8f, 0.3f, 1.0f};

    Orvo::SceneObject& panel = object("Panel", {-4, 2, 0}, {1.5f, 1.5f, 1});
    auto& blur = panel.AddComponent<BlurredPanel>();
    blur.captureCamera = &capture;
    blur.capture = renderer.CreateRenderTarget(64, 64, 16);
    blur.temporary = renderer.CreateRenderTarget(64, 64, 16);
    blur.blurred = renderer.CreateRenderTarget(64, 64, 16);
    blur.blur.SetFloatArray("_GaussCoeffs", std::vector<float>(29, 1.0f / 29.0f));
    coloured(panel.AddComponent<Orvo::MeshRenderer>(), Orvo::PrimitiveType::Quad, "Orvo/Unlit",
             Orvo::Color::white())
        ->SetMainTexture(blur.blurred);
}

// Frames drawn before the screenshot is taken, so the scene and the window have settled.
constexpr long ScreenshotFrame = 5;

// Reads the window's events and size at the start of a frame; at its end takes the screenshot when one is
// due, then presents.
struct WindowFrame : Orvo::IFrameSystem {
    Orvo::Window& window;
    Orvo::RenderSystem& renderer;
    std::string screenshot;
    long frames = 0;
    bool quit = false;
    int exitCode = 0;

    WindowFrame(Orvo::Window& w, Orvo::RenderSystem& r, std::string shot)
        : window(w), renderer(r), screenshot(std::move(shot)) {}
    void BeginFrame() override {
        quit = window.PollEvents().quit;
        Orvo::Screen::SetSize(window.DrawableWidth(), window.DrawableHeight());
    }
    void EndFrame() override {
        ++frames;
        if (!screenshot.empty() && frames == ScreenshotFrame) {
            std::string error;
            if (renderer.SaveScreenshot(screenshot, error)) {
                std::printf("tumblix: screenshot written to %s\n", screenshot.c_str());
            } else {
                std::fprintf(stderr, "tumblix: %s\n", error.c_str());
                exitCode = 1;
            }
            quit = true;
        }
        window.Present();
    }
};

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

    if (!options.contentDir.empty())
        Orvo::Resources::SetContentRoot(options.contentDir);

    if (options.headless) {
        // As fast as the machine goes, each frame one 60th of a second of game time.
        Orvo::Engine engine;
        engine.SetFixedFrameDelta(1.0 / 60.0);
        Orvo::RenderSystem renderer(std::make_unique<Orvo::NullRenderDevice>());
        Orvo::SceneRenderer sceneRenderer(renderer);
        engine.AddFrameSystem(sceneRenderer);
        long frames = options.frames.value_or(0);
        for (long i = 0; i < frames; ++i)
            engine.RunFrame();
        std::printf("tumblix: headless run of %ld frames finished: %.2f s game time, %.3f s real time\n",
                    frames, Orvo::Time::time(), Orvo::Time::realtimeSinceStartup());
        engine.RemoveFrameSystem(sceneRenderer);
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
    Orvo::Engine engine;
    Orvo::SceneRenderer sceneRenderer(renderer);
    WindowFrame frame(*window, renderer, options.screenshot);
    engine.AddFrameSystem(frame);
    engine.AddFrameSystem(sceneRenderer);
    BuildTestScene(engine, renderer);
    long frames = 0;
    while (!options.frames || frames < *options.frames) {
        engine.RunFrame();
        ++frames;
        if (frame.quit)
            break;
    }
    engine.RemoveFrameSystem(sceneRenderer);
    engine.RemoveFrameSystem(frame);
    return frame.exitCode;
}
