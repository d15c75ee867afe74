/*
 * Writes small files into a temporary content root and reads them back through Resources: single
 * loads, whole folders, settings and asynchronous requests. Each test gets its own TempContent
 * from the fixture. Log captures tell apart the failures that are reported from those that stay
 * quiet.
 */
#include "engine/resources/Resources.h"
#include "engine/base/LogCapture.h"
#include "tests/engine/resources/ContentFixture.h"
#include "tests/engine/scene/SceneFixture.h"

using namespace Orvo;
using namespace Orvo::Testing;

namespace {

struct Header {
    std::string title;
    int stars = 3;
    ORVO_JSON_FIELDS(Header, title, stars)
};

struct ResourcesTest : ::testing::Test {
    TempContent content;
};

} // namespace

TEST_F(ResourcesTest, LoadsByPathWithoutExtension) {
    content.Write("LevelsRepository/Headers/x.json", R"({"title": "First", "stars": 2})");
    content.Write("Texts/hello.txt", "hello\nworld");
    std::optional<Header> h = Resources::Load<Header>("LevelsRepository/Headers/x");
    ASSERT_TRUE(h);
    EXPECT_EQ(h->title, "First");
    EXPECT_EQ(h->stars, 2);
    std::optional<TextResource> t = Resources::LoadText("Texts/hello");
    ASSERT_TRUE(t);
    EXPECT_EQ(t->text, "hello\nworld");
    EXPECT_EQ(t->name, "hello");
    EXPECT_FALSE(Resources::LoadText("Texts/missing"));
    // Texts exists as a folder, but only files count as resources.
    EXPECT_FALSE(Resources::Exists("Texts"));
}

TEST_F(ResourcesTest, LoadAllReadsAFolderInFileNameOrder) {
    content.Write("H/b.json", R"({"title": "b"})");
    content.Write("H/a.json", R"({"title": "a"})");
    content.Write("H/c10.json", R"({"title": "c10"})");
    // LoadAll does not go into subfolders, so this entry must be missing from the result.
    content.Write("H/sub/z.json", R"({"title": "nested"})");
    LogCapture log;
    // Broken JSON is left out of the result and logged, without stopping the other files from
    // loading.
    content.Write("H/broken.json", R"({"title": )");
    std::vector<Asset<Header>> all = Resources::LoadAll<Header>("H");
    std::vector<std::string> names;
    for (const auto& a : all)
        names.push_back(a.name + "=" + a.value.title);
    EXPECT_EQ(names, (std::vector<std::string>{"a=a", "b=b", "c10=c10"}));
    EXPECT_EQ(all[0].path, "H/a");
    EXPECT_TRUE(log.Contains("Content 'H/broken' could not be read")) << "broken ones are reported";
}

// Folders are indexed on first use; files that come, go or outrank another afterwards are still seen,
// however soon after the last lookup.
TEST_F(ResourcesTest, LookupsFollowTheFolderAfterItWasIndexed) {
    content.Write("T/a.txt", "a as text");
    // This first lookup gets T indexed; the changes below then test whether that index is kept up
    // to date.
    ASSERT_TRUE(Resources::LoadText("T/a"));
    EXPECT_FALSE(Resources::Exists("T/b"));
    content.Write("T/b.txt", "b");
    EXPECT_TRUE(Resources::Exists("T/b")) << "a file added after the folder was read";
    content.Write("T/a.json", "a as json");
    EXPECT_EQ(Resources::LoadText("T/a")->text, "a as json") << ".json outranks .txt";
    std::filesystem::remove(content.root / "T/a.json");
    std::filesystem::remove(content.root / "T/a.txt");
    EXPECT_FALSE(Resources::Exists("T/a")) << "removed files are gone";
    std::vector<std::string> names;
    for (const TextResource& t : Resources::LoadAllText("T"))
        names.push_back(t.name);
    EXPECT_EQ(names, std::vector<std::string>{"b"});
}

TEST_F(ResourcesTest, SettingsByTypeNameFallBackQuietly) {
    LogCapture log;
    EXPECT_FALSE(Resources::LoadSettings<Header>("Header"));
    EXPECT_TRUE(log.Entries().empty());
    // Uses 1 because stars defaults to 3, so the check shows that the value came from the file.
    content.Write("Header.json", R"({"stars": 1})");
    std::optional<Header> h = Resources::LoadSettings<Header>("Header");
    ASSERT_TRUE(h);
    EXPECT_EQ(h->stars, 1);
    EXPECT_EQ(h->title, "") << "absent members keep their defaults";
}

TEST_F(ResourcesTest, PathsCannotLeaveTheContentRoot) {
    // This lands beside the content root, inside the temporary folder. The file really exists, so
    // a failed load below means the path was refused and not merely that nothing was found.
    content.Write("../secret.txt", "do not read");
    content.Write("inside.txt", "fine");
    // The link's own path is inside the root but its target is not, so checking the path text
    // alone would let it through.
    std::filesystem::create_symlink(content.root.parent_path() / "secret.txt", content.root / "link.txt");
    // The list also holds \"./inside\", which names an existing file: a path with a dot segment is
    // refused even when it stays within the root.
    const char* refused[] = {"../secret", "/etc/passwd", "a/../../secret", "link", "./inside", "..\\secret",
                             ""};
    for (const char* path : refused)
        EXPECT_FALSE(Resources::LoadText(path)) << path;
    EXPECT_TRUE(Resources::LoadText("inside"));
    EXPECT_TRUE(Resources::LoadAllText("..").empty());
    // An empty folder name lists the root itself, where link.txt lies, so the listing must not
    // follow the link either.
    for (const TextResource& t : Resources::LoadAllText(""))
        EXPECT_NE(t.text, "do not read");
}

TEST_F(ResourcesTest, AsyncLoadsCompleteOnALaterFrame) {
    content.Write("H/a.json", R"({"title": "a"})");
    ManualClock clock;
    Engine engine(clock);
    auto request = Resources::LoadAsync<Header>("H/a", &engine);
    auto missing = Resources::LoadTextAsync("H/none", &engine);
    // Even a small file that is already there does not complete within the call; the request
    // finishes during RunFrame.
    EXPECT_FALSE(request->isDone());
    clock.Advance(0.02);
    engine.RunFrame();
    ASSERT_TRUE(request->isDone());
    EXPECT_EQ(request->asset()->title, "a");
    // A missing file still completes its request, with an empty asset, so a caller waiting on
    // isDone does not wait forever.
    EXPECT_TRUE(missing->isDone());
    EXPECT_FALSE(missing->asset());
}
