/*
 * Checks which addresses the opener accepts and what it hands to the system, without starting a
 * process. The fixture replaces the launcher with a lambda that records each argument list and
 * returns the result the test has chosen, so one setup covers both the command and the report of a
 * failed start.
 */
#include "engine/platform/UrlOpener.h"

#include "engine/base/LogCapture.h"

#include <gtest/gtest.h>

using namespace Orvo;

namespace {

struct UrlOpenerTest : ::testing::Test {
    std::vector<std::vector<std::string>> launched;
    bool launchSucceeds = true;
    LogCapture log;

    UrlOpenerTest() {
        UrlOpener::SetLauncher([this](const std::vector<std::string>& argv) {
            launched.push_back(argv);
            return launchSucceeds;
        });
    }
    // The launcher lambda holds a pointer to this fixture, so it is taken out here; a later Open
    // would otherwise write into a destroyed vector.
    ~UrlOpenerTest() override { UrlOpener::SetLauncher(nullptr); }
};

} // namespace

TEST_F(UrlOpenerTest, OnlyHttpAndHttpsAddressesWithAHostAreOpened) {
    struct Case {
        const char* url;
        bool allowed;
    };
    const Case cases[] = {
        {"https://play.example.com/store/apps/details?id=com.tumblix.game", true},
        {"http://example.com", true},
        {"HTTPS://Example.com/a#b", true},
        {"https://user@example.com:8080/x", true},
        {"", false},
        {"example.com", false},
        {"file:///etc/passwd", false},
        {"javascript:alert(1)", false},
        {"market://details?id=x", false},
        {"-https://example.com", false},
        {"https://", false},
        {"http:///path", false},
        {"https://:80/x", false},
        {"https://example.com/a b", false},
        {"https://example.com/$(reboot)\n", false},
        {"https://example.com/\t", false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(UrlOpener::IsAllowed(c.url), c.allowed) << c.url;
}

TEST_F(UrlOpenerTest, TheSystemOpenerGetsTheAddressAsItsOneArgument) {
    // Shell syntax stays inside the one argument: no shell ever reads it.
    const std::string url = "https://example.com/?q=a;b&c=$(x)|y'z\"";
    EXPECT_TRUE(UrlOpener::Open(url));
    ASSERT_EQ(launched.size(), 1u);
    EXPECT_EQ(launched[0], (std::vector<std::string>{"xdg-open", url}));
}

TEST_F(UrlOpenerTest, ARefusedAddressOrAFailedStartIsReportedAndNotOpened) {
    EXPECT_FALSE(UrlOpener::Open("file:///etc/passwd"));
    // The refusal comes before the launcher is called, so nothing is recorded although
    // launchSucceeds is still true.
    EXPECT_TRUE(launched.empty());
    EXPECT_TRUE(log.Contains("Refused to open"));

    launchSucceeds = false;
    EXPECT_FALSE(UrlOpener::Open("https://example.com"));
    EXPECT_TRUE(log.Contains("Could not start xdg-open"));
}
