#include "framework/extras/Data/ExtendedVersion.h"

#include "framework/core/Exceptions.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

using namespace Modules::General;

TEST(ExtendedVersion, ComparesByValueThenByWrittenText) {
    struct Case {
        const char* a;
        const char* b;
        int order;
    };
    for (Case c : {Case{"1.2", "1.2.0", -1},
                   {"1.10", "1.9", 1},
                   {"1.02", "1.2", -1},
                   {"1.+2", "1.2", -1},
                   {"1.2.3", "1.2.3", 0},
                   {"2", "1.9.9", 1},
                   {"1.0.0.7", "1.0.0.10", -1}}) {
        ExtendedVersion a(c.a), b(c.b);
        EXPECT_EQ(a.CompareTo(b), c.order) << c.a << " vs " << c.b;
        EXPECT_EQ(b.CompareTo(a), -c.order) << c.b << " vs " << c.a;
        EXPECT_EQ(a == b, c.order == 0) << c.a << " vs " << c.b;
    }
    EXPECT_TRUE(ExtendedVersion("1.2") < ExtendedVersion("1.2.0"));
    EXPECT_TRUE(ExtendedVersion("1.10") >= ExtendedVersion("1.9"));
}

TEST(ExtendedVersion, EqualityRespectsHowComponentsWereWritten) {
    EXPECT_EQ(ExtendedVersion("1.2.3"), ExtendedVersion(std::vector<int>{1, 2, 3}));
    EXPECT_NE(ExtendedVersion("1.02"), ExtendedVersion("1.2"));
    EXPECT_EQ(ExtendedVersion("1.02").Clone().ToString(), "1.2");
    EXPECT_EQ(ExtendedVersion("1.2.3").GetHashCode(),
              ExtendedVersion(std::vector<int>{1, 2, 3}).GetHashCode());
    ExtendedVersion spaced(" 1. 2");
    EXPECT_EQ(spaced.ToString(), " 1. 2");
    EXPECT_EQ(spaced.CompareTo(ExtendedVersion("1.2")), -1);
}

TEST(ExtendedVersion, MalformedInputFailsWithItsMessage) {
    struct Case {
        const char* text;
        const char* message;
    };
    for (Case c : {Case{"", "Empty version string is not allowed!"},
                   {"  ", "Empty version string is not allowed!"},
                   {"1..2", "Can't parse version !"},
                   {"1.a", "Can't parse version a!"}}) {
        try {
            ExtendedVersion version(c.text);
            ADD_FAILURE() << c.text << " parsed";
        } catch (const ArgumentException& error) {
            EXPECT_STREQ(error.what(), c.message);
        }
    }
    try {
        ExtendedVersion version("1.-1");
        ADD_FAILURE();
    } catch (const ArgumentOutOfRangeException& error) {
        EXPECT_STREQ(error.what(), "Negative version numbers like -1 are not allowed!");
        EXPECT_EQ(error.ParamName(), "subversion");
    }
    EXPECT_THROW(ExtendedVersion(std::vector<int>{}), ArgumentException);
    EXPECT_THROW(ExtendedVersion(std::vector<int>{1, -3}), ArgumentOutOfRangeException);
}

TEST(ExtendedVersion, ComparingWithOtherObjects) {
    ExtendedVersion version("1.0");
    EXPECT_EQ(version.CompareTo(std::any()), 1);
    EXPECT_EQ(version.CompareTo(std::any(ExtendedVersion("1.1"))), -1);
    try {
        version.CompareTo(std::any(std::string("1.0")));
        ADD_FAILURE();
    } catch (const ArgumentException& error) {
        EXPECT_STREQ(error.what(), "Argument must be Modules.General.ExtendedVersion instance!");
    }
    EXPECT_FALSE(version.Equals(std::any(std::string("1.0"))));
}
