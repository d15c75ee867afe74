// Contact processing per physics step with 1,000 live contacts: scripted reports (as the physics layer
// delivers them) through CollisionNotifier, PhysicalBody and InteractionsSolver, with the four contact events
// delivered at late update, beside the same reports counted per pair by a bare behaviour.
#include "engine/base/ProcessState.h"
#include "engine/physics/Collider.h"
#include "engine/scene/Engine.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "engine/time/Clock.h"
#include "game/level/PhysicalSystem/CollisionNotifier.h"
#include "game/level/PhysicalSystem/InteractionEvents.h"
#include "game/level/PhysicalSystem/PhysicalBody.h"
#include "game/level/PhysicalSystem/PhysicalBodyPart.h"
#include "game/runtime/Scheduler/Scheduler.h"
#include "tests/game/level/PhysicalSystem/ScriptedContacts.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <ctime>
#include <map>
#include <memory>
#include <vector>

using namespace Tumblix::PhysicalSystem;

namespace {

constexpr int LiveContacts = 1000;

double ThreadSeconds() {
    timespec ts;
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &ts);
    return static_cast<double>(ts.tv_sec) + static_cast<double>(ts.tv_nsec) * 1e-9;
}

// The least a game could do with the same reports: count contacts per pair of objects, note starts and ends.
struct PairCounter : Orvo::Behaviour {
    static inline std::map<std::pair<const void*, const void*>, int> counts;
    static inline long starts = 0, ends = 0;
    static std::pair<const void*, const void*> Key(const Orvo::Collision& c) {
        const void* a = &c.thisCollider->sceneObject();
        const void* b = &c.collider->sceneObject();
        return a < b ? std::pair{a, b} : std::pair{b, a};
    }
    void OnCollisionEnter(const Orvo::Collision& c) override {
        if (counts[Key(c)]++ == 0)
            ++starts;
    }
    void OnCollisionExit(const Orvo::Collision& c) override {
        auto it = counts.find(Key(c));
        if (it != counts.end() && --it->second == 0) {
            counts.erase(it);
            ++ends;
        }
    }
};

// 2 × 1,000 pairs of bodies. Each step one half of the pairs ends its contacts and the other half begins
// them, so 1,000 contacts are live at every step's end and each step processes 2,000 two-sided reports.
template <bool Ours>
struct ContactScene {
    Orvo::ManualClock clock;
    Orvo::Engine engine{clock};
    Orvo::Scene& scene = engine.CreateScene("Bench");
    Tumblix::Testing::ScriptedContacts contacts;
    std::vector<std::pair<Orvo::Collider*, Orvo::Collider*>> pairs;
    int step = 0;
    long delivered = 0;
    CollisionStarted::Action onStart{[this](CollisionStartInfo) { ++delivered; }};
    CollisionFinished::Action onFinish{[this](CollisionFinishInfo) { ++delivered; }};

    ContactScene() {
        engine.SetActiveScene(scene);
        engine.SetPhysicsStepper(&contacts);
        Orvo::ProcessState::ResetAll();
        Core::Scheduler::Init(engine);
        CollisionStarted::Subscribe(onStart);
        CollisionFinished::Subscribe(onFinish);
        for (int i = 0; i < 2 * LiveContacts; ++i)
            pairs.emplace_back(&Make(i * 2), &Make(i * 2 + 1));
        // The first half starts touching before timing begins.
        for (int i = 0; i < LiveContacts; ++i)
            contacts.Begin(*pairs[i].first, *pairs[i].second);
        Frame();
    }
    ~ContactScene() {
        CollisionStarted::Unsubscribe(onStart);
        CollisionFinished::Unsubscribe(onFinish);
        engine.SetPhysicsStepper(nullptr);
        Orvo::ProcessState::ResetAll();
    }

    Orvo::Collider& Make(int index) {
        Orvo::SceneObject& o = scene.CreateObject("body" + std::to_string(index));
        auto& collider = o.AddComponent<Orvo::BoxCollider>();
        if constexpr (Ours) {
            o.SetActive(false);
            auto& body = o.AddComponent<PhysicalBody>();
            auto& notifier = o.AddComponent<CollisionNotifier>();
            notifier.parentBody = &body;
            o.AddComponent<PhysicalBodyPart>().parentBody = &body;
            body.notifiers = {&notifier};
            o.SetActive(true);
        } else {
            o.AddComponent<PairCounter>();
        }
        return collider;
    }
    void Frame() {
        clock.Advance(0.02);
        engine.RunFrame();
    }
    void Step() {
        const int ending = (step % 2) * LiveContacts, beginning = LiveContacts - ending;
        for (int i = 0; i < LiveContacts; ++i) {
            contacts.End(*pairs[ending + i].first, *pairs[ending + i].second);
            contacts.Begin(*pairs[beginning + i].first, *pairs[beginning + i].second);
        }
        Frame();
        ++step;
    }
};

double bestOurs = 1e300, bestBare = 1e300;

template <bool Ours>
void RunSteps(benchmark::State& state, double& best) {
    ContactScene<Ours> scene;
    double elapsed = 0;
    std::int64_t steps = 0;
    for (auto _ : state) {
        double t0 = ThreadSeconds();
        scene.Step();
        elapsed += ThreadSeconds() - t0;
        ++steps;
    }
    best = std::min(best, elapsed / static_cast<double>(steps));
    if constexpr (Ours)
        state.counters["eventsPerStep"] =
            static_cast<double>(scene.delivered) / static_cast<double>(steps + 1);
}

void BM_ContactProcessing1000LiveOurs(benchmark::State& state) {
    RunSteps<true>(state, bestOurs);
}
void BM_ContactProcessing1000LiveBare(benchmark::State& state) {
    RunSteps<false>(state, bestBare);
}

BENCHMARK(BM_ContactProcessing1000LiveBare)->Iterations(400)->Repetitions(3)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_ContactProcessing1000LiveOurs)->Iterations(400)->Repetitions(3)->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    // Best of the repetitions, thread CPU time per step.
    if (bestOurs < 1e300 && bestBare < 1e300)
        std::printf(
            "contact processing, 1,000 live contacts: ours %.1f us, bare %.1f us per step, ratio %.3f\n",
            bestOurs * 1e6, bestBare * 1e6, bestOurs / bestBare);
    return 0;
}
