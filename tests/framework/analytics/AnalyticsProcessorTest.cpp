/*
 * Runs AnalyticsProcessor against recording back ends, from its start to the routing of records.
 * The settings, with the list of back ends, go into a service container; InitializeService finds
 * them there, starts the back ends and reports through a completion or an error callback. The
 * answer can come after the call has returned, so tests step frames until it is there. Back ends
 * that came up then receive records, unless a sampling service in the same container blocks them.
 */
#include "framework/analytics/AnalyticsProcessor.h"

#include "framework/analytics/AnalyticsManager.h"
#include "framework/analytics/AnalyticsManagerSettings.h"
#include "framework/analytics/CommonGameAnalyticsTracker.h"
#include "framework/core/ServiceLocator/ServiceContainer.h"
#include "framework/core/ServiceLocator/ServiceFluentDescriptor.h"
#include "framework/core/ServiceLocator/ServiceProviderExtension.h"
#include "framework/core/Storage/CustomPrefstore.h"
#include "framework/platform/Storage/PersistentStorage.h"
#include "support/RecordingAnalyticsService.h"
#include "tests/framework/analytics/AnalyticsFixture.h"

#include <gtest/gtest.h>

#include <map>
#include <optional>
#include <regex>

using namespace Modules::Analytics;
using Modules::General::Abstraction::IAnalyticsManagerSettings;
using Modules::General::Abstraction::IEventsSamplingService;
using Modules::General::Abstraction::InitializationStatus;
using Modules::Vrex::Storage::PersistentStorage;
using TestSupport::FirstBackEnd;
using TestSupport::RecordingAnalyticsService;
using TestSupport::SecondBackEnd;
using TestSupport::ThirdBackEnd;
namespace Locator = Modules::General::ServiceLocator;

namespace {

using Lines = std::vector<std::string>;

// A module is named by the full type name of a back end. A name present with an empty list means
// blocking is on but blocks nothing, which differs from a name that is absent.
struct BlockingSampling : IEventsSamplingService {
    std::map<std::string, std::vector<std::string>> blocked; // module -> events
    bool IsBlockingEventsEnabledForModule(const std::string& module) override {
        return blocked.contains(module);
    }
    std::vector<std::string> FindBlockedEventsListForModule(const std::string& module) override {
        auto found = blocked.find(module);
        return found == blocked.end() ? std::vector<std::string>{} : found->second;
    }
};

// Holds one processor, its container and two back ends. Settings must be called before Start,
// because a start without registered settings fails.
struct ProcessorTest : Testing::AnalyticsFixture {
    Locator::ServiceContainer container{nullptr};
    std::shared_ptr<AnalyticsProcessor> processor = std::make_shared<AnalyticsProcessor>();
    // The test keeps its own reference to each back end, so it can read the records after handing
    // the same objects to the settings.
    std::shared_ptr<FirstBackEnd> first = std::make_shared<FirstBackEnd>();
    std::shared_ptr<SecondBackEnd> second = std::make_shared<SecondBackEnd>();
    std::optional<std::string> answer; // "complete" or the error status

    // Bound to the interface as well as the concrete class, so a lookup by
    // IAnalyticsManagerSettings finds it.
    void Settings(AnalyticsManagerSettings::ServiceList services) {
        Locator::CreateService<AnalyticsManagerSettings>(
            container, std::make_shared<AnalyticsManagerSettings>(std::move(services)))
            .BindTo<IAnalyticsManagerSettings>()
            .AsSingleton();
    }
    // Both callbacks write to `answer`, so a test sees a single outcome: "complete", or the status
    // as text.
    void Start() {
        processor->InitializeService(
            container, [this] { answer = "complete"; },
            [this](auto&, InitializationStatus status) { answer = ToString(status); });
    }
    bool Answered() {
        return StepUntil([this] { return answer.has_value(); });
    }
    // A failed ASSERT leaves this helper but not the test that called it, so the test's later
    // checks still run.
    void StartWithBoth() {
        Settings({first, second});
        Start();
        ASSERT_TRUE(Answered());
        ASSERT_EQ(answer, "complete");
    }
};

} // namespace

