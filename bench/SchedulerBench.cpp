#include "engine/scene/Engine.h"
#include "engine/scene/SceneObject.h"
#include "engine/time/Clock.h"
#include "framework/core/Scheduling/Scheduler.h"

#include <benchmark/benchmark.h>

#include <functional>
#include <vector>

namespace {

long sink = 0;

// One framework-scheduler tick over N repeating calls that fire every tick; items/s is the figure, and the
// ratio to the bare loop below is what matters.
void SchedulerTick(benchmark::State& state) {
    Orvo::ManualClock clock;
    Orvo::Engine engine(clock);
    auto& scheduler = engine.CreateObject("Scheduler").AddComponent<Modules::General::Scheduler>();
    const int count = static_cast<int>(state.range(0));
    std::vector<int> targets(count);
    for (int i = 0; i < count; ++i)
        scheduler.ScheduleMethod(&targets[i], [i] { sink += i; });
    scheduler.Update(); // activates them
    for (auto _ : state)
        scheduler.Update();
    state.SetItemsProcessed(state.iterations() * count);
    benchmark::DoNotOptimize(sink);
}
BENCHMARK(SchedulerTick)->Arg(1000);

// The bare baseline: the same callbacks as a plain loop of std::function calls.
void BareFunctionLoop(benchmark::State& state) {
    const int count = static_cast<int>(state.range(0));
    std::vector<std::function<void()>> calls;
    for (int i = 0; i < count; ++i)
        calls.emplace_back([i] { sink += i; });
    for (auto _ : state)
        for (const auto& call : calls)
            call();
    state.SetItemsProcessed(state.iterations() * count);
    benchmark::DoNotOptimize(sink);
}
BENCHMARK(BareFunctionLoop)->Arg(1000);

} // namespace

BENCHMARK_MAIN();
