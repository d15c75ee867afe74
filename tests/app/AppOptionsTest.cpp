#include "app/AppOptions.h"

#include <gtest/gtest.h>

using namespace Tumblix::App;

TEST(AppOptions, ReadsEveryFlag) {
    auto r = ParseAppOptions(
        {"--headless", "--frames", "300", "--content", "c", "--data", "d", "--screenshot", "s.png"});
    ASSERT_EQ(r.error, "");
    EXPECT_TRUE(r.options.headless);
    EXPECT_EQ(r.options.frames, 300);
    EXPECT_EQ(r.options.contentDir, "c");
    EXPECT_EQ(r.options.dataDir, "d");
    EXPECT_EQ(r.options.screenshot, "s.png");
}

TEST(AppOptions, RejectsBadCommandLines) {
    struct Case {
        std::vector<std::string> args;
        std::string error;
    };
    const Case cases[] = {
        {{"--frobnicate"}, "unknown option '--frobnicate'"},
        {{"--frames"}, "--frames needs a value"},
        {{"--frames", "-3"}, "--frames wants a whole number of frames, not '-3'"},
        {{"--frames", "12x"}, "--frames wants a whole number of frames, not '12x'"},
        {{"--data", ""}, "--data needs a non-empty value"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ParseAppOptions(c.args).error, c.error) << c.args[0];
}