// Partial failure is reported as a warning and total failure as failed. A skipped back end is no
// failure, so the start still completes, but it is not available for records either.
TEST_F(ProcessorTest, TheStartAnswerFollowsHowManyBackEndsCameUp) {
    using S = InitializationStatus;
    struct Case {
        std::vector<S> statuses;
        bool async;
        const char* answer;
        size_t available;
    };
    // For example, Success with Failed gives "Warning" and one back end to use, while a lone
    // Skipped gives "complete" and none. An empty list also completes, since nothing failed.
    const Case cases[] = {
        {{S::Success, S::Success}, false, "complete", 2},
        {{S::Success, S::Failed}, false, "Warning", 1}, // some serve: the queue goes on
        {{S::Failed, S::Success}, true, "Warning", 1},
        {{S::Failed, S::Failed}, false, "Failed", 0},
        {{S::Skipped, S::Success}, false, "complete", 1},
        {{S::Skipped}, false, "complete", 0},
        {{}, false, "complete", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::PrintToString(c.statuses.size()) + " " + c.answer);
        // Each case has its own container and processor, so settings and back ends of the case
        // before cannot show up in this one.
        Locator::ServiceContainer own{nullptr};
        auto startee = std::make_shared<AnalyticsProcessor>();
        AnalyticsManagerSettings::ServiceList services;
        std::vector<std::shared_ptr<RecordingAnalyticsService>> made;
        for (size_t i = 0; i < c.statuses.size(); ++i) {
            std::shared_ptr<RecordingAnalyticsService> service;
            // The two back ends need different classes, because HasService looks them up by type
            // and could not tell two of one class apart.
            if (i == 0)
                service = std::make_shared<FirstBackEnd>();
            else
                service = std::make_shared<SecondBackEnd>();
            service->status = c.statuses[i];
            service->async = c.async;
            services.push_back(service);
        }
        Locator::CreateService<AnalyticsManagerSettings>(own,
                                                         std::make_shared<AnalyticsManagerSettings>(services))
            .BindTo<IAnalyticsManagerSettings>()
            .AsSingleton();
        std::optional<std::string> said;
        startee->InitializeService(
            own, [&] { said = "complete"; },
            [&](auto&, InitializationStatus status) { said = ToString(status); });
        // The callbacks refer to locals of this loop pass, so the answer has to arrive before the
        // pass ends.
        ASSERT_TRUE(StepUntil([&] { return said.has_value(); }));
        EXPECT_EQ(said, c.answer);
        size_t available = 0;
        // Taking the address is fine: typeid refers to an object that lives until the program
        // ends.
        for (auto* type : {&typeid(FirstBackEnd), &typeid(SecondBackEnd)})
            available += startee->HasService(AnalyticsServiceType::OfTypeInfo(*type)) ? 1 : 0;
        EXPECT_EQ(available, c.available);
    }
}

// The answer is read straight after Start, without stepping a frame, so the failure must be
// reported inside the call itself.
TEST_F(ProcessorTest, WithoutSettingsTheQueueHearsFailedAtOnceAndNothingStarts) {
    Start();
    EXPECT_EQ(answer, "Failed");
    EXPECT_EQ(first->initializeCalls, 0);
}

// The uid and date belong together as one pair, made at the first start and passed to both back
// ends. Later reads must return the stored pair, or the same install would appear under a new uid.
TEST_F(ProcessorTest, InstallDataIsMadeOnceKeptInThePersistentStorageAndHandedOutBeforeTheStart) {
    StartWithBoth();
    const std::string uid = PersistentStorage::Get(AnalyticsProcessor::InstallUidKey);
    const std::string date = PersistentStorage::Get(AnalyticsProcessor::InstallDateKey);
    // regex_match has to cover the whole string, so the uid must be exactly 36 characters of
    // lowercase hex digits and dashes.
    EXPECT_TRUE(
        std::regex_match(uid, std::regex("[0-9a-f]{8}-[0-9a-f]{4}-[0-9a-f]{4}-[0-9a-f]{4}-[0-9a-f]{12}")));
    EXPECT_TRUE(std::regex_match(date, std::regex(R"(\d\d/\d\d/\d{4} \d\d:\d\d:\d\d)"))) << date;
    EXPECT_TRUE(log.Contains("Install Data: uid " + uid + ", date " + date));
    // The casts to the common base are needed because the two pointers have different types and
    // the list must have one.
    for (RecordingAnalyticsService* service : {static_cast<RecordingAnalyticsService*>(first.get()),
                                               static_cast<RecordingAnalyticsService*>(second.get())}) {
        EXPECT_EQ(service->installData.uid, uid);
        EXPECT_EQ(service->installData.date, date);
        EXPECT_FALSE(service->deviceId.empty());
        EXPECT_EQ(service->consent, true); // no privacy manager in this container's process
    }

    // A later run reads the same pair; a pair with a half missing is replaced whole.
    EXPECT_EQ(AnalyticsProcessor::GetInstallData().uid, uid);
    // Leaves the uid without its date. The uid still in storage must not be reused, so the next
    // read makes both halves new and stores them.
    PersistentStorage::Remove(AnalyticsProcessor::InstallDateKey);
    const auto renewed = AnalyticsProcessor::GetInstallData();
    EXPECT_NE(renewed.uid, uid);
    EXPECT_EQ(PersistentStorage::Get(AnalyticsProcessor::InstallUidKey), renewed.uid);
    EXPECT_EQ(PersistentStorage::Get(AnalyticsProcessor::InstallDateKey), renewed.date);
}

