#include "framework/analytics/AbTest/AbTestRegistration.h"

#include "engine/resources/Resources.h"
#include "framework/analytics/AbTest/AbTestService.h"
#include "framework/analytics/AbTest/SamplingService.h"
#include "framework/core/Abstraction/AbTestPopupData.h"
#include "framework/core/Abstraction/SamplingAbTestData.h"
#include "framework/core/Initialization/InitQueueServiceRegistry.h"
#include "framework/core/Singletons/OrvoSingleton.h"
#include "tests/support/ProcessReset.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include <unistd.h>

using namespace Modules::AbTest;
using namespace Modules::General;

namespace {

struct First : Modules::General::Abstraction::IAbTestData {
    std::vector<int> ids{1, 2};
    int a = 1;
    ORVO_JSON_FIELDS(First, ids, a)
};
struct Second : Modules::General::Abstraction::IAbTestData {
    std::vector<int> ids{2, 3};
    int b = 2;
    ORVO_JSON_FIELDS(Second, ids, b)
};

} // namespace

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
    Orvo::Testing::ResetProcessState();
    AbTestServiceSettings settings;
    Orvo::Resources::SetContentRoot(before);
    Orvo::Testing::ResetProcessState();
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
    EXPECT_EQ(AbTestServiceUtils::FormatProjectName("tum blix/1"), "tum_blix_1");
    EXPECT_TRUE(AbTestServiceUtils::IsValidProjectName("Tumblix-2_x"));
    EXPECT_FALSE(AbTestServiceUtils::IsValidProjectName("a.b"));
}

TEST(AbTestRegistration, DumpingRecordsAppendsOneMergedObjectPerCall) {
    TestsDataMap records;
    records.Set(AbTestRecord::Of(std::make_shared<First>()));
    records.Set(AbTestRecord::Of(std::make_shared<Second>()));
    std::filesystem::path path =
        std::filesystem::temp_directory_path() / ("tumblix_abdump_" + std::to_string(::getpid()) + ".json");
    std::filesystem::remove(path);
    AbTestServiceUtils::DumpTestsData(path.string(), records);
    AbTestServiceUtils::DumpTestsData(path.string(), records);
    std::ifstream in(path);
    std::string line;
    int lines = 0;
    while (std::getline(in, line)) {
        EXPECT_EQ(line, R"({"ids":[1,2,3],"a":1,"b":2})");
        ++lines;
    }
    EXPECT_EQ(lines, 2);
    std::filesystem::remove(path);
}
