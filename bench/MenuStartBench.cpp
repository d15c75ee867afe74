// The game from a fresh process to the first frame of the main menu, headless, with every service of the
// start-up queue (the network services' endpoints are a loopback server that answers at once), and the
// process's peak resident memory by then; and the cost of one frame of the menu scene with the main menu
// shown, over the null renderer. The child composes the engine as the executable's headless run does (a
// null renderer keeping no journal, physics, audio, the scene renderer, the UI, and the developer GUI in
// development builds) and runs its frames back to back, as the executable does.
#include "engine/EngineRegistration.h"
#include "engine/audio/AudioSystem.h"
#include "engine/input/Input.h"
#include "engine/physics/PhysicsSystem.h"
#include "engine/prefs/Prefs.h"
#include "engine/render/NullRenderDevice.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/SceneRenderer.h"
#include "engine/render/Screen.h"
#include "engine/resources/Resources.h"
#include "engine/scene/Engine.h"
#include "engine/time/Clock.h"
#include "engine/ui/UiSystem.h"
#include "framework/core/AssetLinks/GUIDMapper.h"
#include "framework/core/AssetLinks/OrvoResourceLoaders.h"
#include "framework/core/Scheduling/ThreadDispatcher.h"
#include "framework/core/Storage/CustomPrefstore.h"
#include "framework/platform/PlatformStartup.h"
#include "game/level/Input/Aiming.h"
#include "game/level/LevelTypes.h"
#include "game/runtime/Input/InputTouch.h"
#include "game/runtime/RuntimeTypes.h"
#include "game/runtime/Scenes/SwitcherScenes.h"
#include "game/runtime/Scheduler/Scheduler.h"
#include "game/shell/Rules/TutorialManager.h"
#include "game/shell/Scenes/MainScene.h"
#include "game/shell/Screens/UiMainMenu.h"
#include "game/shell/ShellStartup.h"
#include "game/shell/ShellTypes.h"
#include "game/shell/Transfers.h"
#include "platform/desktop/android/JavaRuntime.h"

#include "bench/RatioReporter.h"

#include <benchmark/benchmark.h>
#include <httplib.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>
#include <string>
#include <thread>
#include <unistd.h>
#include <vector>

namespace {

namespace fs = std::filesystem;

// Stored settings of a player past the shooting tutorial, so the launch ends in the menu.
void OpenReturningPlayer(const fs::path& folder) {
    Orvo::Prefs::Open(folder / "prefs.sqlite");
    Orvo::Prefs::DeleteAll();
    Modules::General::CustomPrefstore::SetObjectValue<Tumblix::TutorialManager::Data>(
        Tumblix::TutorialManager::DataKey, {{Tumblix::TutorialType::ClassicModeShootingTutorial}}, true);
    // The daily gem gift is not due: the menu shows alone.
    Modules::General::CustomPrefstore::SetDateTime(Tumblix::MainScene::LastGemsTakenDateKey,
                                                   Orvo::DateTime::Now());
}

// What the executable registers and starts before its first scene.
void StartRuntime(Orvo::Engine& engine) {
    Orvo::RegisterEngineTypes();
    Core::RegisterRuntimeTypes();
    Tumblix::Level::RegisterLevelTypes();
    Tumblix::RegisterShellTypes();
    Orvo::JavaRuntime::Default().MarkMainThread();
    Modules::General::ThreadDispatcher::Initialize();
    Modules::General::PlatformStartup::Install(engine);
    Modules::General::OrvoResourceLoaders::Install();
    Modules::General::GUIDMapper::RuntimeInitialize();
    Core::Scheduler::Init(engine);
    Core::InputTouch::Init(engine);
    Tumblix::Level::Aiming::Init();
    Tumblix::StartShellRules();
}

bool MainMenuShown() {
    return Tumblix::UiMainMenu::Protoform.HasInstance() &&
           Tumblix::UiMainMenu::Protoform.Instance()->sceneObject().activeSelf();
}

// The child process: boots the game and reports its peak resident memory once the main menu has drawn its
// first frame.
int RunChild(const char* content, const char* data) {
    Orvo::Resources::SetContentRoot(content);
    OpenReturningPlayer(data);
    Orvo::Screen::SetSize(1280, 720);
    Orvo::RenderSystem renderer(
        std::make_unique<Orvo::NullRenderDevice>(Orvo::NullRenderDevice::Journaling::None));
    Orvo::Engine engine;
    renderer.AddTo(engine);
    engine.SetFixedFrameDelta(1.0 / 60.0);
    Orvo::PhysicsSystem physics(engine);
    Orvo::Input input;
    auto audio = Orvo::AudioSystem::Open(true);
    Orvo::SceneRenderer sceneRenderer(renderer);
    Orvo::UiSystem ui(renderer, input);
    engine.AddFrameSystem(*audio);
    engine.AddFrameSystem(input);
    engine.AddFrameSystem(sceneRenderer);
    engine.AddFrameSystem(ui);
    StartRuntime(engine);
    if (!engine.LoadScene("Scenes/Boot"))
        return 2;
    // Frames back to back until the menu shows (the loopback answers come in meanwhile), for 20 s at most.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (!MainMenuShown() && std::chrono::steady_clock::now() < deadline)
        engine.RunFrame();
    if (!MainMenuShown())
        return 3;
    engine.RunFrame();
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line))
        if (line.rfind("VmHWM:", 0) == 0)
            std::printf("peak_rss_kb %ld\n", std::strtol(line.c_str() + 6, nullptr, 10));
    std::fflush(stdout);
    std::_Exit(0);
}

