// A shipped level played headless by the autoplayer, beside the game time it simulates (the real-time
// factor is the figure: simulated seconds per second of work, with and without the autoplayer's aiming
// search), and one frame of the level scene in play (physics, logic, HUD on a null renderer) beside the bare
// physics step of the same level.
#include "engine/EngineRegistration.h"
#include "engine/audio/AudioSystem.h"
#include "engine/input/Input.h"
#include "engine/physics/PhysicsSystem.h"
#include "engine/prefs/Prefs.h"
#include "engine/render/NullRenderDevice.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Screen.h"
#include "engine/resources/Resources.h"
#include "engine/scene/Engine.h"
#include "engine/time/Clock.h"
#include "engine/time/Time.h"
#include "engine/ui/UiSystem.h"
#include "framework/core/Scheduling/ThreadDispatcher.h"
#include "game/level/Input/Aiming.h"
#include "game/level/LevelTypes.h"
#include "game/play/Autoplay/Autoplayer.h"
#include "game/play/PlayTypes.h"
#include "game/play/Scenes/LevelScene.h"
#include "game/runtime/Input/InputTouch.h"
#include "game/runtime/RuntimeTypes.h"
#include "game/runtime/Scenes/SwitcherScenes.h"
#include "game/runtime/Scheduler/Scheduler.h"
#include "game/shell/Popups/LevelResultPopups.h"
#include "game/shell/Popups/OfferPopups.h"
#include "game/shell/Popups/SmallPopups.h"
#include "game/shell/Scenes/Transfers.h"
#include "game/shell/ShellStartup.h"
#include "game/shell/ShellTypes.h"

#include "bench/RatioReporter.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <memory>

namespace {

// Frames of one physics step each, as the executable's autoplay runs them.
constexpr double FrameDt = 0.02;

void StartOnce() {
    static bool started = false;
    if (started)
        return;
    started = true;
    Orvo::Resources::SetContentRoot(std::filesystem::path(TUMBLIX_SOURCE_DIR) / "content");
    const std::filesystem::path data = std::filesystem::temp_directory_path() / "tumblix_level_play_bench";
    std::filesystem::remove_all(data);
    std::filesystem::create_directories(data);
    Orvo::Prefs::Open(data / "prefs.db");
    Orvo::RegisterEngineTypes();
    Core::RegisterRuntimeTypes();
    Tumblix::Level::RegisterLevelTypes();
    Tumblix::RegisterShellTypes();
    Tumblix::RegisterPlayTypes();
    Modules::General::ThreadDispatcher::Initialize();
    Orvo::Screen::SetSize(1280, 720);
}

// The level scene with a shipped level in a headless engine on a manual clock, as the executable runs it.
struct LevelRun {
    Orvo::ManualClock clock;
    Orvo::Engine engine{clock};
    Orvo::PhysicsSystem physics{engine};
    Orvo::Input input;
    std::unique_ptr<Orvo::AudioSystem> audio = Orvo::AudioSystem::Open(true);
    Orvo::RenderSystem renderer{std::make_unique<Orvo::NullRenderDevice>()};
    Orvo::UiSystem ui{renderer, input};

