/*
 * Runs SamplingService against a fake A/B service and a recording analytics manager, and checks
 * which modules have their events blocked and when a join event goes out. A test fills the
 * sampling record through Module, makes one or more application starts through Start, and then
 * questions the returned service. What a start decides outlives the service object, since a later
 * start reads it back from storage, so the fixture forgets the A/B keys before and after each
 * test. The two fakes live as long as the process and are shared by the tests.
 */
#include "framework/analytics/AbTest/SamplingService.h"

#include "engine/prefs/Prefs.h"
#include "framework/analytics/AbTest/AbTestStorage.h"
#include "framework/core/ServiceLocator/ServiceContainer.h"
#include "framework/core/ServiceLocator/Services.h"
#include "tests/framework/analytics/AbTest/AbTestFakes.h"

#include <gtest/gtest.h>

using namespace Modules::AbTest;
using namespace Modules::General::Abstraction;
using Modules::General::Services;

namespace {

// An A/B service that is ready and holds one sampling record.
struct ReadyAbTests : IAbTestService {
    std::shared_ptr<ModulesSamplingAbTestData> sampling = std::make_shared<ModulesSamplingAbTestData>();
    std::string group = "hardcoded";
    std::shared_ptr<IAbTestData> GetTestData(Modules::General::Reflection::Type) override { return sampling; }
    bool IsReady() const override { return true; }
    std::optional<std::string> CurrentGroupName() const override { return group; }
};

// The process-wide getters keep the first object they find, so the fakes are registered once and reset.
struct Registered {
    std::shared_ptr<AbTestTesting::RecordingAnalytics> analytics =
        std::make_shared<AbTestTesting::RecordingAnalytics>();
    std::shared_ptr<ReadyAbTests> abTests = std::make_shared<ReadyAbTests>();
    Registered() {
        Services::CreateServiceSingleton<IAnalyticsManager>(
            std::static_pointer_cast<IAnalyticsManager>(analytics));
        Services::CreateServiceSingleton<IAbTestService>(std::static_pointer_cast<IAbTestService>(abTests));
    }
    // The local static runs the constructor at the first call only, so the singletons are
    // registered once however many fixtures are built.
    static Registered& Get() {
        static Registered once;
        return once;
    }
};

struct SamplingServiceTest : ::testing::Test {
    Registered& fakes = Registered::Get();
    Modules::General::ServiceLocator::ServiceContainer container{nullptr};

    SamplingServiceTest() {
        AbTestTesting::ForgetAbKeys();
        fakes.analytics->events.clear();
        // A new record also puts IsSamplingMigrationAllowed back to its default, which one test
        // turns on.
        fakes.abTests->sampling = std::make_shared<ModulesSamplingAbTestData>();
        fakes.abTests->sampling->SamplingTestDataPerModule.clear();
    }
    ~SamplingServiceTest() override { AbTestTesting::ForgetAbKeys(); }

    // The same name replaces the earlier entry and a new name is added beside it, so a test can
    // extend the list between two starts.
    void Module(const std::string& name, int dropPercent, std::vector<std::string> events = {"e"}) {
        SamplingAbTestData data;
        data.SamplingDropPercent = dropPercent;
        data.SamplingDropEvents = std::move(events);
        fakes.abTests->sampling->SamplingTestDataPerModule[name] = data;
    }
    // One application start with draws taken from `draws` in order.
    std::shared_ptr<SamplingService> Start(std::vector<int> draws) {
        auto service = std::make_shared<SamplingService>();
        // The index lives in the mutable lambda and moves on with each draw. at() throws when more
        // draws are asked for than were given, so an empty list also checks that nothing is drawn.
        service->drawPercent = [draws, i = size_t(0)]() mutable { return draws.at(i++); };
        bool completed = false;
        // Completion is checked right after this call, so the service has to report it before
        // InitializeService returns.
        service->InitializeService(container, [&] { completed = true; }, {});
        EXPECT_TRUE(completed);
        return service;
    }
    int Joins() {
        int n = 0;
        for (const auto& e : fakes.analytics->events)
            n += e.first == "analytics_join";
        return n;
    }
};

} // namespace

