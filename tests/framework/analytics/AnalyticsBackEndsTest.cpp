// Both back ends started by the analytics processor over the SDK stand-ins, as the game runs them.
#include "framework/analytics/AnalyticsBackEnds.h"

#include "framework/analytics/Adjust/AdjustAnalyticsServiceImplementor.h"
#include "framework/analytics/AnalyticsProcessor.h"
#include "framework/analytics/CachedRecords.h"
#include "framework/analytics/Firebase/FirebaseAnalyticsServiceImplementor.h"
#include "framework/analytics/Firebase/NxFirebaseSettings.h"
#include "framework/core/Abstraction/IEventsSamplingService.h"
#include "framework/core/ServiceLocator/ServiceContainer.h"
#include "framework/core/ServiceLocator/ServiceFluentDescriptor.h"
#include "framework/core/ServiceLocator/ServiceProviderExtension.h"
#include "framework/core/Storage/DeviceInfo.h"
#include "tests/framework/analytics/BackEndsFixture.h"

#include <gtest/gtest.h>

#include <map>

using namespace Modules::Analytics;
using Modules::Adjust::AdjustAnalyticsServiceImplementor;
using Modules::Adjust::NxAdjustSettings;
using Modules::Firebase::FirebaseAnalyticsServiceImplementor;
using Modules::General::Abstraction::AnalyticsServiceType;
using Modules::General::Abstraction::FloatValue;
using Modules::General::Abstraction::IAnalyticsManagerSettings;
using Modules::General::Abstraction::IEventsSamplingService;
using Modules::General::Abstraction::InitializationStatus;
using Event = Orvo::FirebaseAnalyticsStandIn::Event;
using Params = Orvo::FirebaseAnalyticsStandIn::Parameters;
namespace Locator = Modules::General::ServiceLocator;

namespace {

// The processor finds a service by these names and asks the sampling service about a module by
// them, so a different spelling would leave a blocked list without effect.
const std::string FirebaseModule = "Modules.Firebase.FirebaseAnalyticsServiceImplementor";
const std::string AdjustModule = "Modules.Adjust.AdjustAnalyticsServiceImplementor";

struct Sampling : IEventsSamplingService {
    std::map<std::string, std::vector<std::string>> blocked;
    // A module counts as blocking as soon as it has an entry, whatever its list holds.
    bool IsBlockingEventsEnabledForModule(const std::string& module) override {
        return blocked.contains(module);
    }
    std::vector<std::string> FindBlockedEventsListForModule(const std::string& module) override {
        return blocked[module];
    }
};

struct AnalyticsBackEndsTest : Testing::BackEndsFixture {
    Locator::ServiceContainer container{nullptr};
    std::shared_ptr<AnalyticsProcessor> processor = std::make_shared<AnalyticsProcessor>();
    std::shared_ptr<AnalyticsManagerSettings> settings;

    // Brings the processor up with consent granted and waits for its answer. The ASSERT lines
    // leave only this function, so after a failure here the calling test still runs on.
    void Start() {
        auto adjust = std::make_shared<NxAdjustSettings>();
        adjust->appToken = "app-token";
        adjust->eventTokenList = {{"level_finish", "tok-finish"}, {"level_start", "tok-start"}};
        settings = AnalyticsBackEnds::CreateSettings(
            std::make_shared<Modules::Firebase::NxFirebaseSettings>(), adjust);
        // The consent service's decision comes before the processor starts the back ends.
        for (const auto& service : settings->Services())
            service->SetUserConsent(true);
        // The processor is handed only the container, so the settings must be bound to their
        // interface before InitializeService is called.
        Locator::CreateService<AnalyticsManagerSettings>(container, settings)
            .BindTo<IAnalyticsManagerSettings>()
            .AsSingleton();
        // Either callback fills the answer, so a failure ends the wait too and the second check
        // then shows its status text.
        std::optional<std::string> answer;
        processor->InitializeService(
            container, [&] { answer = "complete"; },
            [&](auto&, InitializationStatus status) { answer = ToString(status); });
        ASSERT_TRUE(StepUntil([&] { return answer.has_value(); }));
        ASSERT_EQ(answer, "complete");
    }
    // Firebase events other than the common trackers' own.
    std::vector<Event> FirebaseEvents(const std::vector<std::string>& names) {
        std::vector<Event> picked;
        for (const Event& event : firebase.Events())
            if (std::find(names.begin(), names.end(), event.name) != names.end())
                picked.push_back(event);
        return picked;
    }
};

} // namespace

