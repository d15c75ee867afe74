// One publication to 100 task-returning subscribers against a bare loop of 100 std::function calls in the
// same process; the ratio is the figure to watch. A publication selects the matching descriptors under the
// hub's lock, calls each and joins their tasks.
#include "framework/core/Events/EventAggregator.h"

#include "bench/RatioReporter.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <functional>
#include <map>
#include <string>
#include <vector>

namespace {

using namespace Modules::General;
using namespace Modules::General::Ioc;

constexpr int kCount = 100;

struct Tick : IEvent {
    int value = 1;
};
struct Other : IEvent {};

long sink = 0;

void BM_Publish100Subscribers(benchmark::State& state) {
    EventAggregator hub;
    for (int i = 0; i < kCount; ++i)
        hub.AddSubscriber<Tick>([](const Tick& tick) {
            sink += tick.value;
            return Task::CompletedTask();
        });
    // Subscribers of another event are passed over on every publication.
    for (int i = 0; i < kCount; ++i)
        hub.AddSubscriber<Other>([](const Other&) { return Task::CompletedTask(); });
    Tick tick;
    for (auto _ : state) {
        Task done = hub.PublishEventAsync(tick);
        benchmark::DoNotOptimize(done);
    }
    benchmark::DoNotOptimize(sink);
}
BENCHMARK(BM_Publish100Subscribers);

void BM_Baseline100FunctionCalls(benchmark::State& state) {
    std::vector<std::function<void(const Tick&)>> handlers;
    for (int i = 0; i < kCount; ++i)
        handlers.emplace_back([](const Tick& tick) { sink += tick.value; });
    Tick tick;
    for (auto _ : state) {
        for (auto& handler : handlers)
            handler(tick);
        benchmark::ClobberMemory();
    }
    benchmark::DoNotOptimize(sink);
}
BENCHMARK(BM_Baseline100FunctionCalls);

} // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    reporter.PrintRatio("publication to 100 subscribers", "BM_Publish100Subscribers",
                        "BM_Baseline100FunctionCalls");
    benchmark::Shutdown();
    return 0;
}
