// One physics step of a busy level built from the shipped catalogue (28 planks standing and lying on the
// floor, two more on paths, two wheels, a fan, a tube, a dynamite stick on the floor, the hero fired through
// it again and again) with the game's contact processing, behaviours and events, beside the bare world step
// inside the same frames.
#include "engine/EngineRegistration.h"
#include "engine/audio/AudioSystem.h"
#include "engine/base/Log.h"
#include "engine/base/ProcessState.h"
#include "engine/input/Input.h"
#include "engine/physics/Physics.h"
#include "engine/physics/PhysicsRegistration.h"
#include "engine/physics/PhysicsSystem.h"
#include "engine/resources/Resources.h"
#include "engine/scene/Engine.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Template.h"
#include "engine/scene/TypeRegistry.h"
#include "engine/time/Clock.h"
#include "engine/time/Time.h"
#include "game/level/LevelTypes.h"
#include "game/level/Levels/LevelObjectsContainer.h"
#include "game/level/Objects/LevelObject.h"
#include "game/level/PhysicalSystem/InteractionsSolver.h"
#include "game/level/Projectiles/Projectile.h"
#include "game/runtime/RuntimeTypes.h"
#include "game/runtime/Scheduler/Scheduler.h"

#include "bench/RatioReporter.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <ctime>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace {

using Tumblix::Level::LevelObject;

constexpr int FlightSteps = 150; // the hero is fired anew every three seconds

double ThreadSeconds() {
    timespec ts;
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &ts);
    return static_cast<double>(ts.tv_sec) + static_cast<double>(ts.tv_nsec) * 1e-9;
}

// The hero's template names the shell's character view, which level play does not link.
struct StandInCharacterView : Orvo::Behaviour {
    std::vector<Orvo::Ref<Orvo::Renderer>> renderers;
    Orvo::Ref<Orvo::Transform> headwearBone;
    Orvo::Ref<Orvo::Transform> headwearHolder;
};

// Passes every call to the scene's physics and notes the thread time of the world steps alone.
struct TimedStepper : Orvo::IPhysicsStepper {
    Orvo::PhysicsSystem& physics;
    double worldSeconds = 0;
    explicit TimedStepper(Orvo::PhysicsSystem& physics) : physics(physics) {}
    void StepWorld(float dt) override {
        const double t0 = ThreadSeconds();
        physics.StepWorld(dt);
        worldSeconds += ThreadSeconds() - t0;
    }
    void ReportTriggers() override { physics.ReportTriggers(); }
    void ReportContacts() override { physics.ReportContacts(); }
};

struct BusyLevel {
    Orvo::ManualClock clock;
    Orvo::Engine engine{clock};
    Orvo::Input input;
    std::unique_ptr<Orvo::AudioSystem> audio = Orvo::AudioSystem::Open(true);
    Orvo::PhysicsSystem physics{engine};
    TimedStepper stepper{physics};
    Orvo::Scene& scene = engine.CreateScene("Level");
    std::vector<LevelObject*> objects;
    std::vector<LevelObject*> planks;
    Tumblix::Level::Projectile* hero = nullptr;
    // The farthest a plank moved in the second before the first shot: a few millimetres when they stand.
    float settleDrift = 0;
    int step = 0;