// The back-end list is the one place naming the back ends: each listed one gets its service, in list order,
// whichever records are given, and a missing or null record falls back to that back end's asset.
TEST_F(AnalyticsBackEndsTest, EveryListedBackEndGetsOneServiceInListOrderWhicheverRecordsAreGiven) {
    // The number is fixed here because the loop below checks exactly two positions; a further back
    // end needs a check of its own there.
    ASSERT_EQ(AnalyticsBackEnds::All().size(), 2u);
    auto adjust = std::make_shared<NxAdjustSettings>();
    // The null pointer keeps its record type, so it still says which back end the missing record
    // belongs to.
    const std::shared_ptr<Modules::Firebase::NxFirebaseSettings> noFirebase;
    // The cases are no record, one record, a null record beside a real one, and both records in
    // the reverse of the list order. The last one shows that the order of the arguments does not
    // decide the order of the services.
    const std::vector<std::shared_ptr<AnalyticsManagerSettings>> made{
        AnalyticsBackEnds::CreateSettings(), AnalyticsBackEnds::CreateSettings(adjust),
        AnalyticsBackEnds::CreateSettings(noFirebase, adjust),
        AnalyticsBackEnds::CreateSettings(adjust, std::make_shared<Modules::Firebase::NxFirebaseSettings>())};
    for (size_t i = 0; i < made.size(); ++i) {
        const auto& services = made[i]->Services();
        ASSERT_EQ(services.size(), AnalyticsBackEnds::All().size()) << "case " << i;
        EXPECT_NE(dynamic_cast<FirebaseAnalyticsServiceImplementor*>(services[0].get()), nullptr)
            << "case " << i;
        EXPECT_NE(dynamic_cast<AdjustAnalyticsServiceImplementor*>(services[1].get()), nullptr)
            << "case " << i;
    }
}

