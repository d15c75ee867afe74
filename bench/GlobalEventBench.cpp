#include "game/runtime/Events/GlobalEvent.h"

#include <benchmark/benchmark.h>

#include <functional>
#include <vector>

namespace {

struct BenchEvent : Core::GlobalEvent<BenchEvent, int> {};
long sink = 0;
void Handler(int v) {
    sink += v;
}

// Raise and deliver N events through the queue; items/s is the figure (aim: 10 million per second).
void RaiseAndDeliver(benchmark::State& state) {
    BenchEvent::Subscribe(&Handler);
    const int batch = static_cast<int>(state.range(0));
    for (auto _ : state) {
        for (int i = 0; i < batch; ++i)
            BenchEvent::Register(i);
        Core::NotifierEvents::Update();
    }
    BenchEvent::Unsubscribe(&Handler);
    state.SetItemsProcessed(state.iterations() * batch);
    benchmark::DoNotOptimize(sink);
}
BENCHMARK(RaiseAndDeliver)->Arg(1000);

// The bare baseline: the same values through a plain queue and one std::function call each.
void BareQueueBaseline(benchmark::State& state) {
    std::function<void(int)> f = &Handler;
    std::vector<int> queue;
    const int batch = static_cast<int>(state.range(0));
    for (auto _ : state) {
        for (int i = 0; i < batch; ++i)
            queue.push_back(i);
        for (int v : queue)
            f(v);
        queue.clear();
    }
    state.SetItemsProcessed(state.iterations() * batch);
    benchmark::DoNotOptimize(sink);
}
BENCHMARK(BareQueueBaseline)->Arg(1000);

} // namespace

BENCHMARK_MAIN();
