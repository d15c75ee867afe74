/*
 * Checks two limits on the values file: which settings paths count as inside the content folder,
 * and which files a fetch agrees to read. Both tests run a table of cases over files made in a
 * temporary folder. The second runs a whole fetch per case, then compares the callback's result
 * and, for failures, the captured log.
 */
#include "platform/desktop/sdk/RemoteConfigStandIn.h"

#include "engine/base/LogCapture.h"
#include "engine/resources/Resources.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

namespace {

using Orvo::RemoteConfigStandIn;

// The settings path may name only a file inside the content folder.
TEST(RemoteConfigStandIn, TheValuesFileOfTheSettingsStaysInsideTheContentFolder) {
    TestSupport::TempDir content("remote_content");
    const std::filesystem::path previous = Orvo::Resources::contentRoot();
    Orvo::Resources::SetContentRoot(content.path());
    std::filesystem::create_directories(content.path() / "Config");
    // This link sits inside the folder but leads out of it, so "Config/out/passwd" must be refused
    // although it holds no "..".
    std::filesystem::create_symlink("/etc", content.path() / "Config" / "out");
    struct Case {
        const char* path;
        bool inside;
    };
    const Case cases[] = {
        {"", true},
        {"RemoteConfigValues.json", true},
        {"Config/values.json", true},
        {"Config/./values.json", true},
        {"/etc/passwd", false},
        {"/dev/zero", false},
        {"../passwd", false},
        {"Config/../../passwd", false},
        {"Config/out/passwd", false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(RemoteConfigStandIn::IsInsideContent(c.path), c.inside) << c.path;
    // The root is process-wide, and the temporary folder is deleted when this test returns.
    Orvo::Resources::SetContentRoot(previous);
}

// A values file that is no regular file, or larger than the limit, fails the fetch with a message instead of
// never ending or filling the memory; one within the limit is read.
TEST(RemoteConfigStandIn, AValuesFileThatIsNoRegularFileOrTooLargeFailsTheFetch) {
    TestSupport::TempDir folder("remote_limits");
    const std::filesystem::path big = folder.path() / "big.json";
    {
        std::ofstream out(big);
        // The value alone is as long as the limit; the other 9 characters push the file past it.
        out << "{\"k\": \"" << std::string(RemoteConfigStandIn::MaxValuesFileBytes, 'v') << "\"}";
    }
    const std::filesystem::path small = folder.path() / "small.json";
    std::ofstream(small) << R"({"k": "v"})";
    struct Case {
        std::filesystem::path file;
        bool succeeds;
        const char* message;
    };
    const Case cases[] = {
        {"/dev/zero", false, "not a regular file"},
        {folder.path(), false, "not a regular file"},
        {big, false, "larger than"},
        {small, true, ""},
    };
    for (const Case& c : cases) {
        Orvo::LogCapture log;
        RemoteConfigStandIn remote;
        remote.SetStateDirectory(folder.path() / "state");
        remote.SetRemoteValuesFile(c.file);
        // Starts as the opposite of the expected result, so a callback that never runs fails the
        // check.
        bool result = !c.succeeds;
        remote.Fetch(0, [&result](bool succeeded) { result = succeeded; });
        remote.WaitUntilIdle();
        EXPECT_EQ(result, c.succeeds) << c.file;
        if (!c.succeeds) {
            EXPECT_TRUE(log.Contains(c.message)) << c.file;
        }
    }
}

} // namespace
