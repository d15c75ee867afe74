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
    EXPECT_FALSE(r.options.autoplay);
    EXPECT_EQ(r.options.levelMode, "");

    auto level = ParseAppOptions({"--level", "Ricochet:3", "--autoplay"});
    ASSERT_EQ(level.error, "");
    EXPECT_EQ(level.options.levelMode, "Ricochet");
    EXPECT_EQ(level.options.levelIndex, 3);
    EXPECT_TRUE(level.options.autoplay);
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
        {{"--level"}, "--level needs a value"},
        {{"--level", "Classic"},
         "--level wants MODE:INDEX (a mode name and a level number from 0), not 'Classic'"},
        {{"--level", "Arcade:1"},
         "--level wants MODE:INDEX (a mode name and a level number from 0), not 'Arcade:1'"},
        {{"--level", "None:0"},
         "--level wants MODE:INDEX (a mode name and a level number from 0), not 'None:0'"},
        {{"--level", "Classic:-1"},
         "--level wants MODE:INDEX (a mode name and a level number from 0), not 'Classic:-1'"},
        {{"--level", "Classic:2x"},
         "--level wants MODE:INDEX (a mode name and a level number from 0), not 'Classic:2x'"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ParseAppOptions(c.args).error, c.error) << c.args[0];
}
