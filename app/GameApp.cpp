#include "app/GameApp.h"

#include "app/AppTypes.h"
#include "app/DevTools.h"
#include "engine/EngineRegistration.h"
#include "engine/audio/AudioSystem.h"
#include "engine/base/Log.h"
#include "engine/input/Input.h"
#include "engine/input/SdlInputFeeder.h"
#include "engine/physics/PhysicsSystem.h"
#include "engine/platform/ApplicationQuit.h"
#include "engine/platform/Window.h"
#include "engine/prefs/Prefs.h"
#include "engine/render/GLRenderDevice.h"
#include "engine/render/NullRenderDevice.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/SceneRenderer.h"
#include "engine/render/Screen.h"
#include "engine/resources/Resources.h"
#include "engine/scene/Engine.h"
#include "engine/scene/FrameSystem.h"
#include "engine/time/Time.h"
#include "engine/ui/UiSystem.h"
#include "framework/analytics/Http/OrvoHttpClient.h"
#include "framework/core/AssetLinks/GUIDMapper.h"
#include "framework/core/AssetLinks/OrvoResourceLoaders.h"
#include "framework/core/Scheduling/ThreadDispatcher.h"
#include "framework/platform/PlatformStartup.h"
#include "game/level/Input/Aiming.h"
#include "game/level/LevelTypes.h"
#include "game/play/Autoplay/Autoplayer.h"
#include "game/play/PlayTypes.h"
#include "game/runtime/Input/InputTouch.h"
#include "game/runtime/RuntimeTypes.h"
#include "game/runtime/Scenes/SwitcherScenes.h"
#include "game/runtime/Scheduler/Scheduler.h"
#include "game/shell/Launch/LaunchRequest.h"
#include "game/shell/ShellStartup.h"
#include "game/shell/ShellTypes.h"
#include "game/shell/Transfers.h"
#include "platform/desktop/android/JavaRuntime.h"
#include "platform/desktop/android/NxToolsetDesktop.h"
#include "platform/desktop/sdk/AdMediationStandIn.h"
#include "platform/desktop/sdk/StandInWorkers.h"

#include <cstdio>
#include <memory>

namespace Tumblix::App {

namespace {

// Frames drawn before the screenshot is taken, so the scene and the window have settled (--frames N takes
// it at frame N instead, to see a scene the launch reaches later).
constexpr long DefaultScreenshotFrame = 5;

// Going to the background and coming back: behaviours hear it, the native side's visibility follows, and
// stored settings are written before the application may be killed.
void ApplicationPaused(Orvo::Engine& engine, bool paused) {
    engine.DispatchApplicationPause(paused);
    engine.DispatchApplicationFocus(!paused);
    Orvo::NxToolsetDesktop::Default().NotifyVisibility(!paused);
    if (paused)
        Orvo::Prefs::Save();
}

// Reads the window's events and size at the start of a frame; at its end takes the screenshot when one is
// due, then presents.
struct WindowFrame : Orvo::IFrameSystem {
    Orvo::Window& window;
    Orvo::Engine& engine;
    Orvo::RenderSystem& renderer;
    std::string screenshot;
    long screenshotFrame = DefaultScreenshotFrame;
    // Asked while the game runs: taken at the end of the next frame, without quitting.
    std::string requestedShot;
    long frames = 0;
    bool quit = false;
    int exitCode = 0;

