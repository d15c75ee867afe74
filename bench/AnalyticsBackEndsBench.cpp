// One analytics event through the processor to both back ends (Firebase and attribution) over the in-memory
// SDK recorders, against the bare recorder calls that receive the same event in the same process. The main
// thread's share is what the game pays in a frame: routing, parameter conversion and the hand-over to the
// analytics worker. The delivered form also waits until the worker has reached both recorders.
#include "engine/prefs/Prefs.h"
#include "engine/scene/Engine.h"
#include "engine/time/Clock.h"
#include "framework/analytics/Adjust/NxAdjustSettings.h"
#include "framework/analytics/AnalyticsBackEnds.h"
#include "framework/analytics/AnalyticsProcessor.h"
#include "framework/analytics/AnalyticsWorker.h"
#include "framework/analytics/Firebase/FirebaseManager.h"
#include "framework/analytics/Firebase/NxFirebaseSettings.h"
#include "framework/core/Scheduling/Scheduler.h"
#include "framework/core/ServiceLocator/ServiceContainer.h"
#include "framework/core/ServiceLocator/ServiceFluentDescriptor.h"
#include "framework/core/ServiceLocator/ServiceProviderExtension.h"
#include "framework/platform/Bridge/NxJavaBridge.h"
#include "platform/desktop/android/AndroidSystemDesktop.h"
#include "platform/desktop/android/JavaRuntime.h"
#include "platform/desktop/android/SharedPreferencesDesktop.h"
#include "platform/desktop/sdk/AttributionStandIn.h"
#include "platform/desktop/sdk/FirebaseAnalyticsStandIn.h"

#include "bench/RatioReporter.h"

#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>
#include <string>
#include <unistd.h>

namespace {

using namespace Modules;
using General::Abstraction::EventParameters;

const EventParameters Parameters = {
    {"level_number", "12"}, {"session_id", "63906485400123.45312500000000000"}, {"level_id", "Classic_12"}};

// Records are dropped every this many events, so the recorders' memory stays flat.
constexpr int64_t ClearEvery = 4096;

// The process id keeps two runs at the same time out of each other's files. The path is worked out
// once, so each caller, including the clean-up in main, gets the same folder.
std::filesystem::path Folder() {
    static const std::filesystem::path folder =
        std::filesystem::temp_directory_path() / ("tumblix_backends_bench_" + std::to_string(::getpid()));
    return folder;
}

// Both back ends started by the processor, as the game runs them after a consent decision.
struct Road {
    // Members are built in the order they are declared: the engine takes the clock and the Android
    // system takes the Java runtime, so each has to stand after what it is given.
    Orvo::ManualClock clock;
    Orvo::Engine engine{clock};
    Orvo::JavaRuntime java;
    Orvo::AndroidSystemDesktop system{java, Folder() / "machine-id", Folder() / "device-id"};
    General::ServiceLocator::ServiceContainer container{nullptr};
    std::shared_ptr<Analytics::AnalyticsProcessor> processor =
        std::make_shared<Analytics::AnalyticsProcessor>();
    // Set by the two callbacks handed to InitializeService. Either one ends the start-up loop, and
    // Run reads both to decide whether it can measure.
    bool started = false;
    std::string failure;

