#include "framework/core/ServiceLocator/OrvoFluentDescriptor.h"
#include "engine/base/LogCapture.h"
#include "framework/core/Exceptions.h"
#include "framework/core/ServiceLocator/ServiceContainer.h"
#include "framework/core/ServiceLocator/ServiceProviderExtension.h"

#include <gtest/gtest.h>

using namespace Modules::General;
using namespace Modules::General::ServiceLocator;
using Modules::General::Reflection::Object;

namespace Fixture {

struct IAsset {
    virtual ~IAsset() = default;
};
struct Asset : IAsset {
    int copies = 0;
};

} // namespace Fixture

using namespace Fixture;

namespace {

// Stands in for the engine's resources: counts loads and clones of one asset at "Settings/Asset".
class FakeResources : public ::testing::Test {
protected:
    void SetUp() override {
        previous = OrvoResources::SetHooks({
            [this](const std::string& path, Type type) -> Object {
                if (path != "Settings/Asset" || type != Type::Of<Asset>())
                    return nullptr;
                ++loads;
                return Object::Of(std::make_shared<Asset>());
            },
            [this](const Object& original) {
                ++clones;
                auto copy = std::make_shared<Asset>(*original.As<Asset>());
                ++copy->copies;
                return Object::Of(copy);
            },
            nullptr,
        });
    }
    void TearDown() override { OrvoResources::SetHooks(previous); }

    OrvoResourceHooks previous;
    int loads = 0;
    int clones = 0;
    ServiceContainer container;
};

} // namespace

TEST_F(FakeResources, ByDefaultEachCreationLoadsAndClonesTheAsset) {
    CreateOrvoService<Asset>(container).SetPathToResource("Settings/Asset").BindTo<IAsset>().AsTransient();
    auto first = GetService<IAsset>(container);
    auto second = GetService<IAsset>(container);
    EXPECT_NE(first, second);
    EXPECT_EQ(std::static_pointer_cast<Asset>(first)->copies, 1);
    EXPECT_EQ(loads, 2);
    EXPECT_EQ(clones, 2);
}

TEST_F(FakeResources, KeepingTheReferenceLoadsOnceAndNotInstantiatingAnswersTheAssetItself) {
    CreateOrvoService<Asset>(container)
        .SetPathToResource("Settings/Asset")
        .SetKeepReferenceToResource(true)
        .SetInstantiateOnDemand(false)
        .BindTo<IAsset>()
        .AsTransient();
    auto first = GetService<IAsset>(container);
    EXPECT_EQ(GetService<IAsset>(container), first);
    EXPECT_EQ(std::static_pointer_cast<Asset>(first)->copies, 0);
    EXPECT_EQ(loads, 1);
    EXPECT_EQ(clones, 0);
}

TEST_F(FakeResources, AGivenInstanceWinsWithOrWithoutTheFactory) {
    for (bool useInstance : {true, false}) {
        SCOPED_TRACE(useInstance ? "factory cleared" : "factory kept");
        ServiceContainer fresh;
        auto instance = std::make_shared<Asset>();
        auto descriptor = CreateOrvoService<Asset>(fresh);
        descriptor.SetPathToResource("Settings/Asset").SetImplementationInstance(instance).BindTo<IAsset>();
        if (useInstance)
            descriptor.SetUseInstance();
        descriptor.AsTransient();
        EXPECT_EQ(GetService<IAsset>(fresh), instance);
        EXPECT_EQ(GetService<IAsset>(fresh), instance);
    }
    EXPECT_EQ(loads, 0);
}

TEST_F(FakeResources, AMissingAssetIsNullUnlessACloneIsAskedForWhichFails) {
    CreateOrvoService<Asset>(container)
        .SetPathToResource("Missing")
        .SetInstantiateOnDemand(false)
        .BindTo<Asset>()
        .AsTransient();
    EXPECT_EQ(GetService<Asset>(container), nullptr);
    ServiceContainer cloning;
    CreateOrvoService<Asset>(cloning).SetPathToResource("Missing").BindTo<Asset>().AsTransient();
    EXPECT_THROW(GetService<Asset>(cloning), ArgumentException);
}

TEST(OrvoResources, TheDefaultLoaderReportsTheMissingAsset) {
    Orvo::LogCapture log;
    ServiceContainer container;
    CreateOrvoService<Asset>(container)
        .SetPathToResource("Nowhere/Asset")
        .SetInstantiateOnDemand(false)
        .BindTo<Asset>()
        .AsSingleton();
    EXPECT_EQ(GetService<Asset>(container), nullptr);
    EXPECT_TRUE(log.Contains("'Nowhere/Asset'"));
    EXPECT_TRUE(log.Contains("not found"));
}