    WindowFrame(Orvo::Window& w, Orvo::Engine& e, Orvo::RenderSystem& r, std::string shot)
        : window(w), engine(e), renderer(r), screenshot(std::move(shot)) {}
    void BeginFrame() override {
        Orvo::Window::Events events = window.PollEvents();
        quit = quit || events.quit;
        if (events.minimised)
            ApplicationPaused(engine, true);
        if (events.restored)
            ApplicationPaused(engine, false);
        Orvo::Screen::SetSize(window.DrawableWidth(), window.DrawableHeight());
    }
    void EndFrame() override {
        ++frames;
        if (!screenshot.empty() && frames == screenshotFrame) {
            std::string error;
            if (renderer.SaveScreenshot(screenshot, error)) {
                std::printf("tumblix: screenshot written to %s\n", screenshot.c_str());
            } else {
                std::fprintf(stderr, "tumblix: %s\n", error.c_str());
                exitCode = 1;
            }
            quit = true;
        }
        if (!requestedShot.empty()) {
            std::string error;
            if (!renderer.SaveScreenshot(requestedShot, error))
                std::fprintf(stderr, "tumblix: %s\n", error.c_str());
            requestedShot.clear();
        }
        window.Present();
    }
};

constexpr const char* BootScenePath = "Scenes/Boot";

// The start-up hooks that run before the first scene loads.
void StartRuntime(Orvo::Engine& engine) {
    Orvo::RegisterEngineTypes();
    Core::RegisterRuntimeTypes();
    Tumblix::Level::RegisterLevelTypes();
    Tumblix::RegisterShellTypes();
    Tumblix::RegisterPlayTypes();
    DevTools::RegisterTypes();
    RegisterAppTypes();
    Modules::General::ThreadDispatcher::Initialize();
    Modules::General::PlatformStartup::Install(engine);
    Modules::General::OrvoResourceLoaders::Install();
    Modules::General::GUIDMapper::RuntimeInitialize();
    Core::Scheduler::Init(engine);
    Core::InputTouch::Init(engine);
    Tumblix::Level::Aiming::Init();
    Tumblix::StartShellRules();
}

GameMode ModeNamed(const std::string& name) {
    if (name == "MultiCannon")
        return GameMode::MultiCannon;
    if (name == "Ricochet")
        return GameMode::Ricochet;
    if (name == "BonusBig")
        return GameMode::BonusBig;
    if (name == "BonusMedium")
        return GameMode::BonusMedium;
    return GameMode::Classic;
}

class ComposedGame final : public GameProcess {
public:
    explicit ComposedGame(const AppOptions& o) : options(o) { Compose(); }
    ~ComposedGame() override { Finish(); }

    int Status() const override { return status; }
    bool RunFrame() override;
    int Finish() override;

    bool RequestScreenshot(const std::string& path) override {
        if (!windowFrame)
            return false;
        windowFrame->requestedShot = path;
        return true;
    }
    Orvo::Engine& Engine() override { return *engine; }
    Orvo::Input& Input() override { return *input; }
    Orvo::UiSystem& Ui() override { return *ui; }
    Orvo::RenderSystem& Renderer() override { return *renderer; }

private:
    void Compose();

    AppOptions options;
    int status = 0;
    long frames = 0;
    bool finished = false;
    bool prefsOpen = false;

    // In the order they are made; Finish takes them down in the reverse order.
    std::unique_ptr<Orvo::Window> window;
    std::unique_ptr<Orvo::RenderSystem> renderer;
    std::unique_ptr<Orvo::Engine> engine;
    std::unique_ptr<Orvo::PhysicsSystem> physics;
    std::unique_ptr<Orvo::Input> input;
    std::unique_ptr<Orvo::SdlInputFeeder> feeder;
    std::unique_ptr<WindowFrame> windowFrame;
    std::unique_ptr<Orvo::AudioSystem> audio;
    std::unique_ptr<Orvo::SceneRenderer> sceneRenderer;
    std::unique_ptr<Orvo::UiSystem> ui;
    std::unique_ptr<Orvo::IFrameSystem> debugGui;
    bool systemsAdded = false;