// The shipped content with the network services' endpoints on the loopback server.
fs::path ContentForLoopback(const fs::path& folder, const std::string& base) {
    fs::remove_all(folder);
    fs::create_directories(folder);
    fs::copy(fs::path(TUMBLIX_BENCH_SOURCE_DIR) / "content", folder, fs::copy_options::recursive);
    auto rewrite = [&](const char* file) {
        std::ifstream in(folder / file);
        std::stringstream text;
        text << in.rdbuf();
        in.close();
        const std::string replaced = std::regex_replace(text.str(), std::regex("https://[^/\"]+"), base);
        std::ofstream(folder / file) << replaced;
    };
    for (const char* file : {"GeoServiceSettings.json", "ServerTimeSettings.json",
                             "AbTestServerSettings.json", "InAppUpdateSettings.json"})
        rewrite(file);
    return folder;
}

std::vector<double> startSeconds;

void BM_ColdStartToMainMenu(benchmark::State& state) {
    httplib::Server server;
    server.Get(".*/info/time.*", [](const httplib::Request&, httplib::Response& r) {
        r.set_content("\"2026-03-10T12:00:00.000Z\"", "application/json");
    });
    server.Get(".*/api/geo.*", [](const httplib::Request&, httplib::Response& r) {
        r.set_content(R"({"place":{"address":{"country_code":"de"}},"status":1})", "application/json");
    });
    server.Get(".*", [](const httplib::Request&, httplib::Response& r) { r.status = 404; });
    const int port = server.bind_to_any_port("127.0.0.1");
    std::thread serving([&] { server.listen_after_bind(); });
    const fs::path root = fs::temp_directory_path() / ("tumblix_menu_bench_" + std::to_string(::getpid()));
    const fs::path content = ContentForLoopback(root / "content", "http://127.0.0.1:" + std::to_string(port));
    const std::string self = fs::read_symlink("/proc/self/exe").string();
    long peak = 0;
    for (auto _ : state) {
        const fs::path data = root / "data";
        fs::remove_all(data);
        fs::create_directories(data);
        const std::string command = "TUMBLIX_MENU_BENCH_CHILD=1 " + self + " " + content.string() + " " +
                                    data.string() + " 2>/dev/null";
        const auto start = std::chrono::steady_clock::now();
        FILE* child = ::popen(command.c_str(), "r");
        char line[256];
        while (child && std::fgets(line, sizeof line, child))
            if (std::sscanf(line, "peak_rss_kb %ld", &peak) == 1) {
            }
        const int status = child ? ::pclose(child) : -1;
        const double seconds =
            std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        state.SetIterationTime(seconds);
        startSeconds.push_back(seconds);
        if (status != 0) {
            state.SkipWithError("the game did not reach the main menu");
            break;
        }
    }
    state.counters["peak_rss_MB"] = static_cast<double>(peak) / 1024.0;
    server.stop();
    serving.join();
    fs::remove_all(root);
}
BENCHMARK(BM_ColdStartToMainMenu)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(9);

void BM_MenuSceneFrameWithMainMenu(benchmark::State& state) {
    const fs::path data = fs::temp_directory_path() / ("tumblix_menu_frame_" + std::to_string(::getpid()));
    fs::create_directories(data);
    Orvo::Resources::SetContentRoot(fs::path(TUMBLIX_BENCH_SOURCE_DIR) / "content");
    OpenReturningPlayer(data);
    Orvo::Screen::SetSize(1280, 720);
    Orvo::RenderSystem renderer(std::make_unique<Orvo::NullRenderDevice>());
    Orvo::ManualClock clock;
    Orvo::Engine engine(clock);
    Orvo::Input input;
    Orvo::UiSystem ui(renderer, input);
    engine.AddFrameSystem(input);
    engine.AddFrameSystem(ui);
    StartRuntime(engine);
    Core::SwitcherScenes::SwitchScene(
        {"Scenes/Menu"}, std::make_shared<Tumblix::LoadMainSceneScreen>(Tumblix::ScreenRoute::ToMainMenu));
    for (int i = 0; i < 120; ++i) {
        clock.Advance(1.0 / 60.0);
        engine.RunFrame();
    }
    if (!MainMenuShown())
        state.SkipWithError("the main menu is not shown");
    for (auto _ : state) {
        clock.Advance(1.0 / 60.0);
        engine.RunFrame();
    }
    engine.RemoveFrameSystem(ui);
    engine.RemoveFrameSystem(input);
    Orvo::Prefs::Close();
    fs::remove_all(data);
}
BENCHMARK(BM_MenuSceneFrameWithMainMenu);

} // namespace

int main(int argc, char** argv) {
    if (std::getenv("TUMBLIX_MENU_BENCH_CHILD") && argc == 3)
        return RunChild(argv[1], argv[2]);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    if (!startSeconds.empty())
        std::printf("ratio %-56s %8.1f ms (median of %zu)\n", "fresh process to the main menu's first frame",
                    MedianOf(startSeconds) * 1e3, startSeconds.size());
    return 0;
}