    LevelRun() {
        StartOnce();
        Orvo::Time::SetTimeScale(1.0f);
        engine.AddFrameSystem(*audio);
        engine.AddFrameSystem(input);
        engine.AddFrameSystem(ui);
        Core::Scheduler::Init(engine);
        Core::InputTouch::Init(engine);
        Tumblix::StartShellRules();
    }
    // The one run of the program: the screens and singletons outlive any one engine, so there is one.
    static LevelRun& Get() {
        static LevelRun* run = new LevelRun();
        return *run;
    }
    // The level scene afresh with the first Classic level, the screens of the previous play gone.
    void Restart() {
        Tumblix::UiLevelComplete::Protoform.DestroyInstance();
        Tumblix::UiLevelFailed::Protoform.DestroyInstance();
        Tumblix::SuperZubboPopup::Protoform.DestroyInstance();
        Tumblix::RateUsPopup::Protoform.DestroyInstance();
        Orvo::Time::SetTimeScale(1.0f);
        Core::SwitcherScenes::SwitchScene(
            Core::LinkScene{"Scenes/Level"},
            std::make_shared<Tumblix::LevelTransferData>(Tumblix::GameMode::Classic, 0));
        for (int i = 0; i < 600 && Core::SwitcherScenes::IsSwitching(); ++i)
            Frame();
    }
    void Frame() {
        clock.Advance(FrameDt);
        engine.RunFrame();
    }
    Tumblix::Level::Level* Level() {
        auto* scene = dynamic_cast<Tumblix::LevelScene*>(Core::SwitcherScenes::Current());
        return scene ? scene->level.Get() : nullptr;
    }
    // Until the first cannon waits for input.
    bool WaitForShooting() {
        for (int i = 0; i < 600; ++i) {
            Frame();
            Tumblix::Level::Level* level = Level();
            if (level && level->CurrentCannon() &&
                level->CurrentCannon()->CurrentState() ==
                    Tumblix::Level::Objects::CannonBase::State::AwaitingInput)
                return true;
        }
        return false;
    }
};

void AutoplayLevel(benchmark::State& state, bool search) {
    double simulated = 0.0, real = 0.0;
    for (auto _ : state) {
        LevelRun& run = LevelRun::Get();
        run.Restart();
        if (!run.WaitForShooting()) {
            state.SkipWithError("the level scene did not start");
            break;
        }
        // Measured from the first shot allowed: the level's loading is not play.
        Tumblix::Autoplayer player(600.0, search);
        const auto start = std::chrono::steady_clock::now();
        while (true) {
            run.Frame();
            if (player.Tick())
                break;
        }
        real += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        simulated += player.GetResult().simulatedSeconds;
        if (player.GetResult().outcome != Tumblix::Autoplayer::Outcome::Victory) {
            state.SkipWithError("the shipped level was not won");
            break;
        }
    }
    if (real > 0)
        state.counters["realtime_factor"] = simulated / real;
    state.counters["simulated_s"] = benchmark::Counter(simulated, benchmark::Counter::kAvgIterations);
}

void BM_AutoplayLevelWithoutSearch(benchmark::State& state) {
    AutoplayLevel(state, false);
}
void BM_AutoplayLevelWithSearch(benchmark::State& state) {
    AutoplayLevel(state, true);
}
BENCHMARK(BM_AutoplayLevelWithoutSearch)->Iterations(5)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_AutoplayLevelWithSearch)->Iterations(5)->Unit(benchmark::kMillisecond);

// A frame of the scene in play: the figure in flight, the HUD following it.
void BM_LevelSceneFrameInPlay(benchmark::State& state) {
    LevelRun& run = LevelRun::Get();
    run.Restart();
    if (!run.WaitForShooting()) {
        state.SkipWithError("the level scene did not start");
        return;
    }
    Tumblix::Level::Level& level = *run.Level();
    const Orvo::Vector2 touch = Tumblix::Autoplayer::ChooseTouch(level, true);
    level.CannonInput()->StartDrag(touch);
    level.CannonInput()->FinishDrag(true, touch);
    for (int i = 0; i < 10; ++i)
        run.Frame();
    for (auto _ : state)
        run.Frame();
}
BENCHMARK(BM_LevelSceneFrameInPlay)->Iterations(600)->Repetitions(3)->Unit(benchmark::kMicrosecond);

// The same level's physics step alone.
void BM_LevelBarePhysicsStep(benchmark::State& state) {
    LevelRun& run = LevelRun::Get();
    run.Restart();
    if (!run.WaitForShooting()) {
        state.SkipWithError("the level scene did not start");
        return;
    }
    Tumblix::Level::Level& level = *run.Level();
    const Orvo::Vector2 touch = Tumblix::Autoplayer::ChooseTouch(level, true);
    level.CannonInput()->StartDrag(touch);
    level.CannonInput()->FinishDrag(true, touch);
    for (int i = 0; i < 10; ++i)
        run.Frame();
    for (auto _ : state)
        run.physics.StepWorld(0.02f);
}
BENCHMARK(BM_LevelBarePhysicsStep)->Iterations(600)->Repetitions(3)->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    reporter.PrintRatio("level scene frame in play", "BM_LevelSceneFrameInPlay", "BM_LevelBarePhysicsStep");
    benchmark::Shutdown();
    return 0;
}