TEST_F(AnalyticsBackEndsTest, AnEventAnImpressionAndAUserPropertyReachBothSdksAsTheirPartsShapeThem) {
    Start();
    ASSERT_TRUE(processor->HasService(AnalyticsServiceType(FirebaseModule)));
    ASSERT_TRUE(processor->HasService(AnalyticsServiceType(AdjustModule)));

    processor->SendEvent("level_finish", {{"level_number", "3"}, {"mode", "Classic"}});
    // 0.25 is exact both as a float and as a double, so the value can be compared for equality
    // after it has been widened.
    processor->SendImpressionEvent("ad_revenue", R"({"country_code":"NL"})", "unit-7", 0.25f, "s-1");
    processor->SendConversionEvent("ad_impression", {{"ad_source", std::string("NetworkA")},
                                                     {"ad_unit_name", std::string("unit-7")},
                                                     {"ad_format", std::string("INTER")},
                                                     {"value", FloatValue(0.25f)},
                                                     {"placement", std::string("menu")}});
    // A user property goes to Firebase alone; the attribution SDK is checked further down for
    // events and revenue only.
    processor->SetUserProperty("skin", "Classic");
    ASSERT_TRUE(Settle());

    // The impression arrives with a currency of USD added and without the country_code from its
    // JSON. The conversion event keeps its parameters in the order given, with the amount as a
    // number and not as text.
    EXPECT_EQ(FirebaseEvents({"level_finish", "ad_revenue", "ad_impression"}),
              (std::vector<Event>{{"level_finish", Params{{"level_number", std::string("3")},
                                                          {"mode", std::string("Classic")}}},
                                  {"ad_revenue", Params{{"unit_id", std::string("unit-7")},
                                                        {"session_id", std::string("s-1")},
                                                        {"value", 0.25},
                                                        {"currency", std::string("USD")}}},
                                  {"ad_impression", Params{{"ad_source", std::string("NetworkA")},
                                                           {"ad_unit_name", std::string("unit-7")},
                                                           {"ad_format", std::string("INTER")},
                                                           {"value", 0.25},
                                                           {"placement", std::string("menu")}}}}));
    EXPECT_EQ(firebase.UserProperty("skin"), "Classic");
    // Install data and the device id were handed to Firebase when it came up.
    EXPECT_EQ(firebase.UserProperty("kc_uid"), processor->GetInstallData().uid);
    std::string deviceId;
    // The id is used on the next line, so this relies on the callback having run before
    // RequestDeviceId returns.
    Modules::General::DeviceInfo::RequestDeviceId([&](const std::string& id) { deviceId = id; });
    EXPECT_EQ(firebase.UserId(), deviceId);

    // The attribution SDK hears the event by its token and the impression's revenue as a revenue record;
    // impressions and user properties are not its business.
    auto events = attribution.Events();
    std::vector<std::string> tokens;
    for (const auto& event : events)
        tokens.push_back(event.token);
    // Comparing the whole list also shows that neither the impression nor the conversion event
    // went out as a token event, and it keeps events[0] valid below.
    ASSERT_EQ(tokens, std::vector<std::string>{"tok-finish"});
    EXPECT_EQ(events[0].callbackParameters,
              (Orvo::AttributionStandIn::CallbackParameters{{"level_number", "3"}, {"mode", "Classic"}}));
    auto revenues = attribution.AdRevenues();
    // There is one record and not two: the conversion event makes it, while the ad_revenue
    // impression of the same amount adds none.
    ASSERT_EQ(revenues.size(), 1u);
    EXPECT_DOUBLE_EQ(revenues[0].revenue, 0.25);
    EXPECT_EQ(revenues[0].currency, "USD");
    EXPECT_EQ(revenues[0].network, "NetworkA");
    EXPECT_EQ(revenues[0].unit, "unit-7");
    EXPECT_EQ(revenues[0].placement, "menu");
    EXPECT_EQ(revenues[0].callbackParameters,
              (Orvo::AttributionStandIn::CallbackParameters{{"ad_format", "INTER"}}));
    ASSERT_TRUE(attribution.StartedWith());
    EXPECT_EQ(attribution.StartedWith()->appToken, "app-token");

    // A second later the attribution id becomes a Firebase user property.
    ASSERT_TRUE(Settle([&] { return firebase.UserProperty("adjust_id").has_value(); }));
    // The id is handed over after a delay, so the earlier Settle is not enough and the wait above
    // looks for the property itself.
    EXPECT_EQ(firebase.UserProperty("adjust_id"), attribution.Adid());
    // Without this check two empty ids would pass the comparison above.
    EXPECT_FALSE(attribution.Adid().empty());
}

TEST_F(AnalyticsBackEndsTest, SamplingDropsAnEventForOneBackEndAndTypedRecordsReachOnlyTheirs) {
    Start();
    auto sampling = std::make_shared<Sampling>();
    // Only Firebase gets an entry, so the same level_start must still go out to the attribution
    // SDK.
    sampling->blocked[FirebaseModule] = {"level_start"};
    // Sampling is registered after the processor came up, so this also needs the processor to find
    // the service later than its own initialization.
    Locator::CreateService<Sampling>(container, sampling).BindTo<IEventsSamplingService>().AsSingleton();

    processor->SendEvent("level_start", {{"level_number", "4"}});
    // The typed call names one back end. level_finish has a token in the settings, so its absence
    // from the attribution SDK comes from the type and not from a missing token.
    processor->SendEvent(AnalyticsServiceType(FirebaseModule), "level_finish", {{"level_number", "4"}});
    ASSERT_TRUE(Settle());

    EXPECT_TRUE(FirebaseEvents({"level_start"}).empty());
    EXPECT_EQ(FirebaseEvents({"level_finish"}).size(), 1u);
    auto events = attribution.Events();
    // Exactly one event may arrive: level_start passes, and the level_finish meant for Firebase
    // does not.
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(events[0].token, "tok-start");
}

