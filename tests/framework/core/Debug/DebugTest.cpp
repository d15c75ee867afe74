/*
 * Covers the debugging helpers: logging that is active only in debug builds, build information
 * read from a JSON resource, deep link parsing, and exceptions that carry a stack trace. The
 * logging and build information tests change process-wide state, namely the debug flag, the loader
 * and the cached dictionary, and so share a fixture that starts from a fresh state. The link and
 * exception tests need no setup. Log output is checked through a capture object that must exist
 * before the calls it records.
 */
#include "engine/base/LogCapture.h"
#include "engine/scene/Engine.h"
#include "engine/scene/SceneObject.h"
#include "engine/time/Clock.h"
#include "framework/core/Debug/AssertionException.h"
#include "framework/core/Debug/BuildInfoSource.h"
#include "framework/core/Debug/CustomDebug.h"
#include "framework/core/Debug/DeepLinkParser.h"
#include "tests/support/ProcessReset.h"

#include <gtest/gtest.h>

using namespace Modules::General;

namespace {

// The member resets process state before each test body. TearDown removes the loader because a
// test may install a lambda that refers to its own local variables, which must not be called once
// the test has ended.
class BuildInfoTest : public ::testing::Test {
    Orvo::Testing::FreshProcessState fresh;

protected:
    void TearDown() override { SetBuildInfoLoader(nullptr); }
};

TEST_F(BuildInfoTest, CustomDebugIsSilentOutsideDebugBuilds) {
    Orvo::LogCapture log;
    // The flag is read at each call, so it can be switched in mid-test: the calls before the
    // switch leave no entry, the two after it leave exactly two.
    BuildInfo::SetDebugBuild(false);
    CustomDebug::Log("quiet");
    CustomDebug::LogWarningFormat("{0}", 1);
    EXPECT_FALSE(CustomDebug::Enable());
    EXPECT_TRUE(log.Entries().empty());
    BuildInfo::SetDebugBuild(true);
    CustomDebug::LogWarning(42);
    CustomDebug::LogErrorFormat("{0} of {1}", 1, 2);
    ASSERT_EQ(log.Entries().size(), 2u);
    EXPECT_EQ(log.Entries()[0].message, "42");
    EXPECT_EQ(log.Entries()[0].level, Orvo::LogLevel::Warning);
    EXPECT_EQ(log.Entries()[1].message, "1 of 2");
}

// The context object adds its name in brackets before the message, and a reference and a pointer
// give the same result. The level passes through unchanged.
TEST_F(BuildInfoTest, CustomDebugNamesTheContextObjectGivenByReferenceOrPointer) {
    Orvo::ManualClock clock;
    Orvo::Engine engine{clock};
    Orvo::SceneObject& cannon = engine.CreateObject("Cannon");
    Orvo::LogCapture log;
    BuildInfo::SetDebugBuild(true);
    CustomDebug::LogWarning("jammed", cannon);
    CustomDebug::LogError(std::string("stuck"), &cannon);
    // A null context only drops the prefix; the message is still logged.
    CustomDebug::Log("alone", static_cast<Orvo::SceneObject*>(nullptr));
    ASSERT_EQ(log.Entries().size(), 3u);
    EXPECT_EQ(log.Entries()[0].message, "[Cannon] jammed");
    EXPECT_EQ(log.Entries()[0].level, Orvo::LogLevel::Warning);
    EXPECT_EQ(log.Entries()[1].message, "[Cannon] stuck");
    EXPECT_EQ(log.Entries()[1].level, Orvo::LogLevel::Error);
    EXPECT_EQ(log.Entries()[2].message, "alone");
    BuildInfo::SetDebugBuild(false);
    CustomDebug::LogWarning("jammed", cannon);
    EXPECT_EQ(log.Entries().size(), 3u);
}

// Two lookups, one of them for a key the text lacks, run the loader once: the parsed dictionary is
// kept, and a missing key gives empty text without a second read.
TEST_F(BuildInfoTest, DictionaryReadsTheResourceOnceAndMissingKeysAreEmpty) {
    int loads = 0;
    SetBuildInfoLoader([&](const std::string& path) -> std::optional<std::string> {
        ++loads;
        EXPECT_EQ(path, "jenkins_build_info");
        return R"({"BuildNumber":"17","GitBranch":"main"})";
    });
    EXPECT_EQ(BuildInfo::GetInfoByKey(BuildInfo::BuildNumberKey), "17");
    EXPECT_EQ(BuildInfo::GetInfoByKey(BuildInfo::GitCommitHashKey), "");
    EXPECT_EQ(loads, 1);
}

// Installing the loader parses nothing. The bad text surfaces as an exception from the first
// lookup, so callers of GetInfoByKey must expect it there.
TEST_F(BuildInfoTest, TextThatIsNotJsonFailsOnFirstUse) {
    SetBuildInfoLoader([](const std::string&) -> std::optional<std::string> { return "{not json"; });
    EXPECT_ANY_THROW(BuildInfo::GetInfoByKey(BuildInfo::BranchKey));
}

// A resource that is not there differs from a broken one: lookups return empty text and do not
// throw.
TEST_F(BuildInfoTest, MissingResourceGivesAnEmptyDictionary) {
    EXPECT_TRUE(BuildInfo::BuildInfoDictionary().empty());
    EXPECT_EQ(BuildInfo::GetInfoByKey("BuildNumber"), "");
}

// The host is not part of the path, and the path chunk comes without its leading slash or the
// query.
TEST(DeepLinkParser, SplitsPathAndQuery) {
    const std::string link = "scheme://host/a/b?x=1&y=2";
    EXPECT_EQ(DeepLinkParser::GetPathChunk(link), "a/b");
    EXPECT_EQ(DeepLinkParser::GetSplittedPath(link), (std::vector<std::string>{"a", "b"}));
    EXPECT_EQ(DeepLinkParser::GetParametersChunk(link), "x=1&y=2");
    auto all = DeepLinkParser::GetAllParameters(link);
    ASSERT_TRUE(all);
    EXPECT_EQ(*all, (std::map<std::string, std::string>{{"x", "1"}, {"y", "2"}}));
    EXPECT_EQ(DeepLinkParser::GetParameterValue(link, "y"), "2");
}

// Missing parts are reported in two ways: the functions that return a collection give an empty
// optional, while those that return text give an empty string.
TEST(DeepLinkParser, EdgeCases) {
    EXPECT_FALSE(DeepLinkParser::GetAllParameters("scheme://host/a"));
    EXPECT_EQ(DeepLinkParser::GetParameterValue("scheme://host/a", "x"), "");
    EXPECT_EQ(DeepLinkParser::GetPathChunk("no-slash"), "");
    EXPECT_FALSE(DeepLinkParser::GetSplittedPath("scheme://host"));
    // A double slash keeps its empty segment, so the positions of later segments do not shift.
    EXPECT_EQ(DeepLinkParser::GetSplittedPath("s://h/a//b"), (std::vector<std::string>{"a", "", "b"}));
    // Whole names only, and pattern characters in a name are plain text.
    EXPECT_EQ(DeepLinkParser::GetParameterValue("s://h/p?ax=5&x=7", "x"), "7");
    // Looking for "x" must not match the end of "ax", or this would return 5.
    EXPECT_EQ(DeepLinkParser::GetParameterValue("s://h/p?ax=5", "x"), "");
    EXPECT_EQ(DeepLinkParser::GetParameterValue("s://h/p?a.b=1", ".*"), "");
    // Name and value split at the first equals sign; later ones belong to the value, so the result
    // is "1=2".
    EXPECT_EQ(DeepLinkParser::GetParameterValue("s://h/p?k=1=2", "k"), "1=2");
    EXPECT_EQ((*DeepLinkParser::GetAllParameters("s://h/p?k=1=2&flag"))["flag"], "");
}

TEST(AssertionException, StackTraceIsRenderedOnceAndKept) {
    try {
        throw AssertionException("failed");
    } catch (const AssertionException& e) {
        const std::string& first = e.StackTrace();
        EXPECT_FALSE(first.empty());
        // Comparing addresses, not text, shows that the second call returns the kept string and
        // does not render again.
        EXPECT_EQ(&first, &e.StackTrace());
        EXPECT_EQ(ExceptionExtensions::GetStackTraceWithoutHiddenMethods(e), first);
        EXPECT_EQ(std::string(e.what()), "failed");
    }
    // An exception that is not an AssertionException carries no trace, so the helper returns empty
    // text.
    EXPECT_EQ(ExceptionExtensions::GetStackTraceWithoutHiddenMethods(std::runtime_error("x")), "");
}

} // namespace
