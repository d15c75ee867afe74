#include "framework/analytics/AbTest/AbTestService.h"

#include "engine/base/LogCapture.h"
#include "engine/platform/NetworkAvailability.h"
#include "engine/prefs/Prefs.h"
#include "framework/analytics/AbTest/AbTestStorage.h"
#include "framework/core/DataState/DataStateService.h"
#include "framework/core/ServiceLocator/ServiceContainer.h"
#include "tests/framework/analytics/AbTest/AbTestFakes.h"
#include "tests/support/MainThreadPump.h"
#include "tests/support/TestHttpServer.h"

#include <gtest/gtest.h>

using namespace Modules::AbTest;
using Modules::General::DataStateService;
using Orvo::Prefs;
using TestSupport::TestHttpServer;
using Reply = TestHttpServer::Reply;

namespace {

struct TunedRecord : Modules::General::Abstraction::IAbTestData {
    int Value = 1;
    std::string Name = "default";
    int Other = 3;
    ORVO_JSON_FIELDS(TunedRecord, Value, Name, Other)
};

constexpr char ProductionPath[] = "/v2/android/tumblix.json";
constexpr char TestPath[] = "/v2/test/android/tumblix.json";

// One group taking every participant: the draw is certain.
const char* OneGroupManifest = R"({
  "config": {"Version": "7", "Data": {"value": 5, "name": "cfg"}},
  "ab_test": {"percent": 100, "data": {"g1": {"distributionPercent": 100, "VALUE": 9}}}
})";

struct AbTestServiceTest : ::testing::Test {
    TestSupport::MainThreadPump main;
    TestHttpServer server;
    std::shared_ptr<AbTestTesting::RecordingAnalytics> analytics =
        std::make_shared<AbTestTesting::RecordingAnalytics>();
    std::shared_ptr<TunedRecord> record;

    AbTestServiceTest() {
        Prefs::Close();
        Prefs::DeleteAll();
        AbTestTesting::ForgetAbKeys();
        Orvo::NetworkAvailability::Set(Orvo::NetworkReachability::ReachableViaLocalAreaNetwork);
    }
    ~AbTestServiceTest() override {
        AbTestTesting::ForgetAbKeys();
        Orvo::NetworkAvailability::Set(Orvo::NetworkReachability::ReachableViaLocalAreaNetwork);
        Prefs::DeleteAll();
    }

    std::shared_ptr<AbTestServiceSettings> Settings(int timeoutSeconds = 3) {
        auto settings = std::make_shared<AbTestServiceSettings>();
        settings->Endpoint = server.Url("/v2/");
        settings->ProjectName = "tumblix";
        settings->manifestRequestingTimeout = timeoutSeconds;
        settings->eventLogger = analytics;
        record = std::make_shared<TunedRecord>();
        settings->AddTestData(record);
        return settings;
    }

    // Starts a fresh service (a new run of the application) and waits for it; false when it never completed.
    std::shared_ptr<AbTestService> Start(int timeoutSeconds = 3, int* completions = nullptr) {
        auto service = std::make_shared<AbTestService>();
        int done = 0;
        service->Initialize(Settings(timeoutSeconds), [&done] { ++done; });
        EXPECT_TRUE(main.Pump([&] { return done > 0; })) << "the A/B service never completed";
        EXPECT_EQ(done, 1);
        if (completions)
            *completions = done;
        EXPECT_TRUE(service->IsReady());
        return service;
    }

    Orvo::Json StoredLocalManifest() {
        return Orvo::ParseJson(AbTestStorage::Read(AbTestStorage::ServiceDataKey)).at("ManifestData");
    }
};

} // namespace

TEST_F(AbTestServiceTest, AFirstStartJoinsTheDrawnGroupAndFillsTheRecordGroupValuesWinning) {
    server.ServeManifest(ProductionPath, OneGroupManifest, "e1");
    auto service = Start();

    EXPECT_EQ(record->Value, 9); // the group's "VALUE" beats the configuration's "value"
    EXPECT_EQ(record->Name, "cfg");
    EXPECT_EQ(record->Other, 3);
    EXPECT_EQ(service->GetTestData<TunedRecord>(), record);
    EXPECT_EQ(service->CurrentGroupName(), std::optional<std::string>("g1"));
    ASSERT_NE(service->RemoteManifestModel(), nullptr);

    ASSERT_EQ(analytics->events.size(), 1u);
    EXPECT_EQ(analytics->events[0].first, "ab_test_join");
    EXPECT_EQ(analytics->events[0].second,
              (std::map<std::string, std::string>{{"af_param_test", ""},
                                                  {"af_param_group", "g1"},
                                                  {"af_param_hc", "0"},
                                                  {"af_error_description", ""}}));

    Orvo::Json local = StoredLocalManifest();
    EXPECT_EQ(local["ETag"], "e1");
    EXPECT_EQ(local["AbTestGroupName"], "g1");
    EXPECT_EQ(local["RemoteConfigVersion"], "7");
    EXPECT_EQ(Orvo::ParseJson(AbTestStorage::Read(ApiClient::AbTestManifestStorage))["config"]["Version"],
              "7");
}

