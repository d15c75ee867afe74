#include "framework/platform/AdvertisingIdentifier/AdvertisingIdentifierService.h"

#include "framework/core/ServiceLocator/ServiceContainer.h"
#include "tests/framework/platform/PlatformFixture.h"

#include <gtest/gtest.h>

using namespace Modules::General;

namespace {

struct AdvertisingIdentifierServiceTest : Testing::PlatformFixture {};

TEST_F(AdvertisingIdentifierServiceTest, LooksUpOnceUnlessAskedToReset) {
    AdvertisingIdentifierService service(AndroidTarget::GooglePlay);
    std::vector<std::string> got;
    service.GetAdvertisingIdentifier([&](const std::string& id) { got.push_back(id); });
    service.GetAdvertisingIdentifier([&](const std::string& id) { got.push_back(id); });
    EXPECT_EQ(service.Lookups(), 1) << "the kept identifier answers at once";
    EXPECT_EQ(StaticCalls(AdvertisingIdentifierService::GetGooglePlayAdvertisingIdMethodName).size(), 1u);
    service.GetAdvertisingIdentifier([&](const std::string& id) { got.push_back(id); }, true);
    EXPECT_EQ(service.Lookups(), 2);
    ASSERT_EQ(got.size(), 3u);
    EXPECT_EQ(got[0], got[2]);
    EXPECT_FALSE(got[0].empty());
}

TEST_F(AdvertisingIdentifierServiceTest, StoresWithoutALookupGetTheZeroIdentifier) {
    for (AndroidTarget target : {AndroidTarget::Huawei, AndroidTarget::Samsung, AndroidTarget::None}) {
        AdvertisingIdentifierService service(target);
        std::string got;
        service.GetAdvertisingIdentifier([&](const std::string& id) { got = id; });
        EXPECT_EQ(got, AdvertisingIdentifierService::DefaultAdvertisingId) << static_cast<int>(target);
    }
}

TEST_F(AdvertisingIdentifierServiceTest, StartUpCompletesAndTheAwaitableAnswers) {
    AdvertisingIdentifierService service(AndroidTarget::GooglePlay);
    ServiceLocator::ServiceContainer container;
    bool completed = false;
    service.InitializeService(container, [&] { completed = true; }, {});
    EXPECT_TRUE(completed);
    EXPECT_EQ(service.GetAdvertisingIdentifierAsync(5, true).get(), service.AdvertisingIdentifier());
}

} // namespace
