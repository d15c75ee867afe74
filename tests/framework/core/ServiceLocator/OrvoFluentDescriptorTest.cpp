/*
 * Tests services whose object comes from a resource path rather than a constructor, configured
 * through the chain that CreateOrvoService starts. A fixture swaps the resource hooks for counting
 * ones, so its tests can tell how many loads and clones the requests caused. The last test leaves
 * the hooks alone and reads the log that the default loader writes.
 */
#include "framework/core/ServiceLocator/OrvoFluentDescriptor.h"
#include "engine/base/LogCapture.h"
#include "framework/core/Exceptions.h"
#include "framework/core/ServiceLocator/ServiceContainer.h"
#include "framework/core/ServiceLocator/ServiceProviderExtension.h"

#include <gtest/gtest.h>

#include <optional>

using namespace Modules::General;
using namespace Modules::General::ServiceLocator;
using Modules::General::Reflection::Object;

namespace Fixture {

struct IAsset {
    virtual ~IAsset() = default;
};
struct Asset : IAsset {
    // The clone hook raises this on the copy after the original's value has been carried over: the
    // loaded asset has 0, a clone of it 1.
    int copies = 0;
};

} // namespace Fixture

using namespace Fixture;

namespace {

// Stands in for the engine's resources: counts loads and clones of one asset at "Settings/Asset".
class FakeResources : public ::testing::Test {
protected:
    // SetHooks hands back the hooks it replaces; TearDown puts them back, because the lambdas
    // capture this fixture and must not be called after it is gone.
    void SetUp() override {
        previous = OrvoResources::SetHooks({
            [this](const std::string& path, Type type) -> Object {
                // Any other path or type counts as a missing asset and is not included in loads.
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

// Keeping the reference decides how often the asset is loaded, instantiating whether each creation answers a
// clone of it or the loaded asset itself; by default every creation loads and clones.
TEST_F(FakeResources, EachCombinationOfKeepingAndInstantiatingLoadsAndClonesAsOftenAsItSays) {
    struct Case {
        const char* label;
        std::optional<bool> keep, instantiate; // nothing: the setter is not called
        bool sameInstance;
        int copies, loads, clones;
    };
    // Each row makes two requests. Kept and instantiated: the first loads the asset and clones it,
    // the second only clones it again, so loads is 1 and clones 2.
    const Case cases[] = {
        {"by default", std::nullopt, std::nullopt, false, 1, 2, 2},
        {"neither kept nor instantiated", false, false, false, 0, 2, 0},
        {"instantiated only", false, true, false, 1, 2, 2},
        {"kept only: the asset itself", true, false, true, 0, 1, 0},
        {"kept and instantiated: one load, a clone each", true, true, false, 1, 1, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        // The fixture's counters span all rows, so they restart here, and a new container keeps
        // the previous row's registration out of this one.
        loads = clones = 0;
        ServiceContainer fresh;
        auto descriptor = CreateOrvoService<Asset>(fresh);
        descriptor.SetPathToResource("Settings/Asset");
        if (c.keep)
            descriptor.SetKeepReferenceToResource(*c.keep);
        if (c.instantiate)
            descriptor.SetInstantiateOnDemand(*c.instantiate);
        descriptor.BindTo<IAsset>().AsTransient();
        auto first = GetService<IAsset>(fresh);
        auto second = GetService<IAsset>(fresh);
        ASSERT_NE(first, nullptr);
        ASSERT_NE(second, nullptr);
        EXPECT_EQ(first == second, c.sameInstance);
        EXPECT_EQ(std::static_pointer_cast<Asset>(first)->copies, c.copies);
        EXPECT_EQ(loads, c.loads);
        EXPECT_EQ(clones, c.clones);
    }
}

TEST_F(FakeResources, AGivenInstanceWinsWithOrWithoutTheFactory) {
    for (bool useInstance : {true, false}) {
        SCOPED_TRACE(useInstance ? "factory cleared" : "factory kept");
        ServiceContainer fresh;
        auto instance = std::make_shared<Asset>();
        auto descriptor = CreateOrvoService<Asset>(fresh);
        // A path is set as well, so there is an asset that could be loaded; loads staying at 0
        // shows that the instance was used instead.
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
    // Cloning is on by default, as the first test shows, and there is no asset to clone, so the
    // request throws instead of answering null.
    CreateOrvoService<Asset>(cloning).SetPathToResource("Missing").BindTo<Asset>().AsTransient();
    EXPECT_THROW(GetService<Asset>(cloning), ArgumentException);
}

// Uses no fixture, so the counting hooks are not installed. The capture is created before the
// request so that the loader's message falls into it.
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
