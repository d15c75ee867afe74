/*
 * Exercises asset links, which turn a guid into a resource path or a streaming file path through a
 * JSON map and then load what lies there. The fixture writes a small content tree and its guid map
 * into a temporary folder, points the resource system at it and installs the loaders. Tests then
 * either load at once or step an engine with a manual clock until the callbacks arrive. The
 * content root, the data root, the template cache and the loader hooks are process-wide, so the
 * order of set-up and tear-down matters.
 */
#include "framework/core/AssetLinks/AssetLink.h"

#include "engine/base/LogCapture.h"
#include "engine/resources/Resources.h"
#include "engine/scene/Engine.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Template.h"
#include "engine/time/Clock.h"
#include "framework/core/AssetLinks/AssetQueue.h"
#include "framework/core/AssetLinks/AssetResource.h"
#include "framework/core/AssetLinks/AssetStreaming.h"
#include "framework/core/AssetLinks/GUIDMapper.h"
#include "framework/core/AssetLinks/OrvoResourceLoaders.h"
#include "framework/core/AssetLinks/PathUtils.h"
#include "framework/core/Debug/BuildInfo.h"
#include "framework/core/Exceptions.h"
#include "framework/core/ServiceLocator/OrvoResources.h"
#include "framework/core/Singletons/OrvoSingleton.h"
#include "tests/support/ProcessReset.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <unistd.h>

using namespace Modules::General;
namespace fs = std::filesystem;

namespace {

struct Tuning {
    // Differs from the 4 in Tuning.json, so a load that returned an untouched object would be
    // noticed.
    int shots = 1;
    ORVO_JSON_FIELDS(Tuning, shots)
};

struct AssetLinkTest : ::testing::Test {
    // Members are built in declaration order and destroyed in reverse, so this one outlives the
    // rest, and root below can be taken from temp.
    Orvo::Testing::FreshProcessState fresh;
    TestSupport::TempDir temp{"asset_links"};
    fs::path root = temp.path();
    // Read before the constructor body installs the temporary root; the destructor needs the old
    // value to put it back.
    fs::path previousRoot = Orvo::Resources::contentRoot();
    ServiceLocator::OrvoResourceHooks previousHooks;
    Orvo::LogCapture log;

    AssetLinkTest() {
        fs::create_directories(root / "Levels");
        fs::create_directories(root / "StreamingAssets" / "data");
        std::ofstream(root / "Levels" / "Level 1.txt") << "level one";
        std::ofstream(root / "Crate.json") << R"({"name": "Crate"})";
        std::ofstream(root / "Tuning.json") << R"({"shots": 4})";
        std::ofstream(root / "StreamingAssets" / "data" / "table.csv") << "a,b";
        // The map holds project paths, not files on disk: "level" ends in .asset while the file is
        // Level 1.txt. "bare" has no extension, and "lost" names a file that is not created, for
        // the read-error test.
        std::ofstream(root / "StreamingAssets" / "guids") << R"({
            "level": "Assets/Game/Resources/Levels/Level 1.asset",
            "crate": "Assets/Resources/Crate.json",
            "bare": "Assets/Resources/Foo",
            "tuning": "Assets/Settings/Resources/Tuning.asset",
            "table": "Assets/StreamingAssets/data/table.csv",
            "lost": "Assets/StreamingAssets/data/lost.csv"
        })";
        Orvo::Resources::SetContentRoot(root);
        // Templates cached under another content root must not answer for this one; the destructor
        // clears them again for the same reason.
        Orvo::Template::ClearCache();
        // An empty data root means the StreamingAssets folder under the content root, which is
        // where the guid map was just written.
        PathUtils::SetDataRoot("");
        BuildInfo::SetDebugBuild(true);
        OrvoResourceLoaders::Install();
    }
    ~AssetLinkTest() override {
        ServiceLocator::OrvoResources::SetHooks({});
        Orvo::Resources::SetContentRoot(previousRoot);
        Orvo::Template::ClearCache();
    }
    std::string Stream(const std::string& rest) const {
        return (root / "StreamingAssets").string() + "/" + rest;
    }
};

} // namespace

