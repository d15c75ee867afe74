// The start-up as the composition root runs it, with the real back ends over the SDK stand-ins: the shipped
// queue configuration starts the A/B service (fed by the loopback server), sampling and the processor, and
// records reach both SDKs, the manifest's revenue groups included.
#include "engine/platform/NetworkAvailability.h"
#include "engine/prefs/Prefs.h"
#include "engine/resources/Resources.h"
#include "framework/analytics/AbTest/AbTestRegistration.h"
#include "framework/analytics/AbTest/AbTestServiceSettings.h"
#include "framework/analytics/Adjust/NxAdjustSettings.h"
#include "framework/analytics/AnalyticsBackEnds.h"
#include "framework/analytics/AnalyticsManager.h"
#include "framework/analytics/AnalyticsQueueServices.h"
#include "framework/analytics/AnalyticsWorker.h"
#include "framework/analytics/Firebase/NxFirebaseSettings.h"
#include "framework/core/Debug/BuildInfo.h"
#include "framework/core/Initialization/InitializationQueue.h"
#include "framework/core/ServiceLocator/Services.h"
#include "framework/platform/Bridge/NxJavaBridge.h"
#include "platform/desktop/android/AndroidSystemDesktop.h"
#include "platform/desktop/android/JavaRuntime.h"
#include "platform/desktop/android/NxToolsetDesktop.h"
#include "platform/desktop/android/SharedPreferencesDesktop.h"
#include "platform/desktop/sdk/AttributionStandIn.h"
#include "platform/desktop/sdk/FirebaseAnalyticsStandIn.h"
#include "support/TempDir.h"
#include "tests/support/MainThreadPump.h"
#include "tests/support/TestHttpServer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>

using namespace Modules::General;

namespace {

// The impression sent below is from NL with a value of 0.07, which reaches the first tier1 limit
// but not the second (0.05 <= 0.07 < 0.1), so tier1_revenue_0_05 is the milestone to expect. Both
// A/B percentages are 100, so the join event does not depend on chance.
const char* Manifest = R"({
  "config": {"Version": "1", "Data": {"CountriesGroups": {
      "tier1": {"CountryCode": ["NL"], "RevenueValue": [0.05, 0.1]}}}},
  "ab_test": {"percent": 100, "data": {"g1": {"distributionPercent": 100}}}
})";

// The list is kept in a local so that both iterators come from the same result.
bool HasEvent(const std::string& name) {
    auto events = Orvo::FirebaseAnalyticsStandIn::Default().Events();
    return std::any_of(events.begin(), events.end(), [&](const auto& e) { return e.name == name; });
}

