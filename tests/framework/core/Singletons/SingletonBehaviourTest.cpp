/*
 * Checks how a scene component becomes the one registered instance of its type. `Instance()`
 * creates it under a shared root object on first use, while a component added to a scene by hand
 * registers itself. Once the last instance has been destroyed, `Instance()` returns null instead
 * of creating another, until a new component is added explicitly. The fixture starts each test
 * from fresh process state with its own engine and log.
 */
#include "engine/base/LogCapture.h"
#include "engine/scene/Engine.h"
#include "engine/scene/Scene.h"
#include "engine/time/Clock.h"
#include "framework/core/Singletons/OrvoSingleton.h"
#include "tests/support/ProcessReset.h"

#include <gtest/gtest.h>

using namespace Modules::General;

namespace Game {
class Jukebox : public SingletonBehaviour<Jukebox> {
public:
    int created = 0;

protected:
    // Counts runs of the creation hook, so a repeated run on one object would show as `created`
    // above 1.
    void OnCreated() override {
        SingletonBehaviour::OnCreated();
        ++created;
    }
};
} // namespace Game

namespace {

// Declaration order matters: the state is reset before the engine is built, and `clock` must exist
// before `engine` takes it.
struct SingletonTest : ::testing::Test {
    Orvo::Testing::FreshProcessState fresh;
    Orvo::ManualClock clock;
    Orvo::Engine engine{clock};
    Orvo::LogCapture log;
    SingletonTest() { BuildInfo::SetDebugBuild(true); }
    int Count(const std::string& text) {
        int n = 0;
        // Messages must match in full; `==` binds tighter than `+=`, so each match adds 1.
        for (auto& e : log.Entries())
            n += e.message == text;
        return n;
    }
};

TEST_F(SingletonTest, FirstUseCreatesOneChildOfAutoSingletons) {
    Game::Jukebox* a = Game::Jukebox::Instance();
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(a->created, 1);
    Game::Jukebox* b = Game::Jukebox::Instance();
    EXPECT_EQ(a, b);
    EXPECT_EQ(Count("Create singleton : Game.Jukebox"), 1);
    Orvo::SceneObject* root = engine.FindObject("AutoSingletons");
    ASSERT_NE(root, nullptr);
    EXPECT_EQ(&root->scene(), &engine.bootScene());
    ASSERT_EQ(root->transform().childCount(), 1);
    EXPECT_EQ(root->transform().GetChild(0).sceneObject().name(), "Jukebox");
    SharedBehaviour::Instance();
    EXPECT_EQ(root->transform().childCount(), 2) << "every type finds the same root";
}

TEST_F(SingletonTest, SecondInstanceInASceneWarnsAndTheFirstStaysRegistered) {
    Orvo::Scene& scene = engine.CreateScene("Level");
    // Both components are added by hand with no earlier `Instance()` call, and adding the second
    // logs the warning.
    auto& first = scene.CreateObject("one").AddComponent<Game::Jukebox>();
    scene.CreateObject("two").AddComponent<Game::Jukebox>();
    EXPECT_EQ(Count("More than one awake of SingletonBehaviour Game.Jukebox"), 1);
    EXPECT_EQ(Game::Jukebox::Instance(), &first);
}

TEST_F(SingletonTest, AfterTheLastInstanceIsDestroyedNothingIsCreatedAgain) {
    Orvo::Scene& scene = engine.CreateScene("Level");
    auto& only = scene.CreateObject("one").AddComponent<Game::Jukebox>();
    Orvo::DestroyImmediate(only.sceneObject());
    EXPECT_FALSE(Game::Jukebox::HasFoundInstance());
    EXPECT_EQ(Game::Jukebox::InstanceIfExist(), nullptr);
    // On first use this call would create an object; here it must not, and the missing
    // `AutoSingletons` root confirms it.
    EXPECT_EQ(Game::Jukebox::Instance(), nullptr);
    EXPECT_EQ(engine.FindObject("AutoSingletons"), nullptr);
    // An explicit new instance still registers.
    auto& again = scene.CreateObject("again").AddComponent<Game::Jukebox>();
    EXPECT_EQ(Game::Jukebox::Instance(), &again);
}

} // namespace
