/*
 * Checks that a whole-file write goes through a neighbouring temporary file which then takes the
 * target's place, so a failed write leaves the old content readable. The helpers read, write and
 * inspect real files inside temporary folders. Failures fall into two steps: WriteFailed while
 * producing the temporary, its folder included, and ReplaceFailed when the finished temporary
 * cannot take the target's name.
 */
#include "engine/base/WriteFileReplacing.h"

#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <sstream>
#include <sys/stat.h>
#include <unistd.h>

using namespace Orvo;
namespace fs = std::filesystem;

namespace {

// Binary mode keeps the bytes as stored; a file that cannot be opened reads as an empty string.
std::string ReadText(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

void WriteText(const fs::path& path, const std::string& text) {
    // The stream is a temporary object, so it is flushed and closed by the end of this statement.
    std::ofstream(path, std::ios::binary) << text;
}

fs::path Temporary(const fs::path& file) {
    fs::path temporary = file;
    // Appends to the name without a separator: state.json becomes state.json.tmp in the same
    // folder.
    temporary += ".tmp";
    return temporary;
}

mode_t ModeOf(const fs::path& path) {
    struct stat info {};
    EXPECT_EQ(::stat(path.c_str(), &info), 0) << path;
    return info.st_mode & 0777;
}

} // namespace

TEST(WriteFileReplacing, ReplacesTheFileAndLeavesNoTemporary) {
    TestSupport::TempDir dir("replace");
    const fs::path file = dir.path() / "nested" / "folder" / "state.json";

    // The nested folders do not exist yet, so the call has to make them. The longest text goes
    // first, so old bytes left behind by a shorter write would show up.
    ASSERT_TRUE(WriteFileReplacing(file, "first, and longer than the second"));
    EXPECT_EQ(ReadText(file), "first, and longer than the second");
    ASSERT_TRUE(WriteFileReplacing(file, "second"));
    EXPECT_EQ(ReadText(file), "second");
    ASSERT_TRUE(WriteFileReplacing(file, ""));
    EXPECT_EQ(ReadText(file), "");
    EXPECT_FALSE(fs::exists(Temporary(file)));
}

TEST(WriteFileReplacing, PrivateFileIsOwnerOnlyEvenOverOlderFilesWithWiderRights) {
    TestSupport::TempDir dir("private");
    const fs::path file = dir.path() / "prefs.json";
    WriteText(file, "old");
    // A leftover temporary keeps its own mode when merely reopened, so the 0600 check below also
    // covers rights carried over from this file.
    WriteText(Temporary(file), "left by a crash");
    ::chmod(file.c_str(), 0644);
    ::chmod(Temporary(file).c_str(), 0666);

    ASSERT_TRUE(WriteFileReplacing(file, "secret", FileAccess::Private));
    EXPECT_EQ(ReadText(file), "secret");
    EXPECT_EQ(ModeOf(file), 0600u);
}

// Each way a write can fail reports which step failed and leaves what was there before.
TEST(WriteFileReplacing, FailureReportsTheStepAndKeepsTheOldFile) {
    struct Case {
        const char* name;
        // Prepares the folder around `file` (which holds "old") so the write fails; false: cannot here.
        std::function<bool(const fs::path& folder, const fs::path& file)> arrange;
        FileWriteStatus expected;
    };
    const Case cases[] = {
        {"unwritable folder",
         [](const fs::path& folder, const fs::path&) {
             ::chmod(folder.c_str(), 0500);
             return ::access(folder.c_str(), W_OK) != 0; // the superuser writes anyway
         },
         FileWriteStatus::WriteFailed},
        {"temporary name taken by a folder",
         [](const fs::path&, const fs::path& file) {
             fs::create_directory(Temporary(file));
             return true;
         },
         FileWriteStatus::WriteFailed},
        {"file is a folder with content",
         [](const fs::path&, const fs::path& file) {
             // A file cannot be renamed over a directory, so the temporary gets written and the
             // last step fails.
             fs::remove(file);
             fs::create_directory(file);
             WriteText(file / "inside", "old");
             return true;
         },
         FileWriteStatus::ReplaceFailed},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TestSupport::TempDir dir("fail");
        const fs::path folder = dir.path() / "data";
        fs::create_directory(folder);
        const fs::path file = folder / "state.json";
        WriteText(file, "old");
        // Write permission comes back whether the case runs or is skipped; without it the folder's
        // content could not be deleted.
        if (!c.arrange(folder, file)) {
            ::chmod(folder.c_str(), 0700);
            continue;
        }

        const FileWriteResult result = WriteFileReplacing(file, "new");
        ::chmod(folder.c_str(), 0700);

        EXPECT_FALSE(result);
        EXPECT_EQ(result.status, c.expected);
        EXPECT_TRUE(result.error) << "a failure carries its reason";
        if (fs::is_directory(file)) {
            EXPECT_EQ(ReadText(file / "inside"), "old");
        } else {
            EXPECT_EQ(ReadText(file), "old");
        }
        // Not checked for WriteFailed, where the second case itself put a folder under the
        // temporary's name.
        if (c.expected == FileWriteStatus::ReplaceFailed) {
            EXPECT_FALSE(fs::exists(Temporary(file))) << "the written temporary is removed again";
        }
    }
}

TEST(WriteFileReplacing, FolderThatCannotBeMadeIsAWriteFailure) {
    TestSupport::TempDir dir("nofolder");
    // A regular file stands where the parent folder would have to be.
    WriteText(dir.path() / "plain", "a file, not a folder");

    const FileWriteResult result = WriteFileReplacing(dir.path() / "plain" / "state.json", "new");
    EXPECT_EQ(result.status, FileWriteStatus::WriteFailed);
    EXPECT_EQ(ReadText(dir.path() / "plain"), "a file, not a folder");
}