// Gives 0 when everything was recorded, or 1 after writing the reason to stderr. It runs in the
// child process of a death test, where the parent sees only the exit code and the stderr text, so
// it reports this way and not through test assertions.
int RunStartUp() {
    auto fail = [](const std::string& why) {
        std::fprintf(stderr, "start-up: %s\n", why.c_str());
        return 1;
    };
    // Preferences and device ids are kept in this folder, so nothing stored by another run can
    // affect this one.
    TestSupport::TempDir folder("backends_start_up");
    Orvo::Resources::SetContentRoot(std::string(TUMBLIX_SOURCE_DIR) + "/content");
    Orvo::Prefs::Open(folder.path() / "prefs.sqlite");
    BuildInfo::SetDebugBuild(true);
    Orvo::NetworkAvailability::Set(Orvo::NetworkReachability::ReachableViaLocalAreaNetwork);
    TestSupport::MainThreadPump main;
    // The runtime is declared before the two objects that take it, so it is destroyed after them.
    Orvo::JavaRuntime java;
    Orvo::NxToolsetDesktop library(java);
    Orvo::AndroidSystemDesktop system(java, folder.path() / "machine-id", folder.path() / "device-id");
    system.SharedPreferences().SetFolder(folder.path() / "shared_prefs");
    NxJavaBridge::UseRuntime(&java);
    Orvo::AttributionStandIn::Default().SetAttributionIdDelay(std::chrono::milliseconds(0));

    TestSupport::TestHttpServer server;
    // The path is made of the endpoint, the platform and the project name set below: /v2/ +
    // android/ + tumblix.json. A change to Endpoint or ProjectName has to be repeated here.
    server.ServeManifest("/v2/android/tumblix.json", Manifest, "e1");

    // What the composition root does before the queue runs.
    Modules::Analytics::AnalyticsQueueServices::Register();
    Modules::AbTest::RegisterAbTestServices();
    // The token list is changed on a copy, so the shared instance keeps its own and the other
    // settings stay as that instance has them.
    auto adjust =
        std::make_shared<Modules::Adjust::NxAdjustSettings>(Modules::Adjust::NxAdjustSettings::Instance());
    adjust->eventTokenList = {{"level_finish", "tok-finish"}};
    // Only the Adjust record is given; Firebase falls back to its own asset.
    Modules::Analytics::AnalyticsBackEnds::RegisterSettings(adjust);
    auto abSettings = std::make_shared<Modules::AbTest::AbTestServiceSettings>();
    abSettings->Endpoint = server.Url("/v2/");
    abSettings->ProjectName = "tumblix";
    abSettings->AddTestData(std::make_shared<Abstraction::RemoteAvailabilityAbTestData>());
    Services::CreateServiceSingleton<Modules::AbTest::IAbTestServiceSettings,
                                     Modules::AbTest::AbTestServiceSettings>(abSettings);

    bool complete = false;
    std::vector<std::string> errors;
    // The callbacks write to locals of this function, which stay alive during the pump below.
    InitializationQueue::Instance()
        .SetOnComplete([&] { complete = true; })
        .SetOnError([&](const Reflection::Object& service, Abstraction::InitializationStatus status) {
            errors.push_back(service.GetType().FullName() + " " + ToString(status));
        })
        .Apply(InitializationQueueConfiguration::Instance());
    // An error ends the wait as well, so a failing service is printed with its type and status and
    // does not look like a queue that hangs.
    if (!main.Pump([&] { return complete || !errors.empty(); }))
        return fail("the queue never completed");
    for (const std::string& error : errors)
        std::fprintf(stderr, "start-up: queue error %s\n", error.c_str());
    if (!complete || !errors.empty())
        return fail("the queue stopped");
    auto processor = Services::AnalyticsProcessor();
    if (!processor ||
        !processor->HasService(Abstraction::AnalyticsServiceType(
            std::string("Modules.Firebase.FirebaseAnalyticsServiceImplementor"))) ||
        !processor->HasService(Abstraction::AnalyticsServiceType(
            std::string("Modules.Adjust.AdjustAnalyticsServiceImplementor"))))
        return fail("the processor did not start both back ends");

    auto manager = Modules::Analytics::AnalyticsManager::Instance();
    manager->SendEvent("level_finish", {{"level_number", "1"}});
    manager->SendImpressionEvent("ad_revenue", R"({"country_code":"NL"})", "unit-1", 0.07f, "s-1");
    manager->SetUserProperty("skin", "Classic");
    // The result is left unused because the checks below name the missing record themselves. The
    // worker is drained on each pass before the events are looked at, since sending only hands the
    // records over to it.
    main.Pump([] {
        Modules::Analytics::AnalyticsWorker::Instance().WaitUntilIdle();
        return HasEvent("tier1_revenue_0_05");
    });

    // This event is made while the A/B service starts, before any back end can take it, so it
    // arrives only if it was kept and sent later.
    if (!HasEvent("ab_test_join"))
        return fail("the A/B join event made before the processor was up did not reach Firebase");
    if (!HasEvent("level_finish") || !HasEvent("ad_revenue"))
        return fail("Firebase did not record the event and the impression");
    if (!HasEvent("tier1_revenue_0_05"))
        return fail("the manifest's revenue groups did not reach the milestones");
    if (Orvo::FirebaseAnalyticsStandIn::Default().UserProperty("skin") != "Classic")
        return fail("Firebase did not record the user property");
    // Other events may be in the list too; one with the configured token is enough.
    auto events = Orvo::AttributionStandIn::Default().Events();
    if (std::none_of(events.begin(), events.end(), [](const auto& e) { return e.token == "tok-finish"; }))
        return fail("the attribution SDK did not record the event");
    // The parent matches part of this line, so the wording must stay in step with the pattern in
    // the test.
    std::fprintf(stderr, "start-up: both back ends recorded\n");
    std::fflush(stderr);
    // The bridge was given the address of a local, so it is cleared before that object goes away.
    NxJavaBridge::UseRuntime(nullptr);
    return 0;
}

} // namespace

TEST(AnalyticsBackEndsStartUpTest, TheShippedStartUpStartsBothBackEndsAndTheyRecordWhatTheGameSends) {
    // The queue and the container are the process's own: this start runs in a fresh process of its own.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    // RunStartUp has returned by the time _Exit is called, so its locals are already destroyed,
    // while static destructors and exit handlers are skipped. The test needs both the exit code 0
    // and the text on stderr.
    EXPECT_EXIT(std::_Exit(RunStartUp()), ::testing::ExitedWithCode(0), "both back ends recorded");
}