TEST_F(AbTestServiceTest, ALaterStartSendsTheEntityTagAndA304KeepsTheGroupAndItsValues) {
    server.ServeManifest(ProductionPath, OneGroupManifest, "e1");
    Start();
    analytics->events.clear();

    auto again = Start();
    auto seen = server.Requests();
    ASSERT_EQ(seen.size(), 2u);
    EXPECT_EQ(seen[1].Header("If-None-Match"), "\"e1\"");
    EXPECT_EQ(record->Value, 9);
    EXPECT_EQ(again->CurrentGroupName(), std::optional<std::string>("g1"));
    EXPECT_NE(again->RemoteManifestModel(), nullptr); // taken from stored settings
    EXPECT_TRUE(analytics->events.empty());
}

TEST_F(AbTestServiceTest, TheTestSwitchSelectsTheTestPathAtTheNextStart) {
    server.ServeManifest(TestPath, R"({"config": {"Version": "t", "Data": {"Name": "from test"}}})", "t1");
    // Both paths answer, so no retry is left running when the test ends.
    server.ServeManifest(ProductionPath, OneGroupManifest, "e1");
    auto service = Start();
    EXPECT_EQ(server.Count(TestPath), 0);
    EXPECT_EQ(server.Count(ProductionPath), 1);
    service->SetShouldUseTestUrl(true);
    Start();
    EXPECT_EQ(server.Count(TestPath), 1);
    EXPECT_EQ(record->Name, "from test");
}

