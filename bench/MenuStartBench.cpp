// The game from a fresh process to the first frame of the main menu, headless, composed as the executable
// composes it (ComposeGame with the options of `tumblix --headless`), with every service of the start-up
// queue (the network services' endpoints are a loopback server that answers at once), and the process's peak
// resident memory by then; and the cost of one frame of the main menu in the same composition. Frames run
// back to back, as the executable runs them: nothing sleeps.
#include "app/AppOptions.h"
#include "app/GameApp.h"
#include "engine/base/DateTime.h"
#include "engine/prefs/Prefs.h"
#include "framework/core/Storage/CustomPrefstore.h"
#include "game/shell/Rules/TutorialManager.h"
#include "game/shell/Scenes/MainScene.h"
#include "game/shell/Screens/UiMainMenu.h"

#include "bench/RatioReporter.h"

#include <benchmark/benchmark.h>
#include <httplib.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <regex>
#include <sstream>
#include <string>
#include <thread>
#include <unistd.h>
#include <vector>

namespace {

namespace fs = std::filesystem;

// Stored settings of a player past the shooting tutorial, in the data folder the game opens, so the launch
// ends in the menu.
void SeedReturningPlayer(const fs::path& folder) {
    Orvo::Prefs::Open(Orvo::Prefs::DefaultPath(folder.string()));
    Orvo::Prefs::DeleteAll();
    Modules::General::CustomPrefstore::SetObjectValue<Tumblix::TutorialManager::Data>(
        Tumblix::TutorialManager::DataKey, {{Tumblix::TutorialType::ClassicModeShootingTutorial}}, true);
    // The daily gem gift is not due: the menu shows alone.
    Modules::General::CustomPrefstore::SetDateTime(Tumblix::MainScene::LastGemsTakenDateKey,
                                                   Orvo::DateTime::Now());
    Orvo::Prefs::Close();
}

bool MainMenuShown() {
    return Tumblix::UiMainMenu::Protoform.HasInstance() &&
           Tumblix::UiMainMenu::Protoform.Instance()->sceneObject().activeSelf();
}

// The executable's headless composition on this content and data, its frames run until the main menu
// shows (the loopback answers come in meanwhile), for 20 s at most; null when the menu never showed.
std::unique_ptr<Tumblix::App::GameProcess> GameAtMainMenu(const fs::path& content, const fs::path& data) {
    Tumblix::App::AppOptions options;
    options.headless = true;
    options.contentDir = content.string();
    options.dataDir = data.string();
    std::unique_ptr<Tumblix::App::GameProcess> game = Tumblix::App::ComposeGame(options);
    if (game->Status() != 0)
        return nullptr;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (!MainMenuShown() && std::chrono::steady_clock::now() < deadline)
        if (!game->RunFrame())
            break;
    if (!MainMenuShown())
        return nullptr;
    return game;
}

// The child process: starts the game and reports its peak resident memory once the main menu has drawn
// its first frame.
int RunChild(const char* content, const char* data) {
    std::unique_ptr<Tumblix::App::GameProcess> game = GameAtMainMenu(content, data);
    if (!game)
        return 3;
    game->RunFrame();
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

// A loopback server answering the start-up services, and the shipped content pointed at it.
struct Loopback {
    httplib::Server server;
    std::thread serving;
    fs::path root = fs::temp_directory_path() / ("tumblix_menu_bench_" + std::to_string(::getpid()));
    fs::path content;
    Loopback() {
        server.Get(".*/info/time.*", [](const httplib::Request&, httplib::Response& r) {
            r.set_content("\"2026-03-10T12:00:00.000Z\"", "application/json");
        });
        server.Get(".*/api/geo.*", [](const httplib::Request&, httplib::Response& r) {
            r.set_content(R"({"place":{"address":{"country_code":"de"}},"status":1})", "application/json");
        });
        server.Get(".*", [](const httplib::Request&, httplib::Response& r) { r.status = 404; });
        const int port = server.bind_to_any_port("127.0.0.1");
        serving = std::thread([this] { server.listen_after_bind(); });
        content = ContentForLoopback(root / "content", "http://127.0.0.1:" + std::to_string(port));
    }
    ~Loopback() {
        server.stop();
        serving.join();
        fs::remove_all(root);
    }
    // An empty data folder.
    fs::path FreshData(const char* name) const {
        const fs::path data = root / name;
        fs::remove_all(data);
        fs::create_directories(data);
        return data;
    }
};

std::vector<double> startSeconds;

void BM_ColdStartToMainMenu(benchmark::State& state) {
    Loopback loopback;
    const std::string self = fs::read_symlink("/proc/self/exe").string();
    long peak = 0;
    for (auto _ : state) {
        const fs::path data = loopback.FreshData("data");
        SeedReturningPlayer(data);
        const std::string command = "TUMBLIX_MENU_BENCH_CHILD=1 " + self + " " + loopback.content.string() +
                                    " " + data.string() + " 2>/dev/null";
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
}
BENCHMARK(BM_ColdStartToMainMenu)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(9);

// One frame of the composed game with the main menu shown. It composes the game in this process, which
// holds one game at a time: it runs once (fixed iterations), after the child processes.
void BM_MenuFrameWithMainMenu(benchmark::State& state) {
    Loopback loopback;
    const fs::path data = loopback.FreshData("frame_data");
    SeedReturningPlayer(data);
    std::unique_ptr<Tumblix::App::GameProcess> game = GameAtMainMenu(loopback.content, data);
    if (!game) {
        state.SkipWithError("the main menu is not shown");
        return;
    }
    for (auto _ : state)
        game->RunFrame();
    game->Finish();
}
// Fixed iterations: the body runs once (a second composition in the process would fail).
BENCHMARK(BM_MenuFrameWithMainMenu)->Iterations(3000)->Unit(benchmark::kMicrosecond);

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