    Road() {
        engine.SetActiveScene(engine.CreateScene("Bench"));
        General::Scheduler::Instance();
        system.SharedPreferences().SetFolder(Folder() / "shared_prefs");
        General::NxJavaBridge::UseRuntime(&java);
        // The bare benchmark turns the log file off as well, so neither side of the ratio pays for
        // writing it.
        Orvo::FirebaseAnalyticsStandIn::Default().SetLogFileEnabled(false);
        Analytics::AnalyticsBackEnds::Register();
        auto adjust = std::make_shared<Adjust::NxAdjustSettings>();
        // Ties the event's name to the token that the bare benchmark passes to the attribution
        // recorder directly.
        adjust->eventTokenList = {{"level_finish", "tok-finish"}};
        auto settings = Analytics::AnalyticsBackEnds::CreateSettings(
            std::make_shared<Firebase::NxFirebaseSettings>(), adjust);
        for (const auto& service : settings->Services())
            service->SetUserConsent(true);
        // The processor is not handed the settings themselves, only this container, so they have
        // to be registered before InitializeService is called.
        General::ServiceLocator::CreateService<Analytics::AnalyticsManagerSettings>(container, settings)
            .BindTo<General::Abstraction::IAnalyticsManagerSettings>()
            .AsSingleton();
        processor->InitializeService(
            container, [this] { started = true; },
            [this](auto&, General::Abstraction::InitializationStatus status) {
                failure = General::Abstraction::ToString(status);
            });
        // Drives frames by hand until start-up succeeds or fails. Each one moves the engine's
        // clock on by 0.05 s and sleeps 1 ms to let other threads work, so the limit of 2000
        // frames is 100 s of engine time in a little over 2 s of real time. If it runs out,
        // started is still false and failure is empty.
        for (int frame = 0; frame < 2000 && !started && failure.empty(); ++frame) {
            clock.Advance(0.05);
            engine.RunFrame();
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
    }
    ~Road() {
        Analytics::AnalyticsWorker::Instance().WaitUntilIdle();
        General::NxJavaBridge::UseRuntime(nullptr);
    }
};

// The wait comes first: an event still with the worker would otherwise reach the recorders after
// they were emptied.
void Clear() {
    Analytics::AnalyticsWorker::Instance().WaitUntilIdle();
    Orvo::FirebaseAnalyticsStandIn::Default().ClearRecords();
    Orvo::AttributionStandIn::Default().ClearRecords();
}

// One start per process: the attribution facade starts once per run, as on a device.
Road& TheRoad() {
    // Built on the first call, so a run that measures only the bare recorder calls never starts
    // the back ends. The folder and the stored settings have to be there before the Road is
    // constructed. It is held by a plain pointer and not deleted, so both processor benchmarks use
    // the same one.
    static Road* road = [] {
        std::filesystem::create_directories(Folder());
        Orvo::Prefs::Open(Folder() / "prefs.sqlite");
        return new Road();
    }();
    return *road;
}

void Run(benchmark::State& state, bool waitForDelivery) {
    Road& road = TheRoad();
    // A failed start is reported as a skipped benchmark with its status, rather than timing events
    // that have nowhere to go.
    if (!road.started) {
        state.SkipWithError(("the back ends did not start: " + road.failure).c_str());
        return;
    }
    int64_t sent = 0;
    for (auto _ : state) {
        road.processor->SendEvent("level_finish", Parameters);
        // With the wait, each iteration lasts until the worker has finished the event; without it,
        // only the SendEvent call on this thread is timed.
        if (waitForDelivery)
            Analytics::AnalyticsWorker::Instance().WaitUntilIdle();
        // The count goes up before the test, so the first clearing follows event 4096. The clock
        // is stopped around it because Clear also waits for whatever the worker still has queued,
        // which must not count as the main thread's share.
        if (++sent % ClearEvery == 0) {
            state.PauseTiming();
            Clear();
            state.ResumeTiming();
        }
    }
    // The recorders are shared by the whole process, so they are left empty for the next
    // benchmark.
    Clear();
    state.SetItemsProcessed(state.iterations());
}

void BM_EventToBothBackEndsMainThreadShare(benchmark::State& state) {
    Run(state, false);
}
BENCHMARK(BM_EventToBothBackEndsMainThreadShare);

void BM_EventToBothBackEndsDelivered(benchmark::State& state) {
    Run(state, true);
}
BENCHMARK(BM_EventToBothBackEndsDelivered);

// What both SDKs are handed for that event, called directly.
void BM_BareRecorderCalls(benchmark::State& state) {
    auto& firebase = Orvo::FirebaseAnalyticsStandIn::Default();
    auto& attribution = Orvo::AttributionStandIn::Default();
    firebase.SetLogFileEnabled(false);
    // Switched on directly, so this benchmark does not depend on the back ends having been started
    // with consent.
    firebase.SetAnalyticsCollectionEnabled(true);
    int64_t sent = 0;
    for (auto _ : state) {
        // Rebuilt for each event, so the baseline also pays for copying the three parameters into
        // the form each recorder takes.
        Orvo::FirebaseAnalyticsStandIn::Parameters values;
        values.reserve(Parameters.size());
        for (const auto& [key, value] : Parameters)
            values.emplace_back(key, value);
        firebase.LogEvent("level_finish", values);
        attribution.TrackEvent({"tok-finish", {Parameters.begin(), Parameters.end()}});
        if (++sent % ClearEvery == 0) {
            state.PauseTiming();
            Clear();
            state.ResumeTiming();
        }
    }
    Clear();
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_BareRecorderCalls);

} // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    // Both figures are measured against the same baseline, so the gap between them shows what
    // waiting for the worker adds.
    reporter.PrintRatio("main thread's share, both back ends", "BM_EventToBothBackEndsMainThreadShare",
                        "BM_BareRecorderCalls");
    reporter.PrintRatio("delivered to both recorders", "BM_EventToBothBackEndsDelivered",
                        "BM_BareRecorderCalls");
    benchmark::Shutdown();
    // The worker has to be idle before the stored settings close, and they have to close before
    // the folder holding their database is removed.
    Analytics::AnalyticsWorker::Instance().WaitUntilIdle();
    Orvo::Prefs::Close();
    std::filesystem::remove_all(Folder());
    return 0;
}
