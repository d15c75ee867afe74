#include "engine/EngineRegistration.h"
#include "engine/resources/Resources.h"
#include "engine/scene/Template.h"
#include "game/level/LevelTypes.h"
#include "game/level/Levels/LevelObjectsContainer.h"
#include "game/level/Objects/CannonBase.h"
#include "game/level/Objects/Gem.h"
#include "game/level/Objects/Marker.h"
#include "game/level/Objects/Target.h"
#include "game/runtime/RuntimeTypes.h"
#include "tests/game/level/PhysicalSystem/PhysicalSystemFixture.h"

namespace Tumblix::Testing {
namespace {

// The shipped catalogue: every item builds, from one pool per template, as the kind its index promises.
struct LevelObjectsContentTest : PhysicalSystemFixture {
    LevelObjectsContentTest() {
        Orvo::RegisterEngineTypes();
        Core::RegisterRuntimeTypes();
        Level::RegisterLevelTypes();
        Orvo::Template::ClearCache();
    }
};

TEST_F(LevelObjectsContentTest, EveryCatalogueItemBuildsItsKindWithItsOwnIndex) {
    Level::LevelObjectsContainer& catalogue = Level::LevelObjectsContainer::Asset();
    ASSERT_FALSE(catalogue.items.empty());
    for (int index : catalogue.Indexes()) {
        Level::LevelObject* object = catalogue.Get(index);
        ASSERT_NE(object, nullptr) << index;
        EXPECT_EQ(object->Index(), index);
        EXPECT_NE(object->PhysicalBody() != nullptr || dynamic_cast<Level::Objects::Marker*>(object), false)
            << index;
    }
    EXPECT_NE(dynamic_cast<Level::Objects::CannonBase*>(catalogue.Get(1)), nullptr);
    EXPECT_NE(dynamic_cast<Level::Objects::CannonBase*>(catalogue.Get(2)), nullptr);
    EXPECT_NE(dynamic_cast<Level::Objects::Target*>(catalogue.Get(10)), nullptr);
    EXPECT_NE(dynamic_cast<Level::Objects::Gem*>(catalogue.Get(12)), nullptr);
    for (const auto& entry : log.Entries())
        EXPECT_NE(entry.level, Orvo::LogLevel::Error) << entry.message;
}

} // namespace
} // namespace Tumblix::Testing
