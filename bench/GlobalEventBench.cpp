// A global event raised and delivered through the game's queue to 10 listeners, beside the same values
// through a plain queue and 10 std::function calls each, in the same process; the ratio is the figure.
#include "bench/RatioReporter.h"
#include "game/runtime/Events/GlobalEvent.h"

#include <benchmark/benchmark.h>

#include <functional>
#include <utility>
#include <vector>

namespace {

constexpr int Listeners = 10;

struct BenchEvent : Core::GlobalEvent<BenchEvent, int> {};
long sink = 0;
// Ten distinct listeners, as ten objects of a level would each subscribe their own.
template <int N>
void Handler(int v) {
    sink += v + N;
}
template <int... N>
std::vector<void (*)(int)> HandlersOf(std::integer_sequence<int, N...>) {
    return {&Handler<N>...};
}
const std::vector<void (*)(int)>& Handlers() {
    static const std::vector<void (*)(int)> handlers =
        HandlersOf(std::make_integer_sequence<int, Listeners>());
    return handlers;
}

// Raise and deliver N events through the queue to every listener.
void BM_RaiseAndDeliverTo10(benchmark::State& state) {
    for (auto* h : Handlers())
        BenchEvent::Subscribe(h);
    const int batch = static_cast<int>(state.range(0));
    for (auto _ : state) {
        for (int i = 0; i < batch; ++i)
            BenchEvent::Register(i);
        Core::NotifierEvents::Update();
    }
    for (auto* h : Handlers())
        BenchEvent::Unsubscribe(h);
    state.SetItemsProcessed(state.iterations() * batch);
    benchmark::DoNotOptimize(sink);
}
BENCHMARK(BM_RaiseAndDeliverTo10)->Arg(1000)->Repetitions(9);

// The bare baseline: the same values through a plain queue and one std::function call per listener each.
void BM_BareQueueTo10(benchmark::State& state) {
    std::vector<std::function<void(int)>> listeners(Handlers().begin(), Handlers().end());
    std::vector<int> queue;
    const int batch = static_cast<int>(state.range(0));
    for (auto _ : state) {
        for (int i = 0; i < batch; ++i)
            queue.push_back(i);
        for (int v : queue)
            for (const auto& f : listeners)
                f(v);
        queue.clear();
    }
    state.SetItemsProcessed(state.iterations() * batch);
    benchmark::DoNotOptimize(sink);
}
BENCHMARK(BM_BareQueueTo10)->Arg(1000)->Repetitions(9);

} // namespace

int main(int argc, char** argv) {
    if (!InitializeInterleaved(argc, argv))
        return 1;
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    reporter.PrintRatio("global event to 10 listeners", "BM_RaiseAndDeliverTo10", "BM_BareQueueTo10");
    benchmark::Shutdown();
    return 0;
}