TEST_F(AnalyticsBackEndsTest, ARefusedConsentKeepsCollectionOffInBothBackEnds) {
    auto adjust = std::make_shared<NxAdjustSettings>();
    // The event has a token here, so an empty event list at the end is due to the refused consent
    // and not to an unknown name.
    adjust->eventTokenList = {{"level_finish", "tok-finish"}};
    // The services are driven directly and without the processor, because Start would grant the
    // consent.
    auto made =
        AnalyticsBackEnds::CreateSettings(std::make_shared<Modules::Firebase::NxFirebaseSettings>(), adjust);
    std::vector<InitializationStatus> reports;
    for (const auto& service : made->Services()) {
        // Attached before Initialize, as a back end may report before that call returns.
        service->OnServiceInitialized() +=
            [&](auto*, InitializationStatus status) { reports.push_back(status); };
        service->SetUserConsent(false);
        service->Initialize();
    }
    // A refusal does not keep a back end from reporting its start. Only the number of reports is
    // checked here, not their status.
    ASSERT_TRUE(Settle([&] { return reports.size() == 2; }));
    for (const auto& service : made->Services()) {
        service->SendEvent("level_finish", {{"level_number", "1"}});
        service->SendConversionEvent("ad_impression", {{"value", FloatValue(0.5f)}});
        service->SetUserProperty("skin", "Classic");
    }
    // The checks below expect nothing, so the worker must be finished first; a record still
    // waiting in its queue would let them pass wrongly.
    ASSERT_TRUE(Settle());

    EXPECT_FALSE(firebase.IsAnalyticsCollectionEnabled());
    EXPECT_TRUE(firebase.Events().empty());
    EXPECT_TRUE(firebase.UserProperties().empty());
    // The SDK must have been told false explicitly; a consent that was never set would not compare
    // equal.
    EXPECT_EQ(attribution.MeasurementConsent(), false);
    EXPECT_TRUE(attribution.Events().empty());
    EXPECT_TRUE(attribution.AdRevenues().empty());
    EXPECT_TRUE(log.Contains("[Firebase] Set user consent to False"));
    EXPECT_TRUE(log.Contains("[Adjust] Set user consent to False"));
}

TEST_F(AnalyticsBackEndsTest, ACachedConversionEventKeepsItsValueAsANumberOnTheWayToTheSdk) {
    Start();
    // What the analytics manager stores for a run in which the processor never came up, read back next run.
    CachedConversionEvent cached;
    cached.eventName = "ad_impression";
    cached.parameters = {{"ad_source", std::string("NetworkA")}, {"value", FloatValue(0.0123f)}};
    Orvo::OrderedJson stored = cached;
    // The record goes through text and not just through a JSON object, because it is in writing
    // and reading the text that a number could change its type.
    CachedConversionEvent read = Orvo::OrderedJson::parse(stored.dump()).get<CachedConversionEvent>();
    // A whole amount may come back from storage as a whole number.
    CachedConversionEvent whole;
    whole.eventName = "ad_impression";
    // The integer 2 takes a different branch of the value type than the float above and must still
    // arrive as a revenue of 2.0.
    whole.parameters = {{"value", int64_t{2}}};

    processor->SendConversionEvent(read.eventName, read.parameters);
    processor->SendConversionEvent(whole.eventName, whole.parameters);
    ASSERT_TRUE(Settle());

    auto revenues = attribution.AdRevenues();
    // Both amounts must give a record, and the order of sending is kept, so index 0 is the cached
    // event and index 1 the whole amount.
    ASSERT_EQ(revenues.size(), 2u);
    // 0.0123 has no exact binary form, so the amount is compared at float precision, while 2.0
    // below is exact.
    EXPECT_FLOAT_EQ(static_cast<float>(revenues[0].revenue), 0.0123f);
    EXPECT_EQ(revenues[0].network, "NetworkA");
    EXPECT_DOUBLE_EQ(revenues[1].revenue, 2.0);
    auto firebaseEvents = FirebaseEvents({"ad_impression"});
    ASSERT_EQ(firebaseEvents.size(), 2u);
    // Parameters keep their order, so index 1 is the value that follows ad_source. It must be held
    // as a double; text here would mean that the number was lost in storage.
    EXPECT_TRUE(std::holds_alternative<double>(firebaseEvents[0].parameters[1].second));
}
