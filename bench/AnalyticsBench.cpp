// One analytics event made while the back ends are not up (cached in stored settings), then delivered with
// the next event once the processor is reachable, through the real manager and processor to a back end
// that keeps a count; against two bare JSON lines appended to a file in the same process. The cache is
// written to the stored-settings database of a temp folder, whose emptying is saved at once as the
// manager's storage rule asks.
#include "engine/json/Json.h"
#include "engine/prefs/Prefs.h"
#include "engine/scene/Engine.h"
#include "engine/time/Clock.h"
#include "framework/analytics/AnalyticsManager.h"
#include "framework/analytics/AnalyticsProcessor.h"
#include "framework/core/Scheduling/Scheduler.h"
#include "framework/platform/Bridge/NxJavaBridge.h"
#include "platform/desktop/android/AndroidSystemDesktop.h"
#include "platform/desktop/android/JavaRuntime.h"
#include "platform/desktop/android/SharedPreferencesDesktop.h"

#include "bench/RatioReporter.h"

#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <unistd.h>

namespace {

using namespace Modules;
using General::Abstraction::EventParameters;
using General::Abstraction::IAnalyticsService;
using General::Abstraction::InitializationStatus;

const EventParameters Parameters = {
    {"level_number", "12"}, {"session_id", "63906485400123.45312500000000000"}, {"level_id", "Classic_12"}};

// Takes every record and only counts it.
struct CountingBackEnd : IAnalyticsService {
    long events = 0;
    InitializedEvent initialized;
    InitializedEvent& OnServiceInitialized() override { return initialized; }
    bool IsAsyncInitializationEnabled() const override { return false; }
    void PreInitialize() override {}
    void SetUserConsent(bool) override {}
    void Initialize() override { initialized(this, InitializationStatus::Success); }
    bool IsAsyncWorkAvailable() const override { return false; }
    void SetDeviceId(const std::string&) override {}
    void SetInstallData(const General::Abstraction::InstallData&) override {}
    void SendEvent(const std::string&, const EventParameters& parameters) override {
        // Adds the number of parameters, not one per call: an event that arrives with three
        // parameters adds 3.
        events += static_cast<long>(parameters.size());
    }
    void SendConversionEvent(const std::string&, const General::Abstraction::ConversionParameters&) override {
    }
    void SendImpressionEvent(const std::string&, const std::string&, const std::string&, float,
                             const std::string&) override {}
    void SetUserProperty(const std::string&, const std::string&) override {}
};

// Both benchmarks create this folder when they begin and remove it when they end, so each run
// starts without files from the one before.
std::filesystem::path Folder() {
    static const std::filesystem::path folder =
        std::filesystem::temp_directory_path() / ("tumblix_analytics_bench_" + std::to_string(::getpid()));
    return folder;
}

// Everything is set up and taken down within the function, outside the timed loop, so each call by
// Google Benchmark gets a new database, engine and manager.
void BM_EventCachedThenDelivered(benchmark::State& state) {
    std::filesystem::create_directories(Folder());
    Orvo::Prefs::Open(Folder() / "prefs.sqlite");
    Orvo::ManualClock clock;
    Orvo::Engine engine{clock};
    engine.SetActiveScene(engine.CreateScene("Bench"));
    General::Scheduler::Instance();
    Orvo::JavaRuntime java;
    Orvo::AndroidSystemDesktop system(java, Folder() / "machine-id", Folder() / "device-id");
    system.SharedPreferences().SetFolder(Folder() / "shared_prefs");
    // The bridge is given the address of a local, so it has to be detached again before this
    // function returns.
    General::NxJavaBridge::UseRuntime(&java);
    {
        // The inner scope destroys the manager, the processor and the back end while the Java
        // runtime is still attached and the stored settings are still open.
        auto backEnd = std::make_shared<CountingBackEnd>();
        auto processor = std::make_shared<Analytics::AnalyticsProcessor>();
        // The processor is ready from the start; only the lookup given to the manager below makes
        // it seem absent.
        processor->Initialize({backEnd});
        bool reachable = false;
        // The manager is given a function to find the processor with, not the processor itself.
        // The lambda reads the flag by reference, so changing reachable changes what the next
        // lookup returns.
        Analytics::AnalyticsManager manager(
            [&]() -> std::shared_ptr<General::Abstraction::IAnalyticsProcessor> {
                return reachable ? processor : nullptr;
            });
        for (auto _ : state) {
            // The second send of the previous iteration left this true. Without the reset, only
            // the first iteration would go through the cache; with it, each iteration stores one
            // event and then delivers two.
            reachable = false;
            manager.SendEvent("level_start", Parameters);
            reachable = true;
            manager.SendEvent("level_finish", Parameters);
        }
        benchmark::DoNotOptimize(backEnd->events);
        // Two events per iteration, as in the baseline, so the items per second of both can be
        // compared.
        state.SetItemsProcessed(state.iterations() * 2);
    }
    // Detached before the local runtime it points to is destroyed. The settings close next, and
    // only then is the folder with their database removed.
    General::NxJavaBridge::UseRuntime(nullptr);
    Orvo::Prefs::Close();
    std::filesystem::remove_all(Folder());
}
BENCHMARK(BM_EventCachedThenDelivered);

void BM_BaselineTwoJsonLinesAppended(benchmark::State& state) {
    std::filesystem::create_directories(Folder());
    {
        // Opened once, so opening the file is not timed. The scope closes the stream before the
        // folder is removed.
        std::ofstream out(Folder() / "events.jsonl", std::ios::app);
        for (auto _ : state) {
            for (const char* name : {"level_start", "level_finish"}) {
                // A list made up of pairs that each start with a string becomes a JSON object, and
                // the ordered type keeps eventName ahead of parameters in the written line.
                Orvo::OrderedJson line = {{"eventName", name}, {"parameters", Orvo::OrderedJson::object()}};
                for (const auto& [key, value] : Parameters)
                    line["parameters"][key] = value;
                out << line.dump() << '\n';
                // Pushes each line out of the stream's buffer by itself, so every event costs a
                // write of its own instead of being gathered with later ones. It does not force
                // the data onto the disk.
                out.flush();
            }
        }
        state.SetItemsProcessed(state.iterations() * 2);
    }
    std::filesystem::remove_all(Folder());
}
BENCHMARK(BM_BaselineTwoJsonLinesAppended);

} // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    // Each side handles two events per iteration, so the time per iteration compares like with
    // like.
    reporter.PrintRatio("event cached, then delivered", "BM_EventCachedThenDelivered",
                        "BM_BaselineTwoJsonLinesAppended");
    benchmark::Shutdown();
    return 0;
}
