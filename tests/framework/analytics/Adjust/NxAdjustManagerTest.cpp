#include "framework/analytics/Adjust/NxAdjustManager.h"

#include "framework/analytics/Adjust/AdjustAnalyticsServiceImplementor.h"
#include "framework/core/Storage/CustomPrefstore.h"
#include "tests/framework/analytics/BackEndsFixture.h"
#include "tests/support/ProcessReset.h"

#include <gtest/gtest.h>

using namespace Modules::Adjust;
using Modules::General::CustomPrefstore;
using Modules::General::NxApplicationStateRegister;
using Modules::General::Abstraction::FloatValue;
using Modules::General::Abstraction::InitializationStatus;
using CallbackParameters = Orvo::AttributionStandIn::CallbackParameters;

namespace {

struct NxAdjustManagerTest : Modules::Analytics::Testing::BackEndsFixture {
    NxAdjustSettings settings;
    int inits = 0;

    NxAdjustManagerTest() {
        settings.appToken = "app-token";
        settings.facebookAppID = "fb-1";
        // The repeated level_finish keeps its first token, tok-a, and adds a log line. The empty
        // token of rate_us is treated like a missing one.
        settings.eventTokenList = {{"level_finish", "tok-a"}, {"level_finish", "tok-b"}, {"rate_us", ""}};
        NxAdjustManager::OnAdjustInit() += [this](bool) { ++inits; };
    }
    // The consent call has to come first, because Initialize without a decision logs an error and
    // quits. A refusal is a decision too, so Start(false) still starts the SDK.
    void Start(bool consent = true) {
        NxAdjustManager::SetUserConsent(consent);
        NxAdjustManager::Initialize(&settings, "device-1");
    }
};

} // namespace

TEST_F(NxAdjustManagerTest, TheSdkStartsOnceWithTheSettingsAfterTheConsentDecision) {
    NxAdjustManager::Initialize(&settings, "device-1");
    EXPECT_TRUE(quit);
    EXPECT_TRUE(log.Contains("You should call SetUserConsent method before Initialize!"));
    EXPECT_FALSE(attribution.IsStarted());

    Orvo::Testing::ResetProcessState();
    // The reset drops the handler added by the constructor, so the counter is attached again. If
    // both were alive, one start would count 2.
    NxAdjustManager::OnAdjustInit() += [this](bool) { ++inits; };
    Start();
    // A repeated Initialize in the same run has no effect, which the count of 1 shows.
    NxAdjustManager::Initialize(&settings, "device-1");
    EXPECT_EQ(inits, 1);
    auto config = attribution.StartedWith();
    ASSERT_TRUE(config);
    EXPECT_EQ(config->appToken, "app-token");
    EXPECT_EQ(config->environment, "sandbox"); // a debug build
    EXPECT_FALSE(config->allowSuppressLogLevel);
    EXPECT_TRUE(config->sendInBackground);
    EXPECT_EQ(config->facebookAppId, "fb-1");
    EXPECT_EQ(attribution.MeasurementConsent(), true);
    EXPECT_TRUE(log.Contains("[AdjustManager] eventToken with name: level_finish already exists!"));
}

