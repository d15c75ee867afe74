/*
 * Tests stored models from single files up to the whole app host. A data source loads a model,
 * lets the test change it and saves it through a serializer into a file or key-value storage. File
 * sources also keep a backup copy, so several tests save twice and then inspect or damage the
 * files. The later tests cover the hub that saves many sources together, and a default host that
 * saves when the app is paused.
 */
#include "framework/host/Storage/StorageService.h"

#include "engine/prefs/Prefs.h"
#include "platform/desktop/android/VrexFoundationDesktop.h"
#include "tests/framework/platform/PlatformFixture.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <string>
#include <sys/stat.h>

namespace Modules::Vrex::Storage {
namespace {

namespace fs = std::filesystem;

struct Progress : DataModelSingleton<Progress> {
    int level = 0;
    std::string name;
    int afterLoads = 0; // not stored
    // Counts the hook's runs, so a test can see that it also runs for a model that was newly made
    // rather than read.
    void OnAfterLoad() override { ++afterLoads; }
    ORVO_JSON_FIELDS(Progress, level, name)
};

struct Other : DataModel {
    int value = 0;
    ORVO_JSON_FIELDS(Other, value)
};

// Fails every write, as a full disk or a broken encoder would.
struct FailingSerializer : IStreamSerializer {
    void Serialize(std::ostream&, const Orvo::Json&) override { throw std::runtime_error("cannot encode"); }
    Orvo::Json Deserialize(std::istream&) override { throw std::runtime_error("cannot decode"); }
};

// File storage whose scope roots are folders of the test.
struct RootedStorage : CommonFileSystemStorage {
    explicit RootedStorage(fs::path root) : root(std::move(root)) {}
    std::string GetRootPath(StorageScope scope) override {
        // Adds a folder for the scope below the test's root, such as Roaming or Local, which is
        // why the expected paths contain those names.
        return StorageServiceBase::GetScopeDefaultLocation(root.string(), scope);
    }
    fs::path root;
};

std::string ReadAll(const fs::path& path) {
    // A file that cannot be opened reads as an empty string, so a search for expected text in it
    // fails.
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

fs::perms Permissions(const fs::path& path) {
    // The mask keeps the read, write and execute bits and drops special ones such as set-user-id,
    // so the result compares directly with owner flags.
    return fs::status(path).permissions() & fs::perms::all;
}

struct StorageTest : General::Testing::PlatformFixture {
    // Must stay above storage, whose initializer uses this path.
    TestSupport::TempDir root{"vrexstorage"};
    std::shared_ptr<RootedStorage> storage = std::make_shared<RootedStorage>(root.path());
    std::shared_ptr<ISerializer> json = std::make_shared<Serialization::QuillsonJsonSerializer>();

    std::shared_ptr<FileSystemDataSource<Progress>>
    FileSource(std::shared_ptr<ISerializer> serializer = nullptr) {
        // Each call makes a new source over the same file name. Two of them share nothing but the
        // disk, much like two runs of an app.
        return std::make_shared<FileSystemDataSource<Progress>>("progress.json", storage,
                                                                serializer ? serializer : json);
    }
    fs::path Roaming(const std::string& file) const { return root.path() / "Roaming" / file; }
    // The host instance is static and would reach the next test, so it is cleared here, while the
    // fixture's members still exist.
    ~StorageTest() override { AppHost::SetInstance(nullptr); }
};

TEST_F(StorageTest, SavingKeepsThePreviousCopyBesideAPrivateFile) {
    auto source = FileSource();
    // No file exists yet, so this makes a new model and runs its load hook once.
    source->Load();
    EXPECT_EQ(source->DataModel()->afterLoads, 1);
    source->DataModel()->level = 1;
    ASSERT_TRUE(source->Save());
    source->DataModel()->level = 2;
    // The second save moves the level 1 file to the _bak name and puts level 2 in its place. With
    // a single save there would be no older version to find.
    ASSERT_TRUE(source->Save());

    EXPECT_NE(ReadAll(Roaming("progress.json")).find("\"level\":2"), std::string::npos);
    EXPECT_NE(ReadAll(Roaming("progress_bak.json")).find("\"level\":1"), std::string::npos);
    // The temporary file must not remain after a successful save.
    EXPECT_FALSE(fs::exists(Roaming("progress_tmp.json")));
    EXPECT_EQ(Permissions(Roaming("progress.json")), fs::perms::owner_read | fs::perms::owner_write);
    EXPECT_EQ(Permissions(Roaming("progress_bak.json")), fs::perms::owner_read | fs::perms::owner_write);

    source->Delete();
    EXPECT_FALSE(source->IsExists());
    // Delete takes the backup too. Otherwise the next load could bring back the deleted data from
    // it.
    EXPECT_FALSE(fs::exists(Roaming("progress_bak.json")));
}

TEST_F(StorageTest, ACorruptFileLoadsThePreviousCopyAndSaysSo) {
    auto writer = FileSource();
    writer->Load();
    writer->DataModel()->name = "kept";
    writer->Save();
    writer->DataModel()->name = "newer";
    writer->Save();
    // Cuts the current file off in the middle of a value. The backup still holds "kept" from the
    // first save.
    std::ofstream(Roaming("progress.json"), std::ios::trunc) << "{\"level\": tru";

    std::vector<std::string> warnings;
    auto previous = Orvo::Log::SetSink([&](Orvo::LogLevel level, std::string_view line) {
        if (level == Orvo::LogLevel::Warning)
            warnings.emplace_back(line);
    });
    auto reader = FileSource();
    reader->Load();
    // The sink refers to the local warnings vector, so it is put back as soon as the load is over.
    Orvo::Log::SetSink(previous);
    // The newest name is lost and the one before it returns, with exactly one warning to say so.
    EXPECT_EQ(reader->DataModel()->name, "kept");
    ASSERT_EQ(warnings.size(), 1u);
    EXPECT_NE(warnings[0].find("previous copy"), std::string::npos);

    // With neither file a new model is made, its load hook run.
    reader->Delete();
    auto empty = FileSource();
    empty->Load();
    EXPECT_EQ(empty->DataModel()->name, "");
    EXPECT_EQ(empty->DataModel()->afterLoads, 1);
}

TEST_F(StorageTest, AFailedSaveTouchesNeitherCopy) {
    auto good = FileSource();
    good->Load();
    good->DataModel()->level = 1;
    good->Save();
    good->DataModel()->level = 2;
    good->Save();
    // Two saves came first, so both files exist and have different content. A change to either one
    // would be noticed.
    const auto actual = ReadAll(Roaming("progress.json"));
    const auto backup = ReadAll(Roaming("progress_bak.json"));

    auto failing = FileSource(std::make_shared<FailingSerializer>());
    failing->Load(); // undecodable: logged, a new model
    // The serializer's exception does not leave Save, which reports the failure as false. Neither
    // file is replaced, and no temporary file is left behind.
    EXPECT_FALSE(failing->Save());
    EXPECT_EQ(ReadAll(Roaming("progress.json")), actual);
    EXPECT_EQ(ReadAll(Roaming("progress_bak.json")), backup);
    EXPECT_FALSE(fs::exists(Roaming("progress_tmp.json")));
}

TEST_F(StorageTest, PathsFollowTheScopeUnlessRooted) {
    FileSystemDataSource<Progress> relative("id", "a/b.dat", storage, json, StorageScope::Local);
    EXPECT_EQ(relative.GetAbsolutePath(DataSourceFileKind::Actual),
              (root.path() / "Local" / "a/b.dat").string());
    // The suffix goes before the extension, so a/b.dat becomes a/b_tmp.dat in the same folder.
    EXPECT_EQ(relative.GetAbsolutePath(DataSourceFileKind::Temp),
              (root.path() / "Local" / "a/b_tmp.dat").string());
    const auto absolute = (root.path() / "elsewhere.dat").string();
    // An absolute path needs no scope root, so the Cache passed here is dropped and Scope reports
    // Undefined. The backup lies beside the file itself.
    FileSystemDataSource<Progress> rooted("id", absolute, storage, json, StorageScope::Cache);
    EXPECT_EQ(rooted.Scope(), StorageScope::Undefined);
    EXPECT_EQ(rooted.GetAbsolutePath(DataSourceFileKind::Actual), absolute);
    EXPECT_EQ(rooted.GetAbsolutePath(DataSourceFileKind::Backup),
              (root.path() / "elsewhere_bak.dat").string());
    EXPECT_THROW(rooted.GetAbsolutePath(static_cast<DataSourceFileKind>(7)), NotSupportedException);
    // An identifier of blanks only is refused, and so is a null storage on the next line.
    EXPECT_THROW(FileSystemDataSource<Progress>(" ", storage, json), General::ArgumentException);
    EXPECT_THROW(FileSystemDataSource<Progress>("x", nullptr, json), General::ArgumentException);
    try {
        StorageServiceBase::GetScopeDefaultLocation("/r", StorageScope::Undefined);
        FAIL();
    } catch (const NotImplementedException& error) {
        EXPECT_STREQ(error.what(), "Unable to determine a root path for storage scope '$Undefined'");
    }
}

TEST_F(StorageTest, KeyValueSourcesRoundTripAsTextOrBase64) {
    auto memory = std::make_shared<InMemoryKeyValueStorage>();
    // An empty identifier is replaced by the model's type name, which the next check reads back.
    KeyValueDataSource<Progress> asJson("", "progress", memory, json);
    EXPECT_EQ(asJson.Identifier(), "Progress");
    asJson.Load();
    asJson.DataModel()->level = 7;
    asJson.Close(false); // unsaved changes are dropped
    EXPECT_FALSE(asJson.IsExists());
    // A closed source can be loaded again. The level has to be set anew because the first change
    // was dropped.
    asJson.Load();
    asJson.DataModel()->level = 7;
    asJson.Close(true);
    EXPECT_NE(memory->Get("progress").find("\"level\":7"), std::string::npos);

    KeyValueDataSource<Progress> asBson("bson", "progress-bson", memory,
                                        std::make_shared<Serialization::QuillsonBsonSerializer>());
    asBson.Load();
    asBson.DataModel()->name = "tumbler";
    asBson.Save();
    const auto text = memory->Get("progress-bson");
    // Finding no character outside this set means that the whole text is Base64, so binary BSON
    // fits into a string storage.
    EXPECT_EQ(text.find_first_not_of("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/="),
              std::string::npos);
    EXPECT_EQ(asBson.Peek()->name, "tumbler");

    // Text that cannot be parsed does not make Load throw. The model comes out with its default
    // level 0.
    memory->Set("progress", "not json");
    KeyValueDataSource<Progress> broken("", "progress", memory, json);
    broken.Load();
    EXPECT_EQ(broken.DataModel()->level, 0);
}

TEST_F(StorageTest, PrefstoreStorageWritesOnlyOnSave) {
    Orvo::Prefs::Open(root.path() / "prefs.json");
    PrefstoreStorage prefs;
    EXPECT_FALSE(prefs.Remove("missing"));
    // TryGetValue tells a missing key from an empty value, while Get returns an empty string for a
    // missing key.
    EXPECT_EQ(prefs.TryGetValue("missing"), std::nullopt);
    EXPECT_EQ(prefs.Get("missing"), "");
    prefs.Set("key", "value");
    EXPECT_TRUE(prefs.ContainsKey("key"));
    EXPECT_EQ(prefs.TryGetValue("key"), std::optional<std::string>("value"));
    prefs.Save();
    // Closing and opening again makes the read below depend on the stored file rather than on
    // values still in memory.
    Orvo::Prefs::Close();
    Orvo::Prefs::Open(root.path() / "prefs.json");
    EXPECT_EQ(prefs.Get("key"), "value");
    EXPECT_TRUE(prefs.Remove("key"));
    Orvo::Prefs::Close();
}

// Saves, or throws, and counts.
struct CountingSource : DataSource<Other> {
    CountingSource(std::string id, bool throws) : DataSource<Other>(std::move(id)), throws(throws) {}
    bool IsExists() override { return false; }
    void Delete() override {}
    // With null returned here, Load has to make the model itself. That is enough for the hub to
    // treat the source as loaded.
    std::shared_ptr<Other> LoadDataModel() override { return nullptr; }
    bool SaveDataModel(Other&) override {
        // Counted before the throw, so a failing attempt is counted too.
        ++saves;
        if (throws)
            throw std::runtime_error("save failed");
        return true;
    }
    bool throws;
    int saves = 0;
};

TEST_F(StorageTest, TheHubSavesEverySourceAndThrowsTheFaultsTogether) {
    DataSourceHub hub;
    auto first = std::make_shared<CountingSource>("a", true);
    auto second = std::make_shared<CountingSource>("b", false);
    auto third = std::make_shared<CountingSource>("c", false);
    // Added to the hub without a Load. It has no model to write, so SaveAll must pass it by and
    // its count stays 0.
    auto unloaded = std::make_shared<CountingSource>("d", false);
    for (auto& source : {first, second, third})
        source->Load();
    for (auto& source : {first, second, third, unloaded})
        hub.Add(source);
    // Identifiers are unique within a hub, so another source named "a" is refused.
    EXPECT_THROW(hub.Add(std::make_shared<CountingSource>("a", false)), General::ArgumentException);
    try {
        hub.SaveAll();
        FAIL();
    } catch (const AggregateException& error) {
        EXPECT_STREQ(error.what(), "One or more exceptions occurred in method 'SaveAll'.");
        // Only "a" throws. Its fault is held back until the other loaded sources have been saved,
        // then thrown inside the aggregate.
        EXPECT_EQ(error.InnerExceptions().size(), 1u);
    }
    EXPECT_EQ(second->saves + third->saves, 2);
    EXPECT_EQ(unloaded->saves, 0);

    EXPECT_EQ(DataSourceHubExtensions::GetDataSource<Other>(hub, "b"), second);
    // An unknown identifier gives null, but a known one asked for with the wrong model type
    // throws, as the next block shows.
    EXPECT_EQ(DataSourceHubExtensions::GetDataSource<Other>(hub, "z"), nullptr);
    try {
        DataSourceHubExtensions::GetDataSource<Progress>(hub, "b");
        FAIL();
    } catch (const InvalidCastException& error) {
        EXPECT_NE(std::string(error.what()).find("Unable to reinterpret a data source of type"),
                  std::string::npos);
    }
    EXPECT_TRUE(hub.Remove(*second));
    EXPECT_FALSE(hub.Contains("b"));
}

TEST_F(StorageTest, TheDefaultHostSavesItsModelsInTheJavaStorageWhenPaused) {
    Orvo::VrexFoundationDesktop foundation(java, root.path() / "device");
    auto builder = AppHost::CreateDefault();
    auto running = AppHostBuilderExtension::BuildAndRunAsync(*builder);
    // The run has finished by the time the call returns, so the test needs no waiting before it
    // uses the host.
    ASSERT_TRUE(running.IsCompleted());
    ASSERT_FALSE(running.IsFaulted());
    IAppHost* host = AppHost::Instance();
    ASSERT_NE(host, nullptr);

    auto& service = host->StorageService();
    EXPECT_EQ(service.GetScopeLocation(StorageScope::Cache), (root.path() / "device" / "cache").string());
    EXPECT_EQ(service.GetScopeLocation(StorageScope::Local),
              (root.path() / "device" / "files" / "Local").string());
    // Local has already made the service ask Java for the files folder. Roaming lies in that same
    // folder, so it must be answered without another call.
    const int pathCalls = foundation.PathCallCount();
    service.GetScopeLocation(StorageScope::Roaming);
    EXPECT_EQ(foundation.PathCallCount(), pathCalls);

    auto progress = Progress::Instance();
    EXPECT_EQ(Progress::Instance(), progress);
    progress->level = 12;
    // Nothing here calls Save. The pause alone has to write the model, to a file named after its
    // type.
    engine.DispatchApplicationPause(true);
    const auto file = root.path() / "device" / "files" / "Roaming" / "Progress.dat";
    ASSERT_TRUE(fs::exists(file));
    EXPECT_EQ(Permissions(file), fs::perms::owner_read | fs::perms::owner_write);

    // Close takes the source out of the hub and ends this singleton. The next Instance is
    // therefore a new object, and its level 12 can only have come from the file.
    progress->Close();
    EXPECT_FALSE(service.DataSources().Contains("Progress"));
    auto reloaded = Progress::Instance();
    EXPECT_NE(reloaded, progress);
    EXPECT_EQ(reloaded->level, 12);
    // An open model would remain the singleton after this test, so it is closed here.
    reloaded->Close();
}

TEST_F(StorageTest, AMissingJavaPathIsAskedForAgain) {
    Orvo::VrexFoundationDesktop foundation(java, root.path() / "device");
    foundation.SetPathsUnavailable(true);
    StorageServiceAndroid service;
    // The failure must not be remembered: once the paths are back, the same service asks again and
    // gets the folder.
    EXPECT_THROW(service.GetScopeLocation(StorageScope::Cache), InvalidOperationException);
    foundation.SetPathsUnavailable(false);
    EXPECT_EQ(service.GetScopeLocation(StorageScope::Cache), (root.path() / "device" / "cache").string());
    // By now the folder exists, with read, write and search rights for its owner and none for
    // anyone else.
    EXPECT_EQ(Permissions(root.path() / "device" / "cache"), fs::perms::owner_all);
}

} // namespace
} // namespace Modules::Vrex::Storage
