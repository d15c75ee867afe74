/*
 * Checks that the shipped queue configuration and the code's registration agree, then runs the
 * shipped entries against the loopback server. The first test compares names, order and bound
 * interface for each service. The second cuts the configuration down to four services, feeds it to
 * a real queue and checks the results through the container. Registration must come before both,
 * because the configuration refers to services by name.
 */
#include "framework/analytics/Platform/PlatformServicesRegistration.h"

#include "framework/analytics/Platform/CheckServerTimeService.h"
#include "framework/analytics/Platform/GeoService.h"
#include "framework/analytics/Platform/InAppUpdateChecker.h"
#include "framework/core/Initialization/InitQueueServiceRegistry.h"
#include "framework/core/Initialization/InitializationQueue.h"
#include "framework/core/ServiceLocator/ServiceContainer.h"
#include "framework/core/ServiceLocator/ServiceProviderExtension.h"
#include "framework/core/Statistics/StatisticsManager.h"
#include "tests/framework/analytics/Platform/PlatformServicesFixture.h"

#include <gtest/gtest.h>

#include <fstream>
#include <optional>

namespace Modules::General {
namespace {

namespace Replies = TestSupport::PlatformServicesReplies;

// Reads the file from the source tree. A file that cannot be opened gives an empty string, which
// shows up in the first test as a name not found.
std::string ShippedQueue() {
    std::ifstream in(std::string(TUMBLIX_SOURCE_DIR) + "/content/InitializationQueueConfiguration.json");
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

TEST(PlatformServicesRegistration, TheShippedQueueNamesTheThreeServicesWithTheirOrderAndBinding) {
    RegisterPlatformQueueServices();
    const std::string config = ShippedQueue();
    struct Case {
        const char* name;
        int order;
        Reflection::Type binding;
    };
    for (Case c :
         {Case{"Modules.General.CheckServerTimeService", -10000, Reflection::Type::Of<IServerTimeChecker>()},
          Case{"Modules.General.GeoService", -5, Reflection::Type::Of<IGeoService>()},
          Case{"Modules.General.InAppUpdateChecker", 3, Reflection::Type::Of<IInAppUpdateChecker>()}}) {
        SCOPED_TRACE(c.name);
        // The surrounding quotes demand the complete name, so a longer name containing this one
        // does not match.
        EXPECT_NE(config.find(std::string("\"") + c.name + "\""), std::string::npos);
        auto entry = InitQueueServiceRegistry::Find(InitQueueServiceRegistry::Resolve(c.name));
        // Asserted because the next lines dereference the entry; a missing one ends the test at
        // that service.
        ASSERT_NE(entry, nullptr);
        EXPECT_EQ(entry->attribute.Order(), c.order);
        EXPECT_EQ(entry->attribute.BindTo(), c.binding);
    }
}

struct PlatformQueueTest : Testing::PlatformServicesFixture {};

TEST_F(PlatformQueueTest, TheQueueRunsServerTimeGeoAndTheUpdateCheckAgainstTheServer) {
    RegisterPlatformQueueServices();
    InitQueueServiceRegistry::RegisterFrameworkServices();
    server.Script(Replies::TimePath, {Replies::Time("2026-12-30T12:00:00.000Z")});
    server.Script(Replies::GeoPath, {Replies::Place("DE")});
    // An error page gives the update check no version to offer, so no popup appears that would
    // hold the queue waiting for an answer.
    server.Script("/store/apps/details", {Replies::Status(404)});

    // The shipped entries of these four services, as the queue reads them.
    auto shipped = Orvo::Json::parse(ShippedQueue());
    Orvo::Json kept = Orvo::Json::array();
    // Copies the matching entries unchanged and in their shipped order.
    for (const auto& binding : shipped["serviceBindings"]) {
        const auto name = binding["serviceClass"].get<std::string>();
        if (name == "Modules.General.CheckServerTimeService" || name == "Modules.General.StatisticsManager" ||
            name == "Modules.General.GeoService" || name == "Modules.General.InAppUpdateChecker")
            kept.push_back(binding);
    }
    // Guards against a renamed or removed entry, which the filter would otherwise drop silently.
    ASSERT_EQ(kept.size(), 4u);
    // Only the bindings are replaced; the other settings of the shipped file stay as they are.
    shipped["serviceBindings"] = kept;

    ServiceLocator::ServiceContainer container;
    InitializationQueue queue(container);
    bool completed = false;
    std::vector<std::string> errors;
    // Both callbacks are set before Apply, so nothing reported during it is missed.
    queue.SetOnComplete([&] { completed = true; });
    queue.SetOnError([&](const auto&, Abstraction::InitializationStatus status) {
        errors.push_back(Abstraction::ToString(status));
    });
    // The reduced configuration goes back to text so that it passes through the same parser as a
    // configuration file.
    queue.Apply(InitializationQueueConfiguration::FromJsonText(shipped.dump()));
    ASSERT_TRUE(Pump([&] { return completed; })) << "the queue never completed";
    EXPECT_TRUE(errors.empty());

    auto statistics = ServiceLocator::GetRequiredService<Abstraction::IStatisticsManager>(container);
    EXPECT_EQ(statistics->CountryCode(), "DE");
    // The time service completes without waiting for its answer, so the queue can be done before
    // the time is stored. MinValue marks that nothing is stored yet.
    ASSERT_TRUE(
        Pump([&] { return CheckServerTimeService::LastRealUtcTime() != Orvo::DateTime::MinValue(); }));
    EXPECT_EQ(CheckServerTimeService::LastRealUtcTime(), Orvo::DateTime(2026, 12, 30, 12, 0, 0));
    // Looks the services up by interface, which works only if the queue applied the registered
    // bindings.
    EXPECT_NE(ServiceLocator::GetService<IServerTimeChecker>(container), nullptr);
    EXPECT_NE(ServiceLocator::GetService<IInAppUpdateChecker>(container), nullptr);
    // One page request shows that the update check really ran and did not finish early as it does
    // offline.
    EXPECT_EQ(server.Count("/store/apps/details"), 1);
}

} // namespace
} // namespace Modules::General
