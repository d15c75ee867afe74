#include "framework/analytics/Firebase/FirebaseAnalyticsServiceImplementor.h"

#include "framework/analytics/Firebase/FirebaseAnalyticsModules.h"
#include "framework/analytics/Firebase/FirebaseCrashlyticsImplementation.h"
#include "framework/analytics/Firebase/FirebaseDummyModules.h"
#include "framework/analytics/Firebase/FirebaseInstallationsImplementation.h"
#include "framework/analytics/Firebase/NxFirebaseSettings.h"
#include "tests/framework/analytics/BackEndsFixture.h"

#include <gtest/gtest.h>

#include "engine/base/Guid.h"

#include <fstream>

using namespace Modules::Firebase;
using Modules::General::Abstraction::FloatValue;
using Modules::General::Abstraction::InitializationStatus;
using Event = Orvo::FirebaseAnalyticsStandIn::Event;
using Text = Modules::General::Abstraction::EventParameters;
using Params = Orvo::FirebaseAnalyticsStandIn::Parameters;

namespace {

struct FirebaseAnalyticsServiceTest : Modules::Analytics::Testing::BackEndsFixture {
    // Tests may replace this before calling StartService, which subscribes to whichever service is
    // held at that moment.
    std::shared_ptr<FirebaseAnalyticsServiceImplementor> service =
        std::make_shared<FirebaseAnalyticsServiceImplementor>(std::make_shared<NxFirebaseSettings>());
    std::vector<InitializationStatus> reports;

    // Subscribes before Initialize so that the start report cannot be missed, and decides consent
    // before it too. The assertions here end only this helper: after a failure the calling test
    // still runs on.
    void StartService(bool consent = true) {
        service->OnServiceInitialized() +=
            [this](auto*, InitializationStatus status) { reports.push_back(status); };
        service->SetUserConsent(consent);
        service->Initialize();
        ASSERT_TRUE(Settle([&] { return !reports.empty(); }));
        // Comparing the whole vector also catches a second report or a failure that came along
        // with the success.
        ASSERT_EQ(reports, std::vector<InitializationStatus>{InitializationStatus::Success});
    }
};

} // namespace

