/*
 * Loads scenes from JSON files written into temporary content and checks the order and links of
 * the loaded objects, additive copies, refusal of broken files and deferred completion of
 * asynchronous loads. Link components report to the fixture's journal from Awake, which runs
 * during the load, and note whether their reference was already resolved. The counts of loaded
 * scenes include the boot scene and the fixture's own.
 */
#include "engine/base/LogCapture.h"
#include "engine/scene/Template.h"
#include "engine/scene/TypeRegistry.h"
#include "tests/engine/resources/ContentFixture.h"
#include "tests/engine/scene/SceneFixture.h"

using namespace Orvo;
using namespace Orvo::Testing;

namespace {

struct Link : Behaviour {
    Ref<Link> other;
    // Static because Awake runs inside LoadScene, before a test can reach the component. The
    // fixture sets it and clears it again, since the journal it points to lives no longer than the
    // fixture.
    static inline std::vector<std::string>* wakeJournal = nullptr;
    void Awake() override {
        if (wakeJournal)
            wakeJournal->push_back(name() + (other ? " linked" : " alone"));
    }
};

struct SceneLoaderTest : SceneFixture {
    TempContent content;
    SceneLoaderTest() {
        TypeRegistry::Global().Register<Link>("Link").Field("other", &Link::other);
        Link::wakeJournal = &journal;
        // A refers forward to b and B back to a, so both report linked only if references are
        // resolved before the first Awake. C is inactive and must not wake.
        content.Write("Scenes/Menu.json", R"({"name": "Menu", "objects": [
            {"name": "A", "id": "a", "components": [{"type": "Link", "fields": {"other": {"ref": "b"}}}]},
            {"name": "B", "id": "b", "components": [{"type": "Link", "fields": {"other": {"ref": "a"}}}]},
            {"name": "C", "active": false, "components": [{"type": "Link"}]}]})");
    }
    ~SceneLoaderTest() override { Link::wakeJournal = nullptr; }
};

} // namespace

TEST_F(SceneLoaderTest, LoadsRootsInOrderAndWakesThemOnceAllAreBuilt) {
    Scene* menu = engine.LoadScene("Scenes/Menu");
    ASSERT_TRUE(menu);
    EXPECT_EQ(menu->name(), "Menu");
    EXPECT_EQ(menu->path(), "Scenes/Menu");
    std::vector<std::string> names;
    for (SceneObject* o : menu->GetRootObjects())
        names.push_back(o->name());
    EXPECT_EQ(names, (std::vector<std::string>{"A", "B", "C"}));
    EXPECT_EQ(journal, (std::vector<std::string>{"A linked", "B linked"})) << "references across roots";
    EXPECT_EQ(engine.loadedScenes().size(), 3u) << "beside the boot and test scenes";

    Scene* again = engine.LoadScene("Scenes/Menu"); // additive: a second copy
    ASSERT_TRUE(again);
    EXPECT_NE(again, menu);
    // The second copy made four scenes; unloading one and running the frame leaves three.
    engine.UnloadScene(*menu);
    Step();
    EXPECT_EQ(engine.loadedScenes().size(), 3u);
}

TEST_F(SceneLoaderTest, ABrokenSceneLeavesNoSceneAndNoObjects) {
    const char* broken[] = {
        R"({"objects": [{"name": "A"}, {"name": "B", "components": [{"type": "Nope"}]}]})",
        R"({"objects": [{"name": "A", "components": [{"type": "Link", "fields": {"other": 3}}]}]})",
        R"({"objects": {"name": "A"}})",
        R"({"name": "X", "objects": [], "extra": 1})",
        R"({"objects": [)",
    };
    for (const char* text : broken) {
        content.Write("Scenes/Broken.json", text);
        LogCapture log;
        EXPECT_EQ(engine.LoadScene("Scenes/Broken"), nullptr) << text;
        EXPECT_TRUE(log.Contains("Scene 'Scenes/Broken'")) << text;
        EXPECT_EQ(engine.loadedScenes().size(), 2u) << text;
    }
    // The second case contains a Link, so an empty journal shows it did not wake.
    EXPECT_TRUE(journal.empty());
    LogCapture log;
    EXPECT_EQ(engine.LoadScene("Scenes/Nowhere"), nullptr);
    EXPECT_TRUE(log.Contains("Scene 'Scenes/Nowhere' was not found"));
}

TEST_F(SceneLoaderTest, AsyncLoadIsDoneOnALaterFrame) {
    auto request = engine.LoadSceneAsync("Scenes/Menu");
    EXPECT_FALSE(request->isDone());
    EXPECT_EQ(engine.FindScene("Menu"), nullptr);
    Step();
    ASSERT_TRUE(request->isDone());
    ASSERT_TRUE(request->scene());
    EXPECT_EQ(request->scene()->rootCount(), 3);
    EXPECT_EQ(engine.FindScene("Scenes/Menu"), request->scene());
}
