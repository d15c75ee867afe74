/*
 * Checks ParseAppOptions through the two things it returns: the options read and an error text,
 * empty on success. Accepted command lines are compared field by field, refused ones by their
 * exact message, so rewording a message in the parser fails these tests.
 */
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
    // Flags left out of the command line keep their defaults.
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
    // A missing value and an empty one get different messages. "Arcade:1" and "None:0" have the
    // right shape, so there the mode name is what is refused; "12x" and "2x" show that a number
    // must use up its whole text.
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

TEST(AppOptions, ReadsScriptedAimsAsAutoplay) {
    auto r = ParseAppOptions({"--level", "Classic:0", "--aims", "0.25,0.5;1,0;0.125,1"});
    ASSERT_EQ(r.error, "");
    // No --autoplay was given: --aims alone turns it on.
    EXPECT_TRUE(r.options.autoplay);
    ASSERT_EQ(r.options.aims.size(), 3u);
    const float expected[][2] = {{0.25f, 0.5f}, {1.0f, 0.0f}, {0.125f, 1.0f}};
    for (size_t i = 0; i < 3; ++i) {
        EXPECT_FLOAT_EQ(r.options.aims[i].x, expected[i][0]) << i;
        EXPECT_FLOAT_EQ(r.options.aims[i].y, expected[i][1]) << i;
    }
}

TEST(AppOptions, RejectsBadAims) {
    // Covers missing numbers, stray separators, spaces and values outside 0 to 1. "nan" matters
    // because it compares false with both bounds, so a test for "below 0 or above 1" would let it
    // through.
    const std::string bad[] = {
        "",        "0.5",      "0.5,",    ",0.5",    "0.5,0.5;", ";0.5,0.5", "0.5;0.5", "0.5,0.5,1",
        "1.5,0.5", "0.5,-0.1", "nan,0.5", "inf,0.5", "0.5, 0.5", "0.5,0.5x", "a,b",     "0.5,0.5;;0.1,0.1"};
    for (const std::string& aims : bad) {
        auto r = ParseAppOptions({"--aims", aims});
        EXPECT_EQ(r.error, "--aims wants X,Y;X,Y... with each coordinate from 0 to 1, not '" + aims + "'")
            << aims;
        // Holds even when the first pair is good, as in "0.5,0.5;": a refused list leaves no
        // partial aims behind.
        EXPECT_TRUE(r.options.aims.empty()) << aims;
    }
    EXPECT_EQ(ParseAppOptions({"--aims"}).error, "--aims needs a value");
}
