#include "framework/analytics/AbTest/AbTestRegistration.h"

#include "engine/resources/Resources.h"
#include "framework/analytics/AbTest/AbTestService.h"
#include "framework/analytics/AbTest/SamplingService.h"
#include "framework/core/Abstraction/AbTestPopupData.h"
#include "framework/core/Abstraction/SamplingAbTestData.h"
#include "framework/core/Initialization/InitQueueServiceRegistry.h"
#include "framework/core/Singletons/OrvoSingleton.h"

#include <gtest/gtest.h>

#include <fstream>

using namespace Modules::AbTest;
using namespace Modules::General;

TEST(AbTestRegistration, TheShippedQueueNamesBothServicesWithTheirOrderAndBinding) {
    RegisterAbTestServices();
    std::ifstream in(std::string(TUMBLIX_SOURCE_DIR) + "/content/InitializationQueueConfiguration.json");
    std::string config((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    struct Case {
        const char* name;
        int order;
        Reflection::Type binding;
    };
    for (Case c :
         {Case{"Modules.AbTest.AbTestService", -202, Reflection::Type::Of<Abstraction::IAbTestService>()},
          Case{"Modules.AbTest.SamplingService", 3,
               Reflection::Type::Of<Abstraction::IEventsSamplingService>()}}) {
        SCOPED_TRACE(c.name);
        EXPECT_NE(config.find(std::string("\"") + c.name + "\""), std::string::npos);
        auto entry = InitQueueServiceRegistry::Find(InitQueueServiceRegistry::Resolve(c.name));
        ASSERT_NE(entry, nullptr);
        EXPECT_EQ(entry->attribute.Order(), c.order);
        EXPECT_EQ(entry->attribute.BindTo(), c.binding);
    }
}

TEST(AbTestRegistration, SettingsRegisterTheRequiredRecordsAndTakeTheServerFromContent) {
    RegisterAbTestServices();
    std::filesystem::path before = Orvo::Resources::contentRoot();
    Orvo::Resources::SetContentRoot(std::string(TUMBLIX_SOURCE_DIR) + "/content");
    SingletonRegistry::ResetAllForTests();
    AbTestServiceSettings settings;
    Orvo::Resources::SetContentRoot(before);
    SingletonRegistry::ResetAllForTests();
    ASSERT_EQ(settings.TestsData().Records().size(), 2u);
    EXPECT_EQ(settings.TestsData().Records()[0].type,
              Reflection::Type::Of<Abstraction::ModulesSamplingAbTestData>());
    EXPECT_EQ(settings.TestsData().Records()[1].type, Reflection::Type::Of<Abstraction::AbTestPopupData>());
    EXPECT_EQ(settings.Endpoint.rfind("https://", 0), 0u);
    EXPECT_EQ(settings.Endpoint.substr(settings.Endpoint.size() - 3), "/v2");

    // A record given again replaces the required one in place.
    auto mine = std::make_shared<Abstraction::ModulesSamplingAbTestData>();
    settings.AddTestData(mine);
    EXPECT_EQ(settings.TestsData().Records()[0].data, mine);
    EXPECT_EQ(FormatProjectName("tum blix/1"), "tum_blix_1");
    EXPECT_TRUE(IsValidProjectName("Tumblix-2_x"));
    EXPECT_FALSE(IsValidProjectName("a.b"));
}
