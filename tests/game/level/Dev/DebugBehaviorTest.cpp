// The marker that hides debug-only objects, in every build: the level's types carry it, so a build without
// the developer tools hides them too.
#include "game/level/Dev/DebugBehavior.h"
#include "engine/EngineRegistration.h"
#include "engine/scene/Template.h"
#include "game/level/LevelTypes.h"
#include "game/runtime/RuntimeTypes.h"
#include "tests/engine/scene/SceneFixture.h"

namespace Tumblix::Testing {
namespace {

struct DebugBehaviorTest : Orvo::Testing::SceneFixture {};

TEST_F(DebugBehaviorTest, DebugOnlyObjectsAreHiddenAsSoonAsTheyExist) {
    Orvo::SceneObject& object = engine.CreateObject("Gizmo");
    object.AddComponent<DebugBehavior>();
    // No step runs in between, so the object is hidden by adding the component and cannot be seen
    // for even one frame.
    EXPECT_FALSE(object.activeSelf());
}

TEST_F(DebugBehaviorTest, AnAuthoredDebugObjectLoadsHiddenWithTheLevelTypes) {
    // The marker's type comes with the level types, with no separate registration for developer
    // tools.
    Orvo::RegisterEngineTypes();
    Core::RegisterRuntimeTypes();
    Level::RegisterLevelTypes();
    std::string error;
    auto authored = Orvo::Template::Parse(R"({"name": "Level", "children": [
        {"name": "Gizmo", "components": [{"type": "DebugBehavior"}]}, {"name": "Plank"}]})",
                                          "Level", error);
    ASSERT_TRUE(authored) << error;
    Orvo::SceneObject* made = Orvo::Instantiate(*authored);
    ASSERT_NE(made, nullptr);
    // A hidden child keeps its place among the children and its components can still be found, so
    // index 0 is the gizmo.
    Orvo::SceneObject& gizmo = made->transform().GetChild(0).sceneObject();
    ASSERT_NE(gizmo.GetComponent<DebugBehavior>(), nullptr);
    EXPECT_FALSE(gizmo.activeSelf());
    // The unmarked sibling is the control: loading must hide the marked object and not the whole
    // level.
    EXPECT_TRUE(made->transform().GetChild(1).sceneObject().activeSelf());
}

} // namespace
} // namespace Tumblix::Testing