TEST_F(NxAdjustManagerTest, NamedEventsGoOutUnderTheirFirstTokenWithTheirParametersInOrder) {
    Start();
    struct Case {
        const char* name;
        std::function<void()> send;
        std::vector<Orvo::AttributionStandIn::Event> expected;
        // Null leaves the log unchecked for that case; it does not claim that nothing was logged.
        const char* warning;
    };
    // The rich event passes b before a and expects them back in that order. A single value travels
    // under the name param_1, and a missing value becomes an empty string there.
    const Case cases[] = {
        {"rich event",
         [] {
             NxAdjustManager::LogRichEvent("level_finish", {{"b", "2"}, {"a", "1"}});
         },
         {{"tok-a", CallbackParameters{{"b", "2"}, {"a", "1"}}}},
         nullptr},
        {"one value",
         [] { NxAdjustManager::LogEvent("level_finish", "7"); },
         {{"tok-a", {{"param_1", "7"}}}},
         nullptr},
        {"no value",
         [] { NxAdjustManager::LogEvent("level_finish", std::nullopt); },
         {{"tok-a", {{"param_1", ""}}}},
         nullptr},
        {"no token",
         [] { NxAdjustManager::LogRichEvent("level_start", {}); },
         {},
         "[AdjustManager] missed eventToken for event with name: level_start"},
        {"empty token",
         [] { NxAdjustManager::LogRichEvent("rate_us", {}); },
         {},
         "[AdjustManager] missed eventToken for event with name: rate_us"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const size_t before = attribution.Events().size();
        c.send();
        auto events = attribution.Events();
        std::vector<Orvo::AttributionStandIn::Event> added(events.begin() + static_cast<long>(before),
                                                           events.end());
        // A size mismatch has to end the test here, as the loop below reads both lists with the
        // same index.
        ASSERT_EQ(added.size(), c.expected.size());
        for (size_t i = 0; i < added.size(); ++i) {
            EXPECT_EQ(added[i].token, c.expected[i].token);
            EXPECT_EQ(added[i].callbackParameters, c.expected[i].callbackParameters);
        }
        if (c.warning) {
            EXPECT_TRUE(log.Contains(c.warning));
        }
    }
}

TEST_F(NxAdjustManagerTest, AnAdImpressionBecomesOneRevenueRecordOfTheMediationSource) {
    Start();
    // ad_source becomes the network and ad_unit_name the unit, while ad_format is the one entry
    // expected among the callback parameters. The empty unit name has to pass through as an empty
    // string.
    NxAdjustManager::TrackAdRevenue("ad_impression", {{"ad_platform", std::string("max")},
                                                      {"ad_source", std::string("NetworkA")},
                                                      {"ad_unit_name", std::string("")},
                                                      {"ad_format", std::string("BANNER")},
                                                      {"value", FloatValue(0.0123f)},
                                                      {"currency", std::string("USD")},
                                                      {"placement", std::string("menu")}});
    NxAdjustManager::TrackAdRevenue("ad_impression",
                                    {{"value", std::string("0.5")}}); // not a number: amount 0
    auto revenues = attribution.AdRevenues();
    ASSERT_EQ(revenues.size(), 2u);
    EXPECT_EQ(revenues[0].source, Orvo::AttributionStandIn::AdRevenueSourceMediation);
    // The amount began as a float, so it is narrowed back to float before the comparison.
    EXPECT_FLOAT_EQ(static_cast<float>(revenues[0].revenue), 0.0123f);
    EXPECT_EQ(revenues[0].currency, "USD");
    EXPECT_EQ(revenues[0].network, "NetworkA");
    EXPECT_EQ(revenues[0].unit, "");
    EXPECT_EQ(revenues[0].placement, "menu");
    EXPECT_EQ(revenues[0].callbackParameters, (CallbackParameters{{"ad_format", "BANNER"}}));
    EXPECT_EQ(revenues[1].revenue, 0.0);
}

TEST_F(NxAdjustManagerTest, TheAttributionIdArrivingLateIsStoredAndPublishedWhenKnown) {
    Modules::Firebase::FirebaseManager::SetUserConsent(true);
    attribution.SetAttributionIdDelay(std::chrono::hours(1));
    attribution.SetAttributionId("adid-42");
    Start();
    // One second after the start the id goes to Firebase; on a first run nothing is known or stored yet.
    ASSERT_TRUE(StepUntil([&] { return firebase.UserProperty("adjust_id").has_value(); }));
    // The property is set to an empty string and not left out, which is why the wait above looks
    // at has_value and not at the text.
    EXPECT_EQ(firebase.UserProperty("adjust_id"), "");

    attribution.SetAttributionIdDelay(std::chrono::milliseconds(0)); // the SDK's answer arrives
    // Asking for the id after the answer has arrived returns it, and it must then also be in the
    // preferences, which the next run depends on.
    EXPECT_EQ(NxAdjustManager::GetAdjustUID(), "adid-42");
    EXPECT_EQ(CustomPrefstore::GetString(NxAdjustManager::AdjustIdKey), "adid-42");

    // Next run, before the SDK has answered: the stored id.
    Orvo::Testing::ResetProcessState();
    attribution.Reset();
    attribution.SetAttributionIdDelay(std::chrono::hours(1));
    Start();
    EXPECT_EQ(NxAdjustManager::GetAdjustUID(), "adid-42");
}

TEST_F(NxAdjustManagerTest, TheFirebaseUserPropertyCarriesTheIdOneSecondAfterTheStart) {
    Modules::Firebase::FirebaseManager::SetUserConsent(true);
    attribution.SetAttributionId("adid-7");
    Start();
    // One step is shorter than the one-second wait, so the property must still be unset. Without
    // this check an id handed over at once would pass as well.
    Step();
    EXPECT_FALSE(firebase.UserProperty("adjust_id"));
    ASSERT_TRUE(StepUntil([&] { return firebase.UserProperty("adjust_id").has_value(); }));
    EXPECT_EQ(firebase.UserProperty("adjust_id"), "adid-7");
}

TEST_F(NxAdjustManagerTest, TheBackgroundPausesTheSdkAndTheReturnResumesItWithTheConsentAgain) {
    // Before the start a state change must not reach the SDK, so no pause is counted.
    NxApplicationStateRegister::ApplicationChangedState(false);
    EXPECT_EQ(attribution.PauseCount(), 0);
    // Consent is refused here so that the value restored on the return, false, differs from the
    // true that is set from outside in between.
    Start(false);
    NxApplicationStateRegister::ApplicationChangedState(false);
    EXPECT_TRUE(attribution.IsPaused());
    attribution.SetMeasurementConsent(true); // as if something else had changed it
    NxApplicationStateRegister::ApplicationChangedState(true);
    EXPECT_FALSE(attribution.IsPaused());
    EXPECT_EQ(attribution.ResumeCount(), 1);
    EXPECT_EQ(attribution.MeasurementConsent(), false);
}

TEST_F(NxAdjustManagerTest, TheBackEndReportsItsStartAndSendsEventsFromTheWorker) {
    auto shared = std::make_shared<NxAdjustSettings>(settings);
    AdjustAnalyticsServiceImplementor service(shared);
    std::vector<InitializationStatus> reports;
    // The handler is attached before Initialize because the report is checked straight after that
    // call, with no waiting in between.
    service.OnServiceInitialized() += [&](auto*, InitializationStatus status) { reports.push_back(status); };
    service.SetDeviceId("device-1");
    service.SetUserConsent(true);
    service.Initialize();
    EXPECT_EQ(reports, std::vector<InitializationStatus>{InitializationStatus::Success});
    service.SendEvent("level_finish", {{"level", "3"}});
    // An impression event leaves no revenue record in this back end; in the tests above such
    // records come from TrackAdRevenue.
    service.SendImpressionEvent("ad_revenue", "{}", "u", 1.0f, "s");
    service.SetUserProperty("skin", "Classic");
    // Events leave through the worker, so the test waits for the arrival before it looks at the
    // token.
    ASSERT_TRUE(Settle([&] { return attribution.Events().size() == 1; }));
    EXPECT_EQ(attribution.Events()[0].token, "tok-a");
    EXPECT_TRUE(attribution.AdRevenues().empty());
}
