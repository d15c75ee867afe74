// Every shipped level played headless by the autoplayer, as the executable plays it: the real-time factor
// (simulated seconds per second of the game's frames; the autoplayer's aiming search, which runs between
// frames, is not counted), the worst level's, and the share of a frame that is not its physics step, all
// measured in the same frames.
#include "engine/EngineRegistration.h"
#include "engine/audio/AudioSystem.h"
#include "engine/base/Log.h"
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
#include "game/shell/ShellStartup.h"
#include "game/shell/ShellTypes.h"
#include "game/shell/Transfers.h"

#include "bench/RatioReporter.h"
#include "tests/support/ShippedLevels.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <ctime>
#include <filesystem>
#include <memory>

namespace {

// Frames of one physics step each, as the executable's autoplay runs them.
constexpr double FrameDt = 0.02;

std::filesystem::path Content() {
    return std::filesystem::path(TUMBLIX_SOURCE_DIR) / "content";
}

void StartOnce() {
    static bool started = false;
    if (started)
        return;
    started = true;
    Orvo::Resources::SetContentRoot(Content());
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

double ThreadSeconds() {
    timespec ts;
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &ts);
    return static_cast<double>(ts.tv_sec) + static_cast<double>(ts.tv_nsec) * 1e-9;
}

// Passes every call to the scene's physics and notes the thread time of the steps (the world step with the
// scene layer's syncs, as the frame runs it).
struct TimedStepper : Orvo::IPhysicsStepper {
    Orvo::PhysicsSystem& physics;
    double seconds = 0;
    explicit TimedStepper(Orvo::PhysicsSystem& physics) : physics(physics) {}
    void StepWorld(float dt) override {
        const double t0 = ThreadSeconds();
        physics.StepWorld(dt);
        seconds += ThreadSeconds() - t0;
    }
    void ReportTriggers() override { physics.ReportTriggers(); }
    void ReportContacts() override { physics.ReportContacts(); }
};

// The level scene in a headless engine on a manual clock, as the executable runs it (a null renderer that
// keeps no journal).
struct LevelRun {
    Orvo::ManualClock clock;
    Orvo::Engine engine{clock};
    Orvo::PhysicsSystem physics{engine};
    TimedStepper stepper{physics};
    Orvo::Input input;
    std::unique_ptr<Orvo::AudioSystem> audio = Orvo::AudioSystem::Open(true);
    Orvo::RenderSystem renderer{
        std::make_unique<Orvo::NullRenderDevice>(Orvo::NullRenderDevice::Journaling::None)};
    Orvo::SceneRenderer sceneRenderer{renderer};
    Orvo::UiSystem ui{renderer, input};

    LevelRun() {
        StartOnce();
        Orvo::Time::SetTimeScale(1.0f);
        renderer.AddTo(engine);
        engine.SetPhysicsStepper(&stepper);
        engine.AddFrameSystem(*audio);
        engine.AddFrameSystem(input);
        engine.AddFrameSystem(sceneRenderer);
        engine.AddFrameSystem(ui);
        Core::Scheduler::Init(engine);
        Core::InputTouch::Init(engine);
        Tumblix::Level::Aiming::Init();
        Tumblix::StartShellRules();
    }
    // The one run of the program: the screens and singletons outlive any one engine, so there is one.
    static LevelRun& Get() {
        static LevelRun* run = new LevelRun();
        return *run;
    }
    // The level scene afresh with the given level, the screens of the previous play gone.
    void Restart(Tumblix::GameMode mode, int index) {
        Tumblix::UiLevelComplete::Protoform.DestroyInstance();
        Tumblix::UiLevelFailed::Protoform.DestroyInstance();
        Tumblix::SuperZubboPopup::Protoform.DestroyInstance();
        Tumblix::RateUsPopup::Protoform.DestroyInstance();
        Orvo::Time::SetTimeScale(1.0f);
        Core::SwitcherScenes::SwitchScene(Core::LinkScene{"Scenes/Level"},
                                          std::make_shared<Tumblix::LevelTransferData>(mode, index));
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

// Per repetition: all levels' simulated seconds over their frames' wall seconds, the worst level's, and the
// frames' thread time beside the physics steps' inside them.
std::vector<double> allFactors, worstFactors, frameSeconds, physicsSeconds;
std::size_t levelCount = 0;

void BM_AutoplayAllShippedLevels(benchmark::State& state) {
    const std::vector<ShippedLevel> levels = ShippedLevels(Content());
    levelCount = levels.size();
    for (auto _ : state) {
        LevelRun& run = LevelRun::Get();
        double simulated = 0, wall = 0, worst = 1e300, frames = 0, physics = 0;
        for (const ShippedLevel& shipped : levels) {
            run.Restart(shipped.mode, shipped.index);
            if (!run.WaitForShooting()) {
                state.SkipWithError(("the level scene did not start: " + shipped.header.name).c_str());
                return;
            }
            // Measured from the first shot allowed: the level's loading is not play.
            Tumblix::Autoplayer player(600.0, true);
            double levelWall = 0;
            while (true) {
                const double physics0 = run.stepper.seconds;
                const double cpu0 = ThreadSeconds();
                const auto start = std::chrono::steady_clock::now();
                run.Frame();
                levelWall += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
                frames += ThreadSeconds() - cpu0;
                physics += run.stepper.seconds - physics0;
                if (player.Tick())
                    break;
            }
            const double levelSimulated = player.GetResult().simulatedSeconds;
            if (player.GetResult().outcome != Tumblix::Autoplayer::Outcome::Victory) {
                state.SkipWithError(("the shipped level was not won: " + shipped.header.name).c_str());
                return;
            }
            simulated += levelSimulated;
            wall += levelWall;
            if (levelWall > 0)
                worst = std::min(worst, levelSimulated / levelWall);
        }
        state.SetIterationTime(wall);
        allFactors.push_back(simulated / wall);
        worstFactors.push_back(worst);
        frameSeconds.push_back(frames);
        physicsSeconds.push_back(physics);
        state.counters["realtime_factor"] = simulated / wall;
        state.counters["worst_level_factor"] = worst;
        state.counters["not_physics_share"] = frames > 0 ? (frames - physics) / frames : 0;
    }
}
BENCHMARK(BM_AutoplayAllShippedLevels)
    ->Iterations(1)
    ->Repetitions(3)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    Orvo::Log::SetMinimumLevel(Orvo::LogLevel::Warning);
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    if (!allFactors.empty()) {
        const std::string all = "simulated per wall second, all " + std::to_string(levelCount) + " levels";
        PrintRatioLine(all.c_str(), MedianOf(allFactors), 1.0, allFactors.size(), ">= 300x");
        PrintRatioLine("simulated per wall second, the slowest level", MedianOf(worstFactors), 1.0,
                       worstFactors.size(), ">= 50x");
        const double frame = MedianOf(frameSeconds), physics = MedianOf(physicsSeconds);
        PrintRatioLine("level frame beside the physics step inside it", frame, physics, frameSeconds.size(),
                       "the rest <= 20% of the frame (<= 1.25x)");
    }
    return 0;
}
