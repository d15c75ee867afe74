// The limp 11-limb figure on a floor: the cost of one physics step while it tumbles, beside the same world's
// step once the figure sleeps, at the world's settings and at cheaper ones. Prints `ratio` lines (tumbling
// over asleep) from the medians of nine repetitions.
#include "bench/RatioReporter.h"
#include "tests/engine/physics/FigureFixture.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <memory>
#include <tuple>

using namespace Orvo;
using namespace Orvo::Testing;

namespace {

constexpr float Dt = 0.02f;

struct Scene {
    PhysicsWorld world;
    Figure figure;
    Scene(int passes) : figure(Build(world, passes), {0, 1.5f, 0}, {15, 0.5f, 0}) {}
    static PhysicsWorld& Build(PhysicsWorld& w, int passes) {
        ColliderDesc floor;
        floor.size = {200, 1, 20};
        w.CreateCollider(floor, {}, {{0, -0.5f, 0}, {}});
        ColliderDesc wall;
        wall.size = {0.2f, 4, 6};
        w.CreateCollider(wall, {}, {{5, 2, 0}, {}});
        w.SetSolverIterations(passes);
        return w;
    }
};

// The 2 s after the figure has struck the wall (0.4 s after the shot): the limp tumble down to the floor,
// timed per 100 steps. `continuous` false takes swept collision off the limbs once they are limp.
void TumblingSteps(benchmark::State& state, int passes, bool continuous) {
    for (auto _ : state) {
        state.PauseTiming();
        auto scene = std::make_unique<Scene>(passes);
        for (int i = 0; i < 20; ++i)
            scene->world.Step(Dt);
        if (!continuous)
            for (const Figure::Limb& l : scene->figure.limbs)
                scene->world.SetContinuous(l.body, false);
        state.ResumeTiming();
        for (int i = 0; i < 100; ++i)
            scene->world.Step(Dt);
        state.PauseTiming();
        scene.reset();
        state.ResumeTiming();
    }
}

void AsleepSteps(benchmark::State& state) {
    Scene scene(20);
    for (int i = 0; i < 1000 && !scene.figure.Asleep(); ++i)
        scene.world.Step(Dt);
    for (auto _ : state)
        for (int i = 0; i < 100; ++i)
            scene.world.Step(Dt);
}

} // namespace

int main(int argc, char** argv) {
    for (auto [name, passes, continuous] :
         {std::tuple{"Tumbling20Passes", 20, true}, std::tuple{"Tumbling10Passes", 10, true},
          std::tuple{"Tumbling20PassesUnswept", 20, false}})
        benchmark::RegisterBenchmark(name, TumblingSteps, passes, continuous)
            ->Iterations(20)
            ->Repetitions(9)
            ->Unit(benchmark::kMicrosecond);
    benchmark::RegisterBenchmark("Asleep", AsleepSteps)
        ->Iterations(20)
        ->Repetitions(9)
        ->Unit(benchmark::kMicrosecond);
    if (!InitializeInterleaved(argc, argv))
        return 1;
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    for (const char* name : {"Tumbling20Passes", "Tumbling10Passes", "Tumbling20PassesUnswept", "Asleep"})
        std::printf("median %-30s %8.2f us per step\n", name, reporter.Median(name) / 100);
    reporter.PrintRatio("limp figure, tumbling vs asleep", "Tumbling20Passes", "Asleep");
    reporter.PrintRatio("limp figure, 10 passes vs 20", "Tumbling10Passes", "Tumbling20Passes");
    reporter.PrintRatio("limp figure, unswept vs swept", "Tumbling20PassesUnswept", "Tumbling20Passes");
    benchmark::Shutdown();
    return 0;
}
