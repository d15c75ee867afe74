#include "bench/RatioReporter.h"
#include "engine/base/ProcessState.h"
#include "engine/scene/Engine.h"
#include "engine/time/Clock.h"
#include "framework/advertising/AdvertisingManager.h"
#include "framework/core/Scheduling/Scheduler.h"
#include "framework/platform/Reachability/ReachabilityHandler.h"

#include <benchmark/benchmark.h>

#include <functional>
#include <utility>

using namespace Modules::Advertising;

namespace {

long sink = 0;

// A network whose rewarded video shows and closes the moment it is asked, so the figure is the cost of the
// road itself: manager, placement rules, controller and analytics tracker.
struct InstantVideo : RewardedVideoModuleImplementor {
    using RewardedVideoModuleImplementor::RewardedVideoModuleImplementor;
    // Stays true however often the video has been shown, so later iterations find one available
    // too.
    bool IsVideoAvailable() const override { return true; }
    void SetIsVideoAvailable(bool) override {}
    void ShowVideo(const std::string&) override {
        // Both events are raised inside the call, show before hide, so the ad has already closed
        // when control returns to the caller.
        Invoke_OnAdShow(AdActionResultType::Success, 0, "", "unit");
        Invoke_OnAdHide(AdActionResultType::Success, "", "unit");
    }
};

struct InstantService : IAdvertisingService {
    InitializedEvent initialized;
    std::vector<std::shared_ptr<IEventAds>> modules{std::make_shared<InstantVideo>(this)};
    InitializedEvent& OnServiceInitialized() override { return initialized; }
    bool IsAsyncInitializationEnabled() const override { return false; }
    void PreInitialize() override {}
    void SetUserConsent(bool) override {}
    // Success is raised before this returns, in keeping with the answer that initialization is not
    // asynchronous.
    void Initialize() override { initialized(this, InitializationStatus::Success); }
    bool IsSupportedByCurrentPlatform() const override { return true; }
    std::string ServiceName() const override { return "instant"; }
    const std::vector<std::shared_ptr<IEventAds>>& SupportedAdsModules() const override { return modules; }
};

// Fixed answers about the player: level 5, data not deleted. Nothing in this benchmark raises
// either delegate.
struct Level : IAdvertisingNecessaryInfo {
    Orvo::MulticastDelegate<> deleting;
    Orvo::MulticastDelegate<int> update;
    bool IsPersonalDataDeleted() override { return false; }
    Orvo::MulticastDelegate<>& OnPersonalDataDeletingDetect() override { return deleting; }
    int CurrentPlayerLevel() override { return 5; }
    Orvo::MulticastDelegate<int>& OnPlayerLevelUpdate() override { return update; }
};

void BM_RewardedVideoThroughTheManager(benchmark::State& state) {
    // One engine and manager for every run: the framework scheduler lives in the first engine it finds.
    static Orvo::ManualClock clock;
    // The scene is made active before the scheduler is first asked for, so the scheduler has an
    // engine to settle in. The engine is never deleted and so outlives every run.
    [[maybe_unused]] static Orvo::Engine* engine = [] {
        auto* e = new Orvo::Engine(clock);
        e->SetActiveScene(e->CreateScene("Bench"));
        Modules::General::Scheduler::Instance();
        return e;
    }();
    static auto service = std::make_shared<InstantService>();
    static auto* managerHolder = new AdvertisingManager();
    static bool started = false;
    AdvertisingManager& manager = *managerHolder;
    // exchange returns the old value: false on the first run, so Initialize is called, and true on
    // every later one, so it is skipped.
    if (!std::exchange(started, true))
        manager.Initialize({service}, std::make_shared<Level>(),
                           {std::make_shared<DefaultAdvertisingTestData>()}, {}, {});
    for (auto _ : state)
        manager.TryShowAdByModule(AdModule::RewardedVideo, "Default",
                                  [](AdActionResultType r) { sink += static_cast<int>(r); });
    benchmark::DoNotOptimize(sink);
}
BENCHMARK(BM_RewardedVideoThroughTheManager);

// The bare baseline: the result callback called directly.
void BM_BareResultCallback(benchmark::State& state) {
    std::function<void(AdActionResultType)> callback = [](AdActionResultType r) {
        sink += static_cast<int>(r);
    };
    for (auto _ : state) {
        // Makes the compiler assume the callable may have changed, so it has to make a real
        // std::function call in every iteration.
        benchmark::DoNotOptimize(callback);
        callback(AdActionResultType::Success);
    }
    benchmark::DoNotOptimize(sink);
}
BENCHMARK(BM_BareResultCallback);

} // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    reporter.PrintRatio("rewarded video through manager, controller and tracker",
                        "BM_RewardedVideoThroughTheManager", "BM_BareResultCallback");
    benchmark::Shutdown();
    // Let go of the network status holder before the statics it reaches at exit are gone.
    Orvo::ProcessState::ResetAll();
    return 0;
}
