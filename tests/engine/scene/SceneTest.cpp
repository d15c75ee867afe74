/*
 * Checks how objects leave or change scenes: unloading, being kept across unloading, and being
 * parented under an object of another scene. An unloaded scene's objects remain until a Step ends
 * the frame, while moves between scenes and the switch of active scene are visible at once.
 */
#include "engine/scene/Scene.h"
#include "engine/base/LogCapture.h"
#include "tests/engine/scene/SceneFixture.h"

using namespace Orvo;
using namespace Orvo::Testing;

namespace {
struct SceneTest : SceneFixture {};
} // namespace

TEST_F(SceneTest, UnloadingDestroysItsObjectsAtTheEndOfTheFrameButNotTheKeptOnes) {
    SceneObject& kept = scene.CreateObject("kept");
    SceneObject& child = scene.CreateObject("child", &kept.transform());
    SceneObject& gone = scene.CreateObject("gone");
    AddRecorded(gone, journal, "gone");
    Ref<SceneObject> keptRef(kept), goneRef(gone);
    engine.DontDestroyOnLoad(child); // moves its root, with the child
    EXPECT_EQ(&kept.scene(), &engine.bootScene());
    EXPECT_EQ(&child.scene(), &engine.bootScene());
    // Keeping child moved kept as well, so gone is the one root left to be destroyed.
    EXPECT_EQ(scene.rootCount(), 1);

    engine.UnloadScene(scene);
    EXPECT_EQ(&engine.activeScene(), &engine.bootScene());
    EXPECT_TRUE(goneRef) << "still there until the frame ends";
    Step();
    EXPECT_TRUE(goneRef == nullptr);
    EXPECT_TRUE(keptRef);
    EXPECT_EQ(journal.back(), "gone.OnDestroy");
    EXPECT_EQ(engine.loadedScenes().size(), 1u);
}

TEST_F(SceneTest, SeveralScenesAtOnceAndParentingAcrossThem) {
    Scene& other = engine.CreateScene("Other", "Scenes/Other");
    SceneObject& a = scene.CreateObject("a");
    SceneObject& b = other.CreateObject("b");
    EXPECT_EQ(engine.FindScene("Scenes/Other"), &other);
    EXPECT_EQ(engine.FindScene("Test"), &scene);
    EXPECT_EQ(engine.loadedScenes().size(), 3u);
    // a stops being a root of Test and belongs to Other through its new parent, so Other still has
    // b as its single root.
    a.transform().SetParent(b.transform());
    EXPECT_EQ(&a.scene(), &other);
    EXPECT_EQ(scene.rootCount(), 0);
    EXPECT_EQ(other.GetRootObjects(), (std::vector<SceneObject*>{&b}));
    LogCapture log;
    engine.UnloadScene(engine.bootScene());
    EXPECT_TRUE(log.Contains("boot scene cannot be unloaded"));
    EXPECT_EQ(engine.loadedScenes().size(), 3u);
}