TEST_F(AssetLinkTest, PathsDerivedFromTheGuidMap) {
    struct Case {
        const char* guid;
        std::string name, resourcePath, streamingPath;
        bool exists;
    };
    // A resource path is what follows "Resources/" without its extension:
    // "Assets/Game/Resources/Levels/Level 1.asset" gives "Levels/Level 1". A streaming path keeps
    // the extension and is put under the data root. A link is of one kind at most, so the other
    // path stays empty.
    const Case cases[] = {
        {"level", "Level 1", "Levels/Level 1", "", true},
        {"bare", "", "", "", true}, // no extension: neither kind
        {"table", "table", "", Stream("data/table.csv"), true},
        {"unknown", "", "", "", false},
    };
    for (const Case& c : cases) {
        AssetLink link = AssetLink::FromGuid(c.guid);
        // Tells whether the guid is in the map, not whether the link can load: "bare" exists and
        // yet has no name and no path.
        EXPECT_EQ(link.IsAssetExists(), c.exists) << c.guid;
        EXPECT_EQ(link.Name(), c.name) << c.guid;
        EXPECT_EQ(link.ResourcePath(), c.resourcePath) << c.guid;
        EXPECT_EQ(link.IsResource(), !c.resourcePath.empty()) << c.guid;
        EXPECT_EQ(link.StreamingAssetPath(), c.streamingPath) << c.guid;
        EXPECT_EQ(link.CachedWWWStreamingAssetPath(),
                  c.streamingPath.empty() ? "" : "jar:file://" + c.streamingPath)
            << c.guid;
    }
    EXPECT_TRUE(log.Contains("GUIDMapper.Log can't find path for Guid : unknown"));
    EXPECT_TRUE(log.Contains("GUIDMapper.Parse by : "));
}

TEST_F(AssetLinkTest, AStreamingRootInsideAPackageIsUsedUnchanged) {
    // The map itself lies in the streaming folder, so it has to be parsed while the data root
    // still points at the disk. After the next line that folder is a path inside a package.
    GUIDMapper::Parse();
    PathUtils::SetDataRoot("jar:file:///data/app.apk!/assets");
    AssetLink link = AssetLink::FromGuid("table");
    // The root already carries the jar prefix, so a second one must not be put in front.
    EXPECT_EQ(link.CachedWWWStreamingAssetPath(), "jar:file:///data/app.apk!/assets/data/table.csv");
    AssetStreaming streaming("StreamingAssets/data/table.csv");
    EXPECT_EQ(streaming.CachedWWWStreamingAssetPath(), "jar:file:///data/app.apk!/assets/data/table.csv");
    // The fixture's destructor body does not touch the data root, so it is put back here.
    PathUtils::SetDataRoot("");
}

TEST_F(AssetLinkTest, AMissingGuidMapIsReportedOnceAndLeavesEveryLinkOfNeitherKind) {
    // Has to happen before the first link is made, because a map that was already parsed would
    // hide the missing file.
    fs::remove(root / "StreamingAssets" / "guids");
    AssetLink first = AssetLink::FromGuid("level");
    AssetLink second = AssetLink::FromGuid("table");
    EXPECT_FALSE(first.IsResource() || first.IsStreamingAsset());
    EXPECT_FALSE(second.GetAsset());
    bool called = false;
    second.GetAssetAsync([&](const Reflection::Object& asset) {
        called = true;
        EXPECT_FALSE(asset);
    });
    // No engine runs in this test, so the callback must have been called, with an empty object,
    // before GetAssetAsync returned.
    EXPECT_TRUE(called);
    int errors = 0;
    // Adds 1 for each matching entry. Several lookups on two links must still give one message, so
    // the failed read is not reported per link.
    for (const auto& entry : log.Entries())
        errors += entry.message.find("GUIDMapper.Error can't find file : ") != std::string::npos;
    EXPECT_EQ(errors, 1);
}

