/*
 * Checks how the analytics services enter the initialization queue, first as names in the
 * configuration JSON and then as live services. The first test follows each class name to its
 * type, its registry entry and its configured binding. The second fills a container with settings
 * that hold one working and one failing back end, applies a queue, and steps frames until
 * completion before it sends an event through the processor.
 */
#include "framework/analytics/AnalyticsQueueServices.h"

#include "framework/analytics/AnalyticsManager.h"
#include "framework/analytics/AnalyticsManagerSettings.h"
#include "framework/analytics/AnalyticsProcessor.h"
#include "framework/core/Initialization/InitializationQueue.h"
#include "framework/core/ServiceLocator/ServiceContainer.h"
#include "framework/core/ServiceLocator/ServiceFluentDescriptor.h"
#include "framework/core/ServiceLocator/ServiceProviderExtension.h"
#include "support/RecordingAnalyticsService.h"
#include "tests/framework/analytics/AnalyticsFixture.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

using namespace Modules::Analytics;
using namespace Modules::General;
namespace Locator = Modules::General::ServiceLocator;

namespace {

InitializationQueueConfiguration ShippedConfiguration() {
    // A file that cannot be opened yields empty text here, not an exception, so a wrong source
    // directory shows up only in the parse or in the checks that follow.
    std::ifstream in(std::string(TUMBLIX_SOURCE_DIR) + "/content/InitializationQueueConfiguration.json");
    std::ostringstream text;
    text << in.rdbuf();
    return InitializationQueueConfiguration::FromJsonText(text.str());
}

struct QueueServicesTest : Testing::AnalyticsFixture {};

} // namespace

TEST_F(QueueServicesTest, TheShippedConfigurationNamesTheAnalyticsClassesWithTheirOrderAndBinding) {
    AnalyticsQueueServices::Register();
    const InitializationQueueConfiguration configuration = ShippedConfiguration();
    struct Case {
        const char* serviceClass;
        int order;
        Reflection::Type bindTo;
    };
    const Case cases[] = {
        {"Modules.Analytics.AnalyticsManager", -999, Reflection::Type::Of<Abstraction::IAnalyticsManager>()},
        {"Modules.Analytics.AnalyticsProcessor", 1, Reflection::Type::Of<Abstraction::IAnalyticsProcessor>()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.serviceClass);
        // The type found by name is the key for both later lookups, the registry entry and the
        // configuration binding, so each step is asserted before the next one uses its result.
        const Reflection::Type type = InitQueueServiceRegistry::Resolve(c.serviceClass);
        ASSERT_TRUE(type);
        auto entry = InitQueueServiceRegistry::Find(type);
        ASSERT_NE(entry, nullptr);
        EXPECT_EQ(entry->attribute.Order(), c.order);
        EXPECT_EQ(entry->attribute.BindTo(), c.bindTo);
        const auto* binding = configuration.GetBinding(type);
        ASSERT_NE(binding, nullptr);
        // This tests one flag among those the binding may carry; other platforms may be set as
        // well.
        EXPECT_TRUE(HasFlag(binding->supportedPlarforms, SupportedPlarforms::Google));
    }
}

TEST_F(QueueServicesTest,
       TheManagerIsRegisteredAtOnceAndAProcessorWithOneFailedBackEndStillJoinsWithAWarning) {
    Locator::ServiceContainer container{nullptr};
    auto good = std::make_shared<TestSupport::FirstBackEnd>();
    auto bad = std::make_shared<TestSupport::SecondBackEnd>();
    // The status is set before the queue runs, because initialization is what reports it.
    bad->status = Abstraction::InitializationStatus::Failed;
    Locator::CreateService<AnalyticsManagerSettings>(
        container,
        std::make_shared<AnalyticsManagerSettings>(AnalyticsManagerSettings::ServiceList{good, bad}))
        .BindTo<Abstraction::IAnalyticsManagerSettings>()
        .AsSingleton();

    InitializationQueue queue(container);
    bool complete = false;
    std::vector<Abstraction::InitializationStatus> errors;
    queue.SetOnComplete([&] { complete = true; })
        .SetOnError([&](const Reflection::Object&, Abstraction::InitializationStatus status) {
            errors.push_back(status);
        })
        .AddService<AnalyticsProcessor>()
        .AddService<AnalyticsManager>()
        .Apply();
    // No frame has been stepped yet, so the manager has to be available as soon as Apply returns,
    // although it was added after the processor.
    EXPECT_NE(Locator::GetService<Abstraction::IAnalyticsManager>(container), nullptr);
    ASSERT_TRUE(StepUntil([&] { return complete; }));
    // The whole list is compared: the back end's Failed status must surface as exactly one
    // Warning, with no Failed entry beside it.
    EXPECT_EQ(errors,
              std::vector<Abstraction::InitializationStatus>{Abstraction::InitializationStatus::Warning});
    auto processor = Locator::GetService<Abstraction::IAnalyticsProcessor>(container);
    ASSERT_NE(processor, nullptr);
    // The event must reach the working back end even though its neighbour failed.
    processor->SendEvent("level_start", {});
    EXPECT_EQ(good->Records(), std::vector<std::string>{"event level_start{}"});
}