// An untyped record goes to both back ends, a typed one just to the back end named. Each list
// therefore holds the two shared records followed by its own typed one.
TEST_F(ProcessorTest, RecordsGoToEveryAvailableBackEndOrToTheOneAskedFor) {
    StartWithBoth();
    processor->SendEvent("level_start", {{"level_number", "1"}});
    processor->SetUserProperty("country", "NL");
    processor->SendImpressionEvent(AnalyticsServiceType::Of<SecondBackEnd>(), "imp", "{}", "unit", 0.5f, "s");
    processor->SendConversionEvent(AnalyticsServiceType::Of<FirstBackEnd>(), "ad_impression", {});
    EXPECT_EQ(first->Records(), (Lines{"event level_start{level_number=1}", "property country=NL",
                                       "conversion ad_impression"}));
    EXPECT_EQ(second->Records(), (Lines{"event level_start{level_number=1}", "property country=NL",
                                        "impression imp {} unit 0.500000 s"}));
    EXPECT_EQ(processor->GetService<FirstBackEnd>(), first);
    EXPECT_TRUE(processor->HasService<SecondBackEnd>());
}

// Here the record is dropped with a log line, one wording per kind of record. Keeping typed events
// for later is the manager's work, not the processor's.
TEST_F(ProcessorTest, ATypedRecordForABackEndThatIsNotThereIsLoggedAndDropped) {
    StartWithBoth();
    const auto third = AnalyticsServiceType::Of<ThirdBackEnd>();
    processor->SendEvent(third, "e", {});
    processor->SendConversionEvent(third, "c", {});
    processor->SendImpressionEvent(third, "i", "{}", "u", 0.1f, "s");
    processor->SetUserProperty(third, "p", "v");
    // The full name joins namespace and class with a dot, not with the C++ double colon.
    const std::string name = "TestSupport.ThirdBackEnd";
    for (const std::string& text :
         {"Can't send event to service with type " + name + ". Service is not available",
          "Can't send conversion event to service with type " + name + ". Service is not available",
          "Can't send impression event to service with type " + name + ". Service is not available",
          "Can't set property in service with type " + name + ". Service is not available"})
        EXPECT_TRUE(log.Contains(text)) << text;
    EXPECT_EQ(processor->GetService<ThirdBackEnd>(), nullptr);
    EXPECT_TRUE(log.Contains("Service with type " + name + " is empty"));
    EXPECT_TRUE(first->Records().empty());
    EXPECT_TRUE(second->Records().empty());
}

// The sampling service is registered after the start and takes effect on the next record, so the
// processor cannot settle at start time whether there is one.
TEST_F(ProcessorTest, TheSamplingServiceDropsBlockedEventsPerBackEndOnceItIsRegistered) {
    StartWithBoth();
    // Before the sampling service is registered, nothing is tested.
    processor->SendEvent("level_start", {});
    auto sampling = std::make_shared<BlockingSampling>();
    sampling->blocked["TestSupport.FirstBackEnd"] = {"level_start", "country"};
    sampling->blocked["TestSupport.SecondBackEnd"] = {}; // blocking on, nothing listed
    Locator::CreateService<BlockingSampling>(container, sampling)
        .BindTo<IEventsSamplingService>()
        .AsSingleton();

    processor->SendEvent("level_start", {});
    processor->SendEvent("level_finish", {});
    processor->SetUserProperty("country", "NL"); // the property name stands for the event name
    // Naming the back end does not get around the block: this event is dropped as well.
    processor->SendEvent(AnalyticsServiceType::Of<FirstBackEnd>(), "level_start", {});
    // The single level_start is the one sent before sampling was registered. The two later ones
    // and the country property were blocked here, while the second back end got all that was meant
    // for it.
    EXPECT_EQ(first->Records(), (Lines{"event level_start{}", "event level_finish{}"}));
    EXPECT_EQ(second->Records(), (Lines{"event level_start{}", "event level_start{}", "event level_finish{}",
                                        "property country=NL"}));
    EXPECT_FALSE(log.Contains("Can't send event")); // dropped by sampling, not missing
}

// The timer is reached through the class rather than an object, so it is checked for null first;
// otherwise one left from elsewhere could pass for the one this start creates.
TEST_F(ProcessorTest, TheEndOfTheStartStartsTheCommonTrackers) {
    EXPECT_EQ(CommonGameAnalyticsTracker::Timer(), nullptr);
    StartWithBoth();
    ASSERT_NE(CommonGameAnalyticsTracker::Timer(), nullptr);
    EXPECT_FALSE(CommonEvents::SessionId().empty());
    EXPECT_TRUE(Modules::General::CustomPrefstore::HasKey(CommonGameAnalyticsTracker::FirstLaunchKey));
}