TEST_F(AssetLinkTest, AResourceLoadsAsWhateverTheFileIs) {
    AssetLink link = AssetLink::FromGuid("level");
    // The link was made without a type; the .txt file on disk is what makes this a TextResource.
    auto text = link.GetAsset<Orvo::TextResource>();
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(text->text, "level one");
    EXPECT_TRUE(link.IsLoaded());
    EXPECT_TRUE(link.Unload());
    EXPECT_FALSE(link.IsLoaded());

    AssetResource byPath("Levels/Level 1");
    EXPECT_EQ(byPath.Name(), "Level 1");
    EXPECT_EQ(byPath.ResourcePath(), "Levels/Level 1");
    EXPECT_NE(byPath.GetAsset<Orvo::TextResource>(), nullptr);
    // A path with no file gives an empty object instead of throwing.
    EXPECT_FALSE(AssetResource("Levels/Missing").GetAsset());
}

TEST_F(AssetLinkTest, TheContainersHooksLoadRegisteredTypesFromTheEngineResources) {
    // Has to come before the load: without a registered loader the same path yields nothing, as
    // the AssetLinkTest lookup below shows.
    OrvoResourceLoaders::RegisterJson<Tuning>();
    auto settings =
        ServiceLocator::OrvoResources::Load("Tuning", Reflection::Type::Of<Tuning>()).As<Tuning>();
    ASSERT_NE(settings, nullptr);
    EXPECT_EQ(settings->shots, 4);
    auto copy = ServiceLocator::OrvoResources::Instantiate(Reflection::Object::Of(settings)).As<Tuning>();
    ASSERT_NE(copy, nullptr);
    // Instantiate must make a separate object, so that changing the copy leaves the loaded
    // settings alone.
    EXPECT_NE(copy.get(), settings.get());
    // A type nobody registered finds nothing.
    EXPECT_FALSE(ServiceLocator::OrvoResources::Load("Tuning", Reflection::Type::Of<AssetLinkTest>()));

    // The type given here selects the JSON loader, so Tuning.json is found although the map names
    // Tuning.asset.
    AssetLink typed = AssetLink::FromGuid("tuning", Reflection::Type::Of<Tuning>());
    ASSERT_NE(typed.GetAsset<Tuning>(), nullptr);
    EXPECT_EQ(typed.GetAsset<Tuning>()->shots, 4);
}

TEST_F(AssetLinkTest, InstancesOfATemplateAreNewCopiesAndUnloadOnlyForgetsIt) {
    Orvo::ManualClock clock;
    Orvo::Engine engine(clock);
    AssetLink link = AssetLink::FromGuid("crate");
    auto first = link.GetInstance().As<Orvo::SceneObject>();
    auto second = link.GetInstance().As<Orvo::SceneObject>();
    ASSERT_NE(first, nullptr);
    ASSERT_NE(second, nullptr);
    EXPECT_NE(first.get(), second.get());
    EXPECT_EQ(first->name(), "Crate");
    EXPECT_NE(link.GetAsset<Orvo::Template>(), nullptr);
    // False here does not mean the link kept the template: IsLoaded is false right afterwards. For
    // a text resource the same call returns true.
    EXPECT_FALSE(link.Unload());
    EXPECT_FALSE(link.IsLoaded());
    EXPECT_FALSE(AssetLink::FromGuid("bare").GetInstance());
}

TEST_F(AssetLinkTest, AStreamingLinkReadsTheFileAndReportsAReadError) {
    AssetLink link = AssetLink::FromGuid("table");
    auto request = link.GetWWW();
    ASSERT_NE(request, nullptr);
    // GetWWW reads synchronously, so the request is finished on return and no frame has to run.
    EXPECT_TRUE(request->isDone());
    EXPECT_EQ(request->text(), "a,b");
    EXPECT_FALSE(link.GetAsset()); // a streaming link has no object
    EXPECT_TRUE(link.Unload());

    AssetLink lost = AssetLink::FromGuid("lost");
    // The guid is in the map, so the missing file comes to light at the read, which gives null and
    // a log entry.
    EXPECT_EQ(lost.GetWWW(), nullptr);
    EXPECT_FALSE(lost.IsLoaded());
    EXPECT_TRUE(log.Contains("AssetLink Error WWW :: "));
}