    // Errors logged while the level loads name its broken files; autoplay reports them on failure.
    std::vector<std::string> errors;
    Orvo::Log::Sink previousSink;
    bool sinkSet = false;
    std::unique_ptr<Autoplayer> autoplayer;
};

void ComposedGame::Compose() {
    if (!options.contentDir.empty())
        Orvo::Resources::SetContentRoot(options.contentDir);
    Orvo::JavaRuntime::Default().MarkMainThread();
    Orvo::Prefs::Open(Orvo::Prefs::DefaultPath(options.dataDir));
    prefsOpen = true;

    std::unique_ptr<Orvo::RenderDevice> device;
    if (options.headless) {
        // Nothing looks at a headless run's draws: the renderer builds none.
        device = std::make_unique<Orvo::NullRenderDevice>(Orvo::NullRenderDevice::Journaling::None);
    } else {
        std::string error;
        window = Orvo::Window::Open("Tumblix", 1280, 720, error);
        if (window)
            device = Orvo::CreateGLRenderDevice(error);
        if (!window || !device) {
            std::fprintf(stderr, "tumblix: %s (try --headless)\n", error.c_str());
            window.reset();
            status = 1;
            return;
        }
    }

    renderer = std::make_unique<Orvo::RenderSystem>(std::move(device));
    engine = std::make_unique<Orvo::Engine>();
    renderer->AddTo(*engine);
    // As fast as the machine goes, a 60th of a second each; autoplay steps one physics step a frame.
    if (options.headless)
        engine->SetFixedFrameDelta(options.autoplay ? 0.02 : 1.0 / 60.0);
    physics = std::make_unique<Orvo::PhysicsSystem>(*engine);
    input = std::make_unique<Orvo::Input>();
    audio = Orvo::AudioSystem::Open(options.headless);
    sceneRenderer = std::make_unique<Orvo::SceneRenderer>(*renderer);
    ui = std::make_unique<Orvo::UiSystem>(*renderer, *input);
    // The developer GUI, in development builds only.
    debugGui = DevTools::CreateGui(*input, options.headless);

    // Audio mixes at the end of the frame before the window presents; the window pumps its events
    // before input turns them into this frame's state.
    engine->AddFrameSystem(*audio);
    if (window) {
        windowFrame = std::make_unique<WindowFrame>(*window, *engine, *renderer, options.screenshot);
        if (options.frames)
            windowFrame->screenshotFrame = *options.frames;
        feeder = std::make_unique<Orvo::SdlInputFeeder>(*input);
        engine->AddFrameSystem(*windowFrame);
    }
    engine->AddFrameSystem(*input);
    engine->AddFrameSystem(*sceneRenderer);
    // The UI routes the pointer after input is read and draws over the 3D scene; the debug GUI last.
    engine->AddFrameSystem(*ui);
    if (debugGui)
        engine->AddFrameSystem(*debugGui);
    systemsAdded = true;

    StartRuntime(*engine);
    // With a window the consent window waits for the player's answer; headless it answers at once.
    Orvo::AdMediationStandIn::Instance().consentWindowEngine = window ? engine.get() : nullptr;
    Orvo::AdMediationStandIn::Instance().SetAdvertWindowEngine(window ? engine.get() : nullptr);
    // Development builds may open another scene first (the screen showcase).
    const char* devScene = DevTools::FirstScene();
    const char* firstScene = devScene ? devScene : BootScenePath;
    // Every road is the launch's: the boot scene goes with the first switch, the consent and the services
    // come first, and an asked level (played by the autoplayer or not) opens in place of the first level or
    // the menu, in the scenes a player's start composes.
    if (!options.levelMode.empty())
        Tumblix::LaunchRequest::level = LevelTransferData(ModeNamed(options.levelMode), options.levelIndex);
    if (!engine->LoadScene(firstScene)) {
        std::fprintf(stderr, "tumblix: the %s scene '%s' could not be loaded from %s\n",
                     firstScene == BootScenePath ? "boot" : "showcase", firstScene,
                     Orvo::Resources::contentRoot().c_str());
        status = 1;
        return;
    }
    // The UA menu and the developer menu with the game's page, development builds only.
    DevTools::Install();

    if (options.autoplay) {
        autoplayer = std::make_unique<Autoplayer>();
        std::vector<Orvo::Vector2> aims;
        for (const ScreenFraction& aim : options.aims)
            aims.emplace_back(aim.x, aim.y);
        autoplayer->ScriptAims(std::move(aims));
        sinkSet = true;
        previousSink = Orvo::Log::SetSink([this](Orvo::LogLevel level, std::string_view message) {
            if (level == Orvo::LogLevel::Error)
                errors.emplace_back(message);
        });
    }
}

bool ComposedGame::RunFrame() {
    if (finished || status != 0 || !engine)
        return false;
    if (options.frames && frames >= *options.frames)
        return false;
    engine->RunFrame();
    ++frames;
    if (autoplayer && autoplayer->Tick())
        return false;
    if ((windowFrame && windowFrame->quit) || Orvo::ApplicationQuit::IsRequested())
        return false;
    return !options.frames || frames < *options.frames;
}

int ComposedGame::Finish() {
    if (finished)
        return status;
    finished = true;
    // The stand-ins' workers end while the engine and its scheduler still stand.
    if (engine)
        Orvo::WaitForStandInWorkers();
    if (sinkSet)
        Orvo::Log::SetSink(previousSink);
    // Requests still out (an A/B manifest, a geo lookup) are cancelled while the main thread is there.
    Modules::Http::OrvoHttpClient::CancelRequestsInFlight();
    if (windowFrame && status == 0)
        status = windowFrame->exitCode;
    if (systemsAdded) {
        if (debugGui)
            engine->RemoveFrameSystem(*debugGui);
        engine->RemoveFrameSystem(*ui);
        engine->RemoveFrameSystem(*sceneRenderer);
        engine->RemoveFrameSystem(*input);
        if (windowFrame)
            engine->RemoveFrameSystem(*windowFrame);
        engine->RemoveFrameSystem(*audio);
        Orvo::AdMediationStandIn::Instance().consentWindowEngine = nullptr;
        Orvo::AdMediationStandIn::Instance().SetAdvertWindowEngine(nullptr);
    }
    if (options.headless && engine)
        std::printf("tumblix: headless run of %ld frames finished: %.2f s game time, %.3f s real time\n",
                    frames, Orvo::Time::time(), Orvo::Time::realtimeSinceStartup());
    std::string resultLine;
    if (autoplayer && status == 0) {
        const Autoplayer::Result& played = autoplayer->GetResult();
        if (played.outcome == Autoplayer::Outcome::Error || played.outcome == Autoplayer::Outcome::Playing) {
            std::fprintf(stderr, "tumblix: the level cannot be played: %s\n",
                         played.error.empty() ? "it did not end" : played.error.c_str());
            for (const std::string& e : errors)
                std::fprintf(stderr, "tumblix: %s\n", e.c_str());
            status = played.outcome == Autoplayer::Outcome::Error ? 2 : 1;
        } else {
            status = autoplayer->ExitCode();
        }
        resultLine = autoplayer->ResultLine();
    }
    // Down in the reverse order of their making, the engine (and its scenes) before the systems it uses.
    autoplayer.reset();
    debugGui.reset();
    ui.reset();
    sceneRenderer.reset();
    audio.reset();
    windowFrame.reset();
    feeder.reset();
    input.reset();
    physics.reset();
    engine.reset();
    renderer.reset();
    window.reset();
    if (prefsOpen) {
        Orvo::Prefs::Save();
        Orvo::Prefs::Close();
        prefsOpen = false;
    }
    // Last of all: the line a caller reads. Start-up services still at work on their threads (a run cut
    // short by --frames) would log after it, so the log is quiet from here to the end of the process.
    if (!resultLine.empty()) {
        Orvo::Log::SetSink([](Orvo::LogLevel, std::string_view) {});
        std::fflush(stderr);
        std::printf("%s\n", resultLine.c_str());
        std::fflush(stdout);
    }
    return status;
}

} // namespace

int GameProcess::Run() {
    while (RunFrame()) {
    }
    return Finish();
}

std::unique_ptr<GameProcess> ComposeGame(const AppOptions& options) {
    return std::make_unique<ComposedGame>(options);
}

} // namespace Tumblix::App