TEST_F(FirebaseAnalyticsServiceTest, EveryRecordKindReachesTheSdkWithItsNamesParametersAndKinds) {
    StartService();
    struct Case {
        const char* name;
        std::function<void()> send;
        Event expected;
    };
    // Each row pairs one send with the exact event the SDK should hold, including the type of each
    // parameter, so a number delivered as text would fail the comparison.
    const Case cases[] = {
        {"text event",
         [&] {
             service->SendEvent("level_start", Text{{"level", "2"}, {"mode", "Classic"}});
         },
         {"level_start", Params{{"level", std::string("2")}, {"mode", std::string("Classic")}}}},
        {"event without parameters", [&] { service->SendEvent("game_start", Text{}); }, {"game_start", {}}},
        {"conversion event keeps every kind",
         [&] {
             // Kinds change on the way: the bool true is expected as the text "True" and the float
             // as a double, while the integer stays an int64_t and the string stays a string.
             service->SendConversionEvent("ad_impression", {{"value", FloatValue(0.0123f)},
                                                            {"count", int64_t{3}},
                                                            {"rewarded", true},
                                                            {"ad_source", std::string("NetworkA")}});
         },
         {"ad_impression", Params{{"value", 0.0123},
                                  {"count", int64_t{3}},
                                  {"rewarded", std::string("True")},
                                  {"ad_source", std::string("NetworkA")}}}},
        {"impression",
         [&] {
             // The country JSON is passed in but is not among the expected parameters, while a USD
             // currency that the caller never gave is. The value 0.5 is exact in binary, so
             // widening the float to a double loses nothing.
             service->SendImpressionEvent("ad_revenue", R"({"country_code":"DE"})", "unit-1", 0.5f, "s-9");
         },
         {"ad_revenue", Params{{"unit_id", std::string("unit-1")},
                               {"session_id", std::string("s-9")},
                               {"value", 0.5},
                               {"currency", std::string("USD")}}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The reset clears the previous row's events, which the exact comparison below depends on.
        // Collection is switched on again after it because consent was given only once, in
        // StartService.
        firebase.Reset();
        firebase.SetAnalyticsCollectionEnabled(true);
        // Sends the same record with async work available and then without it. Both routes must
        // give equal events, so their order of arrival does not matter.
        for (bool async : {true, false}) {
            service->SetIsAsyncWorkAvailable(async);
            c.send();
        }
        ASSERT_TRUE(Settle());
        EXPECT_EQ(firebase.Events(), (std::vector<Event>{c.expected, c.expected}));
    }
}

TEST_F(FirebaseAnalyticsServiceTest,
       InstallDataAndDeviceIdGivenBeforeTheStartAreAppliedOnceItIsUpInstallDataFirst) {
    service->SetInstallData({"uid-1", "01/02/2026 10:00:00"});
    service->SetDeviceId("device-1");
    service->SetUserProperty("early", "1"); // collection is off until consent
    EXPECT_TRUE(firebase.UserId().empty());
    StartService();
    // The vector fixes the order as well as the content: the uid comes before the install date,
    // and "early" is absent because it was set while collection was off and is not replayed.
    EXPECT_EQ(firebase.UserProperties(),
              (std::vector<std::pair<std::string, std::string>>{{"kc_uid", "uid-1"},
                                                                {"kc_install_date", "01/02/2026 10:00:00"}}));
    EXPECT_EQ(firebase.UserId(), "device-1");

    service->SetDeviceId("device-2");
    service->SetUserProperty("skin", "Classic");
    service->SetScreenName("Menu", "MainScene");
    EXPECT_EQ(firebase.UserId(), "device-2");
    EXPECT_EQ(firebase.UserProperty("skin"), "Classic");
    // Setting a screen name, like setting ids and properties, leaves no event behind.
    EXPECT_TRUE(firebase.Events().empty());
}

TEST_F(FirebaseAnalyticsServiceTest, TheLogFileHoldsOneJsonLinePerRecord) {
    StartService();
    service->SendEvent("level_start", Text{{"level", "2"}});
    ASSERT_TRUE(Settle()); // the event goes from the worker, the property from here
    service->SetUserProperty("skin", "Classic");
    std::ifstream in(folder.path() / Orvo::FirebaseAnalyticsStandIn::LogFileName);
    std::vector<Orvo::Json> lines;
    for (std::string line; std::getline(in, line);)
        lines.push_back(Orvo::ParseJson(line));
    // At least three lines means that something is logged before these two records. The test looks
    // at the last two only, so it does not depend on what the start writes.
    ASSERT_GE(lines.size(), 3u);
    EXPECT_EQ(lines[lines.size() - 2],
              Orvo::ParseJson(R"({"event":"level_start","parameters":{"level":"2"}})"));
    EXPECT_EQ(lines.back(), Orvo::ParseJson(R"({"userProperty":"skin","value":"Classic"})"));
}

TEST_F(FirebaseAnalyticsServiceTest, WithoutSettingsEventsAndPropertiesAreDroppedButTheUserIdIsSet) {
    // The replacement must come before StartService, or the subscription would belong to the
    // discarded service.
    service = std::make_shared<FirebaseAnalyticsServiceImplementor>(nullptr);
    service->SetDeviceId("device-1");
    StartService();
    service->SendEvent("level_start", Text{{"level", "2"}});
    service->SetUserProperty("skin", "Classic");
    ASSERT_TRUE(Settle());
    // Collection is on, so the empty lists below come from the missing settings and not from a
    // lack of consent.
    EXPECT_TRUE(firebase.IsAnalyticsCollectionEnabled());
    EXPECT_TRUE(firebase.Events().empty());
    EXPECT_TRUE(firebase.UserProperties().empty());
    EXPECT_EQ(firebase.UserId(), "device-1");
}

TEST_F(FirebaseAnalyticsServiceTest, AnUnavailableSdkRecordsNothingAndTheStartStillSucceeds) {
    // Set before the start, so the service meets the unavailable SDK during initialization and
    // still has to report Success.
    firebase.SetAvailable(false);
    StartService();
    service->SendEvent("level_start", Text{});
    ASSERT_TRUE(Settle());
    EXPECT_TRUE(firebase.Events().empty());
    EXPECT_FALSE(std::filesystem::exists(folder.path() / Orvo::FirebaseAnalyticsStandIn::LogFileName));
}

TEST_F(FirebaseAnalyticsServiceTest, TheDummyAndRegisteredModulesAnswerAsThisBuildNeeds) {
    // The starting values are chosen to differ from the expected answers, so each check also
    // proves that the callback ran. Nothing is pumped in between, so the answers must arrive
    // before the calls return.
    bool signedIn = true;
    std::optional<std::string> userData;
    std::optional<bool> stored;
    FirebaseManager::SignIn("token", [&](bool ok) { signedIn = ok; });
    FirebaseManager::GetUserData([&](const std::string& data) { userData = data; });
    FirebaseManager::SetUserData("{}", [&](bool ok) { stored = ok; });
    EXPECT_FALSE(signedIn);
    EXPECT_EQ(userData, "");
    EXPECT_EQ(stored, false);
    EXPECT_FALSE(FirebaseManager::IsLoggedIn());
    FirebaseManager::SignIn("token", nullptr); // a missing callback is skipped

    FirebaseCrashlyticsDummy crashDummy;
    // The dummy throws the exception it is handed, so a caller without real crash reporting sees
    // the error instead of losing it.
    EXPECT_THROW(crashDummy.LogException(std::runtime_error("boom")), std::runtime_error);
    std::optional<std::string> id;
    FirebaseInstallationsDummy().FetchInstanceId([&](const std::string& value) { id = value; });
    EXPECT_EQ(id, "");
    FirebaseMessagingDummy messaging;
    EXPECT_FALSE(messaging.IsInitialized());
    EXPECT_FALSE(messaging.IsSubscribed());
    FirebaseAnalyticsDummy analyticsDummy;
    analyticsDummy.SetUserConsent(true);
    analyticsDummy.LogEvent("x", {});
    // Consent given to the dummy must not reach the SDK, where collection stays off.
    EXPECT_FALSE(firebase.IsAnalyticsCollectionEnabled());
}

TEST_F(FirebaseAnalyticsServiceTest, CrashReportsCarryTheirLogLinesKeysAndUserId) {
    FirebaseManager::SetCrashlyticsUserMetadata("level", "12");
    FirebaseManager::SetCrashlyticsUserId("device-1");
    FirebaseManager::Log("opened the shop");
    // The exception closes a report with the lines logged so far. "after" comes later, so it stays
    // in the pending log and is missing from this report.
    FirebaseManager::LogException(std::runtime_error("no such skin"));
    FirebaseManager::Log("after");
    auto reports = crashes.Reports();
    ASSERT_EQ(reports.size(), 1u);
    EXPECT_EQ(reports[0].message, "no such skin");
    EXPECT_EQ(reports[0].logLines, std::vector<std::string>{"opened the shop"});
    EXPECT_EQ(reports[0].customKeys.at("level"), "12");
    EXPECT_EQ(reports[0].userId, "device-1");
    // Metadata goes to two places: the keys of the report and the engine's own metadata.
    EXPECT_EQ(crashes.EngineMetadata().at("level"), "12");
    EXPECT_EQ(crashes.PendingLog(), std::vector<std::string>{"after"});
}

TEST_F(FirebaseAnalyticsServiceTest, TheInstallationIdIsPolledUntilItArrivesAndStaysTheSameForTheDataFolder) {
    NxFirebaseSettings settings;
    settings.firebaseIdFetchRetryDelay = 100;
    FirebaseInstallationsImplementation module;
    module.Initialize(&settings);
    // The answer is held back for 30 ms, so the second request below is made while the first is
    // still waiting. Both callbacks must then receive the same id.
    installations.SetAnswerDelayMs(30);
    std::vector<std::string> ids;
    module.FetchInstanceId([&](const std::string& id) { ids.push_back(id); });
    EXPECT_TRUE(ids.empty()); // answered on a later poll, never at once
    module.FetchInstanceId([&](const std::string& id) { ids.push_back(id); });
    ASSERT_TRUE(StepUntil([&] { return ids.size() == 2; }));
    EXPECT_TRUE(Orvo::Guid::TryParse(ids[0]));
    EXPECT_EQ(ids[0], ids[1]);
    EXPECT_TRUE(log.Contains("Firebase Id fetched: " + ids[0]));

    TestSupport::TempDir other("installations");
    // The id belongs to the data folder: pointing at an empty one yields a new id, even from the
    // same module.
    installations.SetDataDirectory(other.path());
    module.FetchInstanceId([&](const std::string& id) { ids.push_back(id); });
    ASSERT_TRUE(StepUntil([&] { return ids.size() == 3; }));
    EXPECT_NE(ids[2], ids[0]);

    installations.SetFails(true);
    // A failed fetch still calls back, with an empty id, so the caller is not left waiting.
    module.FetchInstanceId([&](const std::string& id) { ids.push_back(id); });
    ASSERT_TRUE(StepUntil([&] { return ids.size() == 4; }));
    EXPECT_EQ(ids[3], "");
    EXPECT_TRUE(log.Contains("Failed Firebase Id fetch"));
    // Lets outstanding work finish before the temporary folder above is removed at the end of the
    // scope.
    installations.WaitUntilIdle();
}