TEST_F(AssetLinkTest, AsynchronousLoadsCallBackOnALaterFrame) {
    Orvo::ManualClock clock;
    Orvo::Engine engine(clock);
    AssetLink resource = AssetLink::FromGuid("level");
    AssetStreaming streaming("StreamingAssets/data/table.csv");
    Reflection::Object asset;
    std::string bytes;
    int calls = 0;
    resource.GetAssetAsync([&](const Reflection::Object& loaded) {
        asset = loaded;
        ++calls;
    });
    streaming.GetWWWAsync([&](const std::shared_ptr<WebFileRequest>& request) {
        bytes = request ? request->text() : "";
        ++calls;
    });
    EXPECT_TRUE(streaming.IsLoaded()); // counts as loaded while the request runs
    // Stops as soon as both callbacks have come. The cap of ten frames turns a lost callback into
    // a failed count instead of an endless loop.
    for (int frame = 0; frame < 10 && calls < 2; ++frame) {
        clock.Advance(0.02);
        engine.RunFrame();
    }
    EXPECT_EQ(calls, 2);
    ASSERT_TRUE(asset);
    EXPECT_EQ(asset.As<Orvo::TextResource>()->text, "level one");
    EXPECT_EQ(bytes, "a,b");
}

// A link may move (into a list, out of a function) while it loads: the load lands in the moved link and the
// caller still hears of it. A copy loads on its own; a destroyed link's load is dropped.
TEST_F(AssetLinkTest, ALinkMovedWhileItLoadsStillCallsBackAndHoldsTheResult) {
    Orvo::ManualClock clock;
    Orvo::Engine engine(clock);
    std::vector<std::string> heard;
    // Declared outside the block so that the moved links outlive it. When the vector grows it may
    // relocate links that are still loading, which puts the same rule to the test again.
    std::vector<AssetLink> links;
    std::vector<AssetStreaming> streams;
    {
        AssetLink resource = AssetLink::FromGuid("level");
        resource.GetAssetAsync([&](const Reflection::Object& loaded) {
            heard.push_back(loaded ? loaded.As<Orvo::TextResource>()->text : "null");
        });
        links.push_back(std::move(resource));
        AssetLink table = AssetLink::FromGuid("table");
        table.GetWWWAsync(
            [&](const std::shared_ptr<WebFileRequest>& r) { heard.push_back(r ? r->text() : "null"); });
        links.push_back(std::move(table));
        AssetStreaming stream("StreamingAssets/data/table.csv");
        stream.LoadAsync([&] { heard.push_back("stream"); });
        streams.push_back(std::move(stream));
        // Destroyed at the end of the block with its load still pending, so "dropped" must not
        // turn up in heard.
        AssetLink dropped = AssetLink::FromGuid("level");
        dropped.LoadAsync([&] { heard.push_back("dropped"); });
    }
    // Runs all ten frames without an early exit, to give an unwanted "dropped" callback time to
    // show itself.
    for (int frame = 0; frame < 10; ++frame) {
        clock.Advance(0.02);
        engine.RunFrame();
    }
    // The order in which the loads finish is not what is tested. Sorting makes the comparison
    // independent of it while still catching a missing or repeated callback.
    std::sort(heard.begin(), heard.end());
    EXPECT_EQ(heard, (std::vector<std::string>{"a,b", "level one", "stream"}));
    EXPECT_TRUE(links[0].IsLoaded());
    EXPECT_TRUE(links[1].IsLoaded());
    EXPECT_TRUE(streams[0].IsLoaded());
}

TEST_F(AssetLinkTest, TheQueueLetsOnlyALoadedHeadLeave) {
    EXPECT_THROW(AssetQueue{-1}, ArgumentOutOfRangeException);
    AssetQueue queue(2);
    auto waiting = std::make_shared<AssetResource>("Levels/Level 1");
    queue.Enqueue(waiting);
    EXPECT_FALSE(queue.IsReady());
    // The head has not been loaded, so Dequeue returns null and leaves it in place; the count
    // stays 1.
    EXPECT_EQ(queue.Dequeue(), nullptr);
    EXPECT_EQ(queue.Count(), 1);
    queue.Clear();

    // Loaded before it is queued again, so the same object is now a ready head and may leave.
    waiting->Load();
    queue.Enqueue(waiting);
    EXPECT_TRUE(queue.IsReady());
    EXPECT_EQ(queue.Dequeue(), waiting);
    EXPECT_TRUE(queue.IsEmpty());
}