TEST_F(SamplingServiceTest, TheDrawAgainstTheDropShareDecidesBlockingOnceAndJoinsOnlyTheSenders) {
    struct Case {
        int dropPercent;
        int draw;
        bool blocking;
    };
    // A draw below the share blocks: with 95, a draw of 94 blocks and 95 does not. With 0 even the
    // lowest draw sends, and with 100 a draw of 99 still blocks.
    for (Case c : {Case{95, 0, true}, Case{95, 94, true}, Case{95, 95, false}, Case{0, 0, false},
                   Case{100, 99, true}}) {
        SCOPED_TRACE(testing::Message() << c.dropPercent << "% drawn " << c.draw);
        AbTestTesting::ForgetAbKeys();
        fakes.analytics->events.clear();
        fakes.abTests->sampling->SamplingTestDataPerModule.clear();
        Module("M", c.dropPercent, {"level_start"});
        auto first = Start({c.draw});
        EXPECT_EQ(first->IsBlockingEventsEnabledForModule("M"), c.blocking);
        // The list comes back whether or not the module is blocked, so blocking has to be asked
        // for separately.
        EXPECT_EQ(first->FindBlockedEventsListForModule("M"), (std::vector<std::string>{"level_start"}));
        EXPECT_EQ(Joins(), c.blocking ? 0 : 1);
        if (!c.blocking) {
            EXPECT_EQ(fakes.analytics->events[0].second,
                      (std::map<std::string, std::string>{{"module_name", "M"}}));
        }

        auto second = Start({}); // no draw is taken at a later start
        EXPECT_EQ(second->IsBlockingEventsEnabledForModule("M"), c.blocking);
        // The events are not cleared between the two starts, so a count of 1 means that the second
        // start sent no further join.
        EXPECT_EQ(Joins(), c.blocking ? 0 : 1);
    }
}

TEST_F(SamplingServiceTest, ModulesAddedLaterAreDrawnAndUnknownOnesAreNeverBlocked) {
    Module("A", 50);
    Start({10});
    Module("B", 50);
    // A keeps its stored result of 10 against 50, so the one draw here is for B: 80 is not below
    // 50.
    auto later = Start({80});
    EXPECT_TRUE(later->IsBlockingEventsEnabledForModule("A"));
    EXPECT_FALSE(later->IsBlockingEventsEnabledForModule("B"));
    EXPECT_FALSE(later->IsBlockingEventsEnabledForModule("Gone"));
    EXPECT_TRUE(later->FindBlockedEventsListForModule("Gone").empty());
}

TEST_F(SamplingServiceTest, AStoredOffIsDrawnAgainOnceWhenMigrationIsAllowed) {
    Module("A", 50);
    Module("B", 50);
    Start({90, 90}); // both off
    fakes.abTests->sampling->IsSamplingMigrationAllowed = true;
    auto migrated = Start({10});
    EXPECT_TRUE(migrated->IsBlockingEventsEnabledForModule("A"));
    EXPECT_FALSE(migrated->IsBlockingEventsEnabledForModule("B")); // the migration flag is one for all
    // The flag is still true here but no draw is available, so the earlier start must have
    // recorded that the migration was done.
    auto after = Start({});
    EXPECT_TRUE(after->IsBlockingEventsEnabledForModule("A"));
}

TEST_F(SamplingServiceTest, AnUnreadableStorageIsKeptAsideAndDrawnAgain) {
    AbTestStorage::Write(SamplingService::StorageKey, "[broken");
    Module("A", 50);
    auto service = Start({10});
    EXPECT_TRUE(service->IsBlockingEventsEnabledForModule("A"));
    EXPECT_EQ(AbTestStorage::Read(std::string(SamplingService::StorageKey) + AbTestStorage::UnreadableSuffix),
              "[broken");
}