TEST_F(AbTestServiceTest, EveryServerFaultEndsReadyWithBoundedRequestsAndTheRightJoinStatus) {
    struct Case {
        const char* label;
        std::vector<Reply> replies;
        int requests;
        const char* hc;
        std::string description;
        const char* group;
    };
    std::string manifest = OneGroupManifest;
    std::vector<Case> cases = {
        {"503 twice then 200",
         {Reply{503}, Reply{503}, Reply{200, manifest}},
         2,
         "1",
         "Failed to receive remote manifest: HTTP status 503.",
         "hardcoded"},
        {"503 then 200", {Reply{503}, Reply{200, manifest}}, 2, "0", "", "g1"},
        {"404",
         {Reply{404, "missing"}},
         2,
         "1",
         "Failed to receive remote manifest: HTTP status 404.",
         "hardcoded"},
        {"slower than the time-out",
         {Reply{200, manifest, "application/json", {}, 8000}},
         1,
         "1",
         ApiClient::AbTestManifestTimedOutErrorDescription,
         "hardcoded"},
        {"not JSON",
         {Reply{200, "<html>oops</html>", "text/html"}},
         1,
         "1",
         ApiClient::AbTestManifestParseErrorDescription,
         "hardcoded"},
        {"JSON of wrong types",
         {Reply{200, R"({"ab_test": {"percent": "all", "data": []}})"}},
         1,
         "1",
         ApiClient::AbTestManifestParseErrorDescription,
         "hardcoded"},
        {"nested 200,000 deep",
         {Reply{200, "{\"config\": {\"Version\": \"1\", \"Data\": {\"v\": " + std::string(200000, '[') +
                         std::string(200000, ']') + "}}}"}},
         1,
         "1",
         ApiClient::AbTestManifestParseErrorDescription,
         "hardcoded"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        AbTestTesting::ForgetAbKeys();
        analytics->events.clear();
        TestHttpServer faulty;
        faulty.Script(ProductionPath, c.replies);
        server.Script(ProductionPath, {});
        auto settings = Settings();
        settings->Endpoint = faulty.Url("/v2");
        auto service = std::make_shared<AbTestService>();
        int done = 0;
        service->Initialize(settings, [&done] { ++done; });
        ASSERT_TRUE(main.Pump([&] { return done > 0; }));
        EXPECT_TRUE(service->IsReady());
        // An error status lets the start-up go on before the retry; the join comes when the request ends.
        ASSERT_TRUE(main.Pump([&] { return !analytics->events.empty(); }));
        EXPECT_EQ(faulty.Count(ProductionPath), c.requests);
        ASSERT_EQ(analytics->events.size(), 1u);
        const auto& join = analytics->events[0];
        EXPECT_EQ(join.first, "ab_test_join");
        EXPECT_EQ(join.second.at("af_param_hc"), c.hc);
        EXPECT_EQ(join.second.at("af_error_description"), c.description);
        EXPECT_EQ(join.second.at("af_param_group"), c.group);
        EXPECT_EQ(StoredLocalManifest()["AbTestGroupName"], c.group);
    }
}

// The queue (and the first menu frame behind it) does not wait out the retry's second: the start-up ends at
// the first error answer with what is stored, and the retry's manifest is kept for the next start.
TEST_F(AbTestServiceTest, AnErrorAnswerEndsTheStartUpBeforeTheRetryWhichIsKeptForTheNextStart) {
    server.ServeManifest(ProductionPath, OneGroupManifest, "e1");
    Start();
    ASSERT_EQ(record->Value, 9);

    const char* changed = R"({"config": {"Version": "8", "Data": {"name": "retried"}},
                            "ab_test": {"percent": 100, "data": {"g1": {"distributionPercent": 100, "VALUE": 4}}}})";
    server.Script(ProductionPath, {Reply{404, "missing"}, Reply{200, changed}});
    analytics->events.clear();
    auto service = std::make_shared<AbTestService>();
    int done = 0;
    service->Initialize(Settings(), [&done] { ++done; });
    ASSERT_TRUE(main.Pump([&] { return done > 0; }));
    EXPECT_EQ(server.Count(ProductionPath), 2); // the first start's request and the 404
    EXPECT_TRUE(service->IsReady());
    EXPECT_EQ(record->Value, 9); // the stored group's values
    EXPECT_EQ(service->CurrentGroupName(), std::optional<std::string>("g1"));
    EXPECT_EQ(record->Name, "cfg");

    ASSERT_TRUE(main.Pump([&] { return !analytics->events.empty(); }));
    EXPECT_EQ(server.Count(ProductionPath), 3);
    EXPECT_EQ(done, 1);
    EXPECT_EQ(record->Name, "cfg"); // the records keep what the start-up gave them
    EXPECT_EQ(analytics->Names(), (std::vector<std::string>{"config_change"}));
    EXPECT_EQ(StoredLocalManifest()["RemoteConfigVersion"], "8");

    server.Script(ProductionPath, {Reply{304}});
    Start();
    EXPECT_EQ(record->Name, "retried");
    EXPECT_EQ(record->Value, 9);
}

TEST_F(AbTestServiceTest, OfflineFirstStartStaysHardcodedAndLaterTestsAreNotJoined) {
    Orvo::NetworkAvailability::Set(Orvo::NetworkReachability::NotReachable);
    server.Script(ProductionPath, {Reply{200, OneGroupManifest, "application/json", {}, 8000}});
    Start();
    ASSERT_EQ(analytics->events.size(), 1u);
    EXPECT_EQ(analytics->events[0].second.at("af_error_description"),
              ApiClient::AbTestManifestNoInternetErrorDescription);

    Orvo::NetworkAvailability::Set(Orvo::NetworkReachability::ReachableViaLocalAreaNetwork);
    server.ServeManifest(ProductionPath, OneGroupManifest, "e2");
    analytics->events.clear();
    auto later = Start();
    EXPECT_EQ(later->CurrentGroupName(), std::optional<std::string>("hardcoded"));
    EXPECT_EQ(record->Value, 5); // the configuration arrives, the group does not
    EXPECT_EQ(analytics->Names(), (std::vector<std::string>{"config_change"}));
}

TEST_F(AbTestServiceTest, AGroupMissingFromALaterManifestLeavesTheTest) {
    server.ServeManifest(ProductionPath, OneGroupManifest, "e1");
    Start();
    server.ServeManifest(
        ProductionPath,
        R"({"config": {"Version": "8", "Data": {}}, "ab_test": {"percent": 100, "data": {}}})", "e2");
    analytics->events.clear();
    auto later = Start();
    EXPECT_EQ(analytics->Names(), (std::vector<std::string>{"ab_test_exit", "config_change"}));
    EXPECT_EQ(analytics->events[1].second.at("version"), "8_default");
    EXPECT_EQ(later->CurrentGroupName(), std::optional<std::string>("hardcoded"));
}

