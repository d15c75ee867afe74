// One engine frame over 1,000 idle behaviours against a bare loop of 1,000 virtual calls in the same process;
// the ratio is the figure to watch. A frame makes about four calls per behaviour (0-1 physics steps at 60
// fps, Update, LateUpdate, OnGui), each behind the enabled/active checks and the exception guard.
#include "engine/scene/Behaviour.h"
#include "engine/scene/Engine.h"
#include "engine/scene/SceneObject.h"
#include "engine/time/Clock.h"

#include "bench/RatioReporter.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace {

constexpr int kCount = 1000;

struct Idle : Orvo::Behaviour {};

struct IBare {
    virtual ~IBare() = default;
    virtual void Update() = 0;
};
struct Bare : IBare {
    int calls = 0;
    void Update() override { ++calls; }
};

void BM_Frame1000IdleBehaviours(benchmark::State& state) {
    Orvo::ManualClock clock;
    Orvo::Engine engine(clock);
    for (int i = 0; i < kCount; ++i)
        engine.CreateObject("idle").AddComponent<Idle>();
    clock.Advance(1.0 / 60.0);
    engine.RunFrame(); // Start runs here, outside the measurement
    for (auto _ : state) {
        clock.Advance(1.0 / 60.0);
        engine.RunFrame();
    }
}
BENCHMARK(BM_Frame1000IdleBehaviours);

void BM_Baseline1000VirtualCalls(benchmark::State& state) {
    std::vector<std::unique_ptr<IBare>> items;
    for (int i = 0; i < kCount; ++i)
        items.push_back(std::make_unique<Bare>());
    for (auto _ : state) {
        for (auto& item : items)
            item->Update();
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_Baseline1000VirtualCalls);

} // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    reporter.PrintRatio("frame of 1000 idle behaviours", "BM_Frame1000IdleBehaviours",
                        "BM_Baseline1000VirtualCalls");
    benchmark::Shutdown();
    return 0;
}
