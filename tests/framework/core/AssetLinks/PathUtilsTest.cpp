/*
 * Checks path helpers first as pure text rules and then against real folders. The text cases need
 * no files; the search test builds a temporary tree and makes it the content root. Data root and
 * content root are process-wide, so a test that changes one sets it back before it ends.
 */
#include "framework/core/AssetLinks/PathUtils.h"

#include "engine/resources/Resources.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

#include <fstream>
#include <unistd.h>

using namespace Modules::General;
namespace fs = std::filesystem;

// Some results surprise. RemovePathExtension gives "" when there is no extension or nothing before
// the dot, so "Foo" does not come back as "Foo". RemoveLastPathComponent ignores a trailing slash
// and turns "/a" into "", not "/". ValidatePathSeparators also drops the leading separator, so a
// rooted path comes out relative.
TEST(PathUtils, TextRules) {
    struct Case {
        const char* operation;
        std::string result;
        std::string expected;
    };
    // The helpers run while this table is being built; the loop below just compares, and the
    // operation text names the failing row.
    const Case cases[] = {
        {"RemoveLastPathComponent a", PathUtils::RemoveLastPathComponent("a"), ""},
        {"RemoveLastPathComponent /a", PathUtils::RemoveLastPathComponent("/a"), ""},
        {"RemoveLastPathComponent a/b", PathUtils::RemoveLastPathComponent("a/b"), "a"},
        {"RemoveLastPathComponent a/b/", PathUtils::RemoveLastPathComponent("a/b/"), "a"},
        {"RemoveLastPathComponent /a/b", PathUtils::RemoveLastPathComponent("/a/b"), "/a"},
        {"RemoveLastPathComponent ab", PathUtils::RemoveLastPathComponent("ab"), ""},
        {"RemovePathExtension file.txt", PathUtils::RemovePathExtension("file.txt"), "file"},
        {"RemovePathExtension a.b.c", PathUtils::RemovePathExtension("a.b.c"), "a.b"},
        {"RemovePathExtension .bashrc", PathUtils::RemovePathExtension(".bashrc"), ""},
        {"RemovePathExtension file.", PathUtils::RemovePathExtension("file."), ""},
        {"RemovePathExtension Foo", PathUtils::RemovePathExtension("Foo"), ""},
        {"AppendPathComponent", PathUtils::AppendPathComponent("a/b", "c.png"), "a/b/c.png"},
        {"AppendPathComponent slash", PathUtils::AppendPathComponent("a/", "c"), "a/c"},
        {"AppendPathComponent rooted", PathUtils::AppendPathComponent("a", "/c"), "/c"},
        {"AppendPathExtension", PathUtils::AppendPathExtension("a", "png"), "a.png"},
        {"AppendWwwFilePrefix", PathUtils::AppendWwwFilePrefix("/x"), "file:///x"},
        {"AppendWwwFilePrefix present", PathUtils::AppendWwwFilePrefix("jar:file:///x"), "jar:file:///x"},
        {"AppendWwwJarPrefix", PathUtils::AppendWwwJarPrefix("file:///x"), "jar:file:///x"},
        {"AppendWwwJarPrefix anywhere", PathUtils::AppendWwwJarPrefix("x/jar:y"), "x/jar:y"},
        {"ShellString", PathUtils::ShellString("a b"), "\"a b\""},
        {"ValidatePathSeparators", PathUtils::ValidatePathSeparators("\\a\\b//c/"), "a/b/c"},
        {"ValidatePathSeparators empty", PathUtils::ValidatePathSeparators("//"), ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.result, c.expected) << c.operation;
}

TEST(PathUtils, StreamingFilesAreUnderTheDataRoot) {
    PathUtils::SetDataRoot("/data/stream");
    EXPECT_EQ(PathUtils::GetDataRoot(), "/data/stream");
    // Name and extension are simply joined to the root: no such file exists, and none is needed.
    EXPECT_EQ(PathUtils::GetStreamingAssetsCsv("levels"), "/data/stream/levels.csv");
    EXPECT_EQ(PathUtils::GetStreamingAssetsPng("icon"), "/data/stream/icon.png");
    EXPECT_EQ(PathUtils::GetStreamingAssetsCaf("beep"), "/data/stream/beep.caf");
    EXPECT_EQ(PathUtils::GetStreamingAssetsFile("raw"), "/data/stream/raw");
    // An empty root restores the default folder under the content root, and leaves the process
    // that way for later tests.
    PathUtils::SetDataRoot("");
    EXPECT_EQ(PathUtils::GetDataRoot(), (Orvo::Resources::contentRoot() / "StreamingAssets").string());
}

TEST(PathUtils, DirectoryPatternsCompareNamesFromTheEnd) {
    // An empty pattern has no name left to compare, so it matches.
    EXPECT_TRUE(PathUtils::IsDirectoryInDirectoriesPattern("/x/Game/Levels", ""));
    // Levels is compared with Levels, then Game with Game. The pattern is then used up, so the
    // leading x does not matter.
    EXPECT_TRUE(PathUtils::IsDirectoryInDirectoriesPattern("/x/Game/Levels", "Game/Levels"));
    // Names are compared with case, so "game" does not match "Game".
    EXPECT_FALSE(PathUtils::IsDirectoryInDirectoriesPattern("/x/Game/Levels", "game/Levels"));
    EXPECT_FALSE(PathUtils::IsDirectoryInDirectoriesPattern("/x/Game/Levels", "Other/Levels"));
    // The path runs out of names before the pattern does, which counts as no match.
    EXPECT_FALSE(PathUtils::IsDirectoryInDirectoriesPattern("/Levels", "x/Levels"));
}

TEST(PathUtils, FindsTheFirstFileOrDirectoryByPattern) {
    TestSupport::TempDir temp{"path_utils"};
    const fs::path& root = temp.path();
    fs::create_directories(root / "A" / "Levels");
    fs::create_directories(root / "B" / "Levels");
    // Two folders share the name Levels but hold different files, so a search that ignored the
    // parent folder could return the wrong one.
    std::ofstream(root / "A" / "Levels" / "one.json") << "{}";
    std::ofstream(root / "B" / "Levels" / "two.json") << "{}";
    fs::path previous = Orvo::Resources::contentRoot();
    Orvo::Resources::SetContentRoot(root);

    // The last part is matched against file names and the part before it against the folder; the
    // result is an absolute path.
    EXPECT_EQ(PathUtils::FindPathByPattern("A/Levels/*.json", PathPatternType::File),
              fs::absolute(root / "A" / "Levels" / "one.json").string());
    // Backslashes in a pattern are accepted as separators.
    EXPECT_EQ(PathUtils::FindPathByPattern("B\\Levels", PathPatternType::Directory),
              fs::absolute(root / "B" / "Levels").string());
    EXPECT_EQ(PathUtils::FindPathByPattern("Levels", PathPatternType::Directory),
              fs::absolute(root / "A" / "Levels").string()); // the first of two
    EXPECT_EQ(PathUtils::FindPathByPattern("C/*.json", PathPatternType::File), "");
    // Nothing remains of "//" once its separators are cleaned up, and an empty pattern finds no
    // file.
    EXPECT_EQ(PathUtils::FindPathByPattern("//", PathPatternType::File), "");
    // A value that is neither File nor Directory gives an empty result, not an exception.
    EXPECT_EQ(PathUtils::FindPathByPattern("Levels", static_cast<PathPatternType>(3)), "");

    // Done before temp is destroyed, or the content root would point at a deleted folder.
    Orvo::Resources::SetContentRoot(previous);
}