TEST_F(AbTestServiceTest, UnreadableStoredDataIsLoggedKeptAsideAndReplacedByDefaults) {
    AbTestStorage::Write(AbTestStorage::ServiceDataKey, "{not json");
    server.ServeManifest(ProductionPath, OneGroupManifest, "e1");
    Orvo::LogCapture log;
    auto service = Start();
    EXPECT_TRUE(log.Contains("unreadable"));
    EXPECT_EQ(
        AbTestStorage::Read(std::string(AbTestStorage::ServiceDataKey) + AbTestStorage::UnreadableSuffix),
        "{not json");
    EXPECT_EQ(service->CurrentGroupName(), std::optional<std::string>("g1"));
}

// A stored record nesting deeper than any manifest is refused before it is copied: every start would
// overflow the stack otherwise.
TEST_F(AbTestServiceTest, AStoredRecordNestedTooDeepIsKeptAsideAndReplaced) {
    const std::string deep = R"({"ManifestVersion": "1", "ManifestData": {"AbTestData": {"v": )" +
                             std::string(200000, '[') + std::string(200000, ']') + "}}}";
    AbTestStorage::Write(AbTestStorage::ServiceDataKey, deep);
    server.ServeManifest(ProductionPath, OneGroupManifest, "e1");
    Orvo::LogCapture log;
    auto service = Start();
    EXPECT_TRUE(log.Contains("nests deeper than 256 levels"));
    EXPECT_EQ(
        AbTestStorage::Read(std::string(AbTestStorage::ServiceDataKey) + AbTestStorage::UnreadableSuffix),
        deep);
    EXPECT_EQ(service->CurrentGroupName(), std::optional<std::string>("g1"));
}

TEST_F(AbTestServiceTest, AMemberOfTheWrongTypeKeepsItsValueWhileTheOthersAreFilled) {
    server.ServeManifest(ProductionPath,
                         R"({"config": {"Version": "1", "Data": {"Value": "many", "Name": "ok"}}})", "e");
    Orvo::LogCapture log;
    Start();
    EXPECT_EQ(record->Value, 1);
    EXPECT_EQ(record->Name, "ok");
    EXPECT_TRUE(log.Contains("Value"));
}

TEST_F(AbTestServiceTest, RecordsAreAskedForOnlyWhenReadyAndOnlyByAKnownType) {
    auto idle = std::make_shared<AbTestService>();
    EXPECT_THROW(idle->GetTestData<TunedRecord>(), std::logic_error);
    server.ServeManifest(ProductionPath, "{}", "e");
    auto service = Start();
    try {
        service->GetTestData<Modules::General::Abstraction::RemoteAvailabilityAbTestData>();
        FAIL() << "an unknown record type was answered";
    } catch (const std::out_of_range& error) {
        EXPECT_NE(std::string(error.what()).find("does not exist in the collection."), std::string::npos);
    }

    int completions = 0;
    service->Initialize(Settings(), [&] { ++completions; });
    EXPECT_EQ(completions, 1); // a second start fails, but still reports its end
}

TEST_F(AbTestServiceTest, WithoutSettingsTheQueueHearsFailed) {
    AbTestService service;
    Modules::General::ServiceLocator::ServiceContainer container(nullptr);
    auto status = Modules::General::Abstraction::InitializationStatus::None;
    bool completed = false;
    service.InitializeService(
        container, [&] { completed = true; },
        [&](auto&, Modules::General::Abstraction::InitializationStatus s) { status = s; });
    EXPECT_FALSE(completed);
    EXPECT_EQ(status, Modules::General::Abstraction::InitializationStatus::Failed);
    EXPECT_EQ(service.Status(), AbTestServiceStatus::None);
}

TEST_F(AbTestServiceTest, ATimeOutOfZeroWaitsForASlowServer) {
    // The frames advance the clock ten times faster than real time, so a 3 s limit would end this wait.
    server.Script(ProductionPath, {Reply{200, OneGroupManifest, "application/json", {}, 1000}});
    auto service = Start(0);
    EXPECT_EQ(service->CurrentGroupName(), std::optional<std::string>("g1"));
    EXPECT_EQ(analytics->events.at(0).second.at("af_param_hc"), "0");
}
