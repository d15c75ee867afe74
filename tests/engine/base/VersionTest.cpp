/*
 * Checks that version text parses into two to four numeric components, compares component by
 * component, and is refused when malformed.
 */
#include "engine/base/Version.h"

#include <gtest/gtest.h>

#include <stdexcept>

using namespace Orvo;

TEST(Version, ParsesTwoToFourComponentsAndOrdersMissingOnesFirst) {
    EXPECT_EQ(Version::Parse("14.5"), Version(14, 5));
    EXPECT_EQ(Version::Parse(" 1 . 2.3 ").ToString(), "1.2.3");
    EXPECT_EQ(Version::Parse("1.0.0.7").Revision(), 7);
    EXPECT_EQ(Version::Parse("1.2").Build(), -1);
    // A missing component counts as -1, so 1.2 sorts before 1.2.0.
    EXPECT_LT(Version::Parse("1.2"), Version::Parse("1.2.0"));
    EXPECT_LT(Version::Parse("1.2.9"), Version::Parse("1.10"));
    EXPECT_GT(Version::Parse("2.0"), Version::Parse("1.99.99.99"));
    // The last entry is one above the largest 32-bit int.
    for (const char* bad : {"", "1", "1.", ".1", "1.2.3.4.5", "1.-2", "a.b", "1..2", "1.2147483648"})
        EXPECT_FALSE(Version::TryParse(bad)) << bad;
    EXPECT_THROW(Version::Parse("x"), std::invalid_argument);
}