    BusyLevel() {
        Orvo::Resources::SetContentRoot(std::filesystem::path(TUMBLIX_SOURCE_DIR) / "content");
        engine.AddFrameSystem(input);
        engine.AddFrameSystem(*audio);
        engine.SetActiveScene(scene);
        engine.SetPhysicsStepper(&stepper);
        Orvo::ProcessState::ResetAll();
        Core::Scheduler::Init(engine);
        Orvo::RegisterEngineTypes();
        Orvo::RegisterPhysicsTypes();
        Core::RegisterRuntimeTypes();
        Tumblix::Level::RegisterLevelTypes();
        if (!Orvo::TypeRegistry::Global().Find("CharacterView"))
            Orvo::TypeRegistry::Global()
                .Register<StandInCharacterView>("CharacterView")
                .Field("renderers", &StandInCharacterView::renderers)
                .Field("headwearBone", &StandInCharacterView::headwearBone)
                .Field("headwearHolder", &StandInCharacterView::headwearHolder);
        Orvo::Physics::SetGravity({0, -9.81f, 0});

        // The floor's box rises one unit from its place: its top is at y = 0.
        Place(36, {4, -1.0f, 0}, R"({"scale": {"x": 60, "y": 1, "z": 4}})");
        // Planks (4 x 0.4 m, wooden and metal) on the floor: 14 standing 2 m apart, 7 lying across pairs of
        // them and 7 lying on the floor beside them, each placed a few millimetres clear of what carries it.
        int made = 0;
        auto plank = [&](Orvo::Vector3 at, bool standing) {
            Place(made++ % 3 == 2 ? 21 : 20, at, {}, {0, 0, standing ? 90.0f : 0.0f});
        };
        for (int i = 0; i < 14; ++i)
            plank({-6.0f + 2.0f * static_cast<float>(i), 2.005f, 0}, true);
        for (int i = 0; i < 7; ++i)
            plank({-5.0f + 4.0f * static_cast<float>(i), 4.21f, 0}, false);
        for (float x : {-24.5f, -20.0f, -15.5f, -11.0f, 23.0f, 27.5f, 32.0f})
            plank({x, 0.205f, 0}, false);
        planks = objects;
        // Paths are world points after the plank's own place.
        auto point = [](int x, int y) {
            return "{\"position\": {\"x\": " + std::to_string(x) + ", \"y\": " + std::to_string(y) +
                   ", \"z\": 0}}";
        };
        Place(22, {-10, 4, 0}, R"({"cycleType": 0, "speed": 2, "path": [)" + point(-10, 8) + "]}");
        Place(22, {24, 4, 0},
              R"({"cycleType": 1, "speed": 3, "path": [)" + point(24, 8) + ", " + point(20, 8) + "]}");
        Place(23, {2, 9, 0}, R"({"rotationSpeed": 90})");
        Place(23, {14, 9, 0}, R"({"rotationSpeed": -60})");
        Place(24, {8, 0, 0}, R"({"activeZoneHeight": 6, "force": 300})");
        Place(25, {20, 8, 0}, R"({"location": 0})");
        Place(35, {-3, 0.5f, 0}, R"({"radius": 3, "power": 600})");
        for (LevelObject* object : objects)
            object->StartGame();
        std::vector<Orvo::Vector3> placed;
        for (LevelObject* p : planks)
            placed.push_back(p->transform().position());
        for (int i = 0; i < 50; ++i)
            Frame();
        for (std::size_t i = 0; i < planks.size(); ++i)
            settleDrift =
                std::max(settleDrift, Orvo::Vector3::Distance(placed[i], planks[i]->transform().position()));

        auto asset = Orvo::Template::Load("Figures/Hero");
        if (asset)
            if (Orvo::SceneObject* made = Orvo::Instantiate(*asset, scene))
                hero = made->GetComponent<Tumblix::Level::Projectile>();
        Frame();
    }
    ~BusyLevel() {
        for (LevelObject* object : objects)
            object->FinishGame();
        engine.SetPhysicsStepper(&physics);
        Orvo::ProcessState::ResetAll();
        engine.RemoveFrameSystem(*audio);
        engine.RemoveFrameSystem(input);
    }

    void Place(int index, Orvo::Vector3 at, std::string settings = {}, Orvo::Vector3 rotation = {}) {
        LevelObject* object = Tumblix::Level::LevelObjectsContainer::Asset().Get(index);
        if (!object)
            return;
        LevelObject::Data data;
        data.index = index;
        data.position = at;
        data.rotation = rotation;
        data.IsLockZ = true;
        data.isActive = true;
        data.additionalInfo = std::move(settings);
        object->SetData(data);
        objects.push_back(object);
    }
    void Fire() {
        if (!hero)
            return;
        hero->sceneObject().SetActive(true);
        hero->Init({-14, 3, 0}, Orvo::Rect(-100, -100, 200, 200), nullptr);
        hero->FlyFromCannon(Orvo::Vector3{0.8f, 0.6f, 0}.Normalized(), 25.0f);
    }
    void Frame() {
        clock.Advance(0.02);
        engine.RunFrame();
    }
    void Step() {
        if (step++ % FlightSteps == 0)
            Fire();
        Frame();
    }
};

// Per repetition: the whole physics frame, and the world steps inside the same frames.
std::vector<double> wholeSamples, worldSamples;
float drift = 0;

void BM_BusyLevelStep(benchmark::State& state) {
    BusyLevel level;
    if (!level.hero) {
        state.SkipWithError("the hero template did not build");
        return;
    }
    double whole = 0, world = 0;
    std::int64_t steps = 0;
    for (auto _ : state) {
        const double world0 = level.stepper.worldSeconds;
        const double t0 = ThreadSeconds();
        level.Step();
        const double frame = ThreadSeconds() - t0;
        whole += frame;
        world += level.stepper.worldSeconds - world0;
        ++steps;
        state.SetIterationTime(frame);
    }
    const double n = static_cast<double>(steps);
    state.counters["worldStepUs"] = world / n * 1e6;
    state.counters["gameOverWorld"] = whole / world;
    wholeSamples.push_back(whole / n);
    worldSamples.push_back(world / n);
    drift = level.settleDrift;
}

BENCHMARK(BM_BusyLevelStep)
    ->Iterations(FlightSteps * 4)
    ->Repetitions(9)
    ->UseManualTime()
    ->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    Orvo::Log::SetMinimumLevel(Orvo::LogLevel::Warning); // the figure's knocks log every vibration
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    if (!wholeSamples.empty()) {
        std::printf("busy level, one physics step: %.1f us whole, %.1f us of it the world step; planks moved "
                    "at most %.3f m before the first shot\n",
                    MedianOf(wholeSamples) * 1e6, MedianOf(worldSamples) * 1e6, drift);
        PrintRatioLine("busy level frame beside the world step inside it", MedianOf(wholeSamples),
                       MedianOf(worldSamples), wholeSamples.size());
    }
    return 0;
}
