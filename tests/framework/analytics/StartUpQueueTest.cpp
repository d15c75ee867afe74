// The analytics road end to end: the shipped start-up configuration runs the analytics manager, the A/B
// service (fed by the loopback server), event sampling and the analytics processor, and an event reaches
// a back end.
#include "engine/platform/NetworkAvailability.h"
#include "engine/prefs/Prefs.h"
#include "engine/resources/Resources.h"
#include "framework/analytics/AbTest/AbTestRegistration.h"
#include "framework/analytics/AbTest/AbTestServiceSettings.h"
#include "framework/analytics/AnalyticsManager.h"
#include "framework/analytics/AnalyticsManagerSettings.h"
#include "framework/analytics/AnalyticsQueueServices.h"
#include "framework/core/Abstraction/IEventsSamplingService.h"
#include "framework/core/Debug/BuildInfo.h"
#include "framework/core/Initialization/InitializationQueue.h"
#include "framework/core/ServiceLocator/Services.h"
#include "framework/platform/Bridge/NxJavaBridge.h"
#include "platform/desktop/android/AndroidSystemDesktop.h"
#include "platform/desktop/android/JavaRuntime.h"
#include "platform/desktop/android/NxToolsetDesktop.h"
#include "platform/desktop/android/SharedPreferencesDesktop.h"
#include "support/RecordingAnalyticsService.h"
#include "support/TempDir.h"
#include "tests/support/MainThreadPump.h"
#include "tests/support/TestHttpServer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>

using namespace Modules::General;

namespace {

const char* Manifest = R"({
  "config": {"Version": "1", "Data": {"SamplingTestDataPerModule": {
      "TestSupport.FirstBackEnd": {"SamplingDropPercent": 100, "SamplingDropEvents": ["level_start"]}}}},
  "ab_test": {"percent": 100, "data": {"g1": {"distributionPercent": 100}}}
})";

bool Has(const std::vector<std::string>& lines, const std::string& prefix) {
    return std::any_of(lines.begin(), lines.end(),
                       [&](const std::string& l) { return l.rfind(prefix, 0) == 0; });
}

// One run of the application's start-up, in a process of its own (the queue and the service container
// are the process's). Returns the process's exit code and says on stderr what went wrong.
int RunStartUp() {
    auto fail = [](const std::string& why) {
        std::fprintf(stderr, "start-up: %s\n", why.c_str());
        return 1;
    };
    TestSupport::TempDir folder("start_up");
    Orvo::Resources::SetContentRoot(std::string(TUMBLIX_SOURCE_DIR) + "/content");
    Orvo::Prefs::Open(folder.path() / "prefs.sqlite");
    BuildInfo::SetDebugBuild(true);
    Orvo::NetworkAvailability::Set(Orvo::NetworkReachability::ReachableViaLocalAreaNetwork);
    TestSupport::MainThreadPump main;
    Orvo::JavaRuntime java;
    Orvo::NxToolsetDesktop library(java);
    Orvo::AndroidSystemDesktop system(java, folder.path() / "machine-id", folder.path() / "device-id");
    system.SharedPreferences().SetFolder(folder.path() / "shared_prefs");
    NxJavaBridge::UseRuntime(&java);

    TestSupport::TestHttpServer server;
    server.ServeManifest("/v2/android/tumblix.json", Manifest, "e1");

    // What the composition root does before the queue runs.
    Modules::Analytics::AnalyticsQueueServices::Register();
    Modules::AbTest::RegisterAbTestServices();
    auto backEnd = std::make_shared<TestSupport::FirstBackEnd>();
    Services::CreateServiceSingleton<Abstraction::IAnalyticsManagerSettings,
                                     Modules::Analytics::AnalyticsManagerSettings>(
        std::make_shared<Modules::Analytics::AnalyticsManagerSettings>(
            Modules::Analytics::AnalyticsManagerSettings::ServiceList{backEnd}));
    auto abSettings = std::make_shared<Modules::AbTest::AbTestServiceSettings>();
    abSettings->Endpoint = server.Url("/v2/");
    abSettings->ProjectName = "tumblix";
    abSettings->AddTestData(std::make_shared<Abstraction::RemoteAvailabilityAbTestData>());
    Services::CreateServiceSingleton<Modules::AbTest::IAbTestServiceSettings,
                                     Modules::AbTest::AbTestServiceSettings>(abSettings);

    if (!InitializationQueueConfiguration::DoesInstanceExist())
        return fail("no shipped queue configuration");
    bool complete = false;
    std::vector<std::string> errors;
    InitializationQueue::Instance()
        .SetOnComplete([&] { complete = true; })
        .SetOnError([&](const Reflection::Object& service, Abstraction::InitializationStatus status) {
            errors.push_back(service.GetType().FullName() + " " + ToString(status));
        })
        .Apply(InitializationQueueConfiguration::Instance());
    if (!main.Pump([&] { return complete || !errors.empty(); }))
        return fail("the queue never completed");
    for (const std::string& error : errors)
        std::fprintf(stderr, "start-up: queue error %s\n", error.c_str());
    if (!complete || !errors.empty())
        return fail("the queue stopped");

    if (!Services::AnalyticsProcessor() || !Services::EventsSamplingService() || !Services::AbTestService())
        return fail("a service is not registered");
    auto manager = Modules::Analytics::AnalyticsManager::Instance();
    if (!manager)
        return fail("no analytics manager");
    if (!Services::EventsSamplingService()->IsBlockingEventsEnabledForModule("TestSupport.FirstBackEnd"))
        return fail("the manifest's sampling did not arrive");

    manager->SendEvent("level_start", {{"level_number", "1"}}); // dropped for this back end by sampling
    manager->SendEvent("level_finish", {{"level_number", "1"}});
    const std::vector<std::string> records = backEnd->Records();
    for (const std::string& line : records)
        std::fprintf(stderr, "start-up: back end got %s\n", line.c_str());
    // The A/B service's join event was made before the processor existed: cached, then delivered first.
    if (!Has(records, "event ab_test_join{"))
        return fail("the cached A/B join event was not delivered");
    if (Has(records, "event level_start"))
        return fail("sampling let a blocked event through");
    if (!Has(records, "event level_finish{level_number=1}"))
        return fail("the event was not delivered");
    if (backEnd->installData.uid.empty())
        return fail("the back end got no install data");
    std::fprintf(stderr, "start-up: the processor delivered the event\n");
    std::fflush(stderr);
    NxJavaBridge::UseRuntime(nullptr);
    return 0;
}

} // namespace

TEST(StartUpQueueTest, TheShippedConfigurationStartsTheAnalyticsRoadAndTheProcessorDeliversAnEvent) {
    // The queue and the container are the process's own: this start runs in a fresh process of its own.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(std::_Exit(RunStartUp()), ::testing::ExitedWithCode(0), "the processor delivered the event");
}
