/*
 * Checks that generated ids are well formed and distinct, and that each accepted spelling reads
 * back to the same value. Bad text makes Parse throw, while TryParse reports it through its
 * result.
 */
#include "engine/base/Guid.h"

#include <gtest/gtest.h>

#include <set>
#include <stdexcept>

using namespace Orvo;

TEST(Guid, NewGuidsAreVersionFourAndDistinct) {
    std::set<Guid> seen;
    for (int i = 0; i < 1000; ++i) {
        Guid guid = Guid::NewGuid();
        std::string text = guid.ToString();
        // Index 14 starts the third group and holds the version. Index 19 starts the fourth, whose
        // top two bits are binary 10, which leaves only 8, 9, a or b.
        ASSERT_EQ(text[14], '4');
        ASSERT_NE(std::string("89ab").find(text[19]), std::string::npos);
        ASSERT_FALSE(guid.IsEmpty());
        seen.insert(guid);
    }
    EXPECT_EQ(seen.size(), 1000u);
}

TEST(Guid, TextFormsRoundTripThroughParse) {
    Guid guid = Guid::Parse("0F8FAD5B-D9CB-469F-A165-70867728950E");
    EXPECT_EQ(guid.ToString(), "0f8fad5b-d9cb-469f-a165-70867728950e");
    EXPECT_EQ(guid.ToString("N"), "0f8fad5bd9cb469fa16570867728950e");
    EXPECT_EQ(Guid::Parse(guid.ToString("N")), guid);
    EXPECT_EQ(Guid::Parse("  {0f8fad5b-d9cb-469f-a165-70867728950e} "), guid);
    EXPECT_EQ(Guid::Parse("(0f8fad5b-d9cb-469f-a165-70867728950e)"), guid);
    EXPECT_EQ(Guid::Empty().ToString(), "00000000-0000-0000-0000-000000000000");
    EXPECT_TRUE(Guid::Parse("00000000000000000000000000000000").IsEmpty());
    // Parse reads the braced form, but ToString does not write it.
    EXPECT_THROW(guid.ToString("B"), std::invalid_argument);
}

TEST(Guid, MalformedTextIsRejected) {
    // Among these are 31 digits, a letter that is not hex, a wrong separator, a dash one place too
    // late and a brace closed by a parenthesis.
    for (const char* text :
         {"", "0f8fad5b", "0f8fad5bd9cb469fa16570867728950", "0f8fad5bd9cb469fa16570867728950g",
          "0f8fad5b-d9cb-469f-a165_70867728950e", "0f8fad5bd-9cb-469f-a165-70867728950e",
          "{0f8fad5b-d9cb-469f-a165-70867728950e)"}) {
        EXPECT_FALSE(Guid::TryParse(text)) << text;
    }
    EXPECT_THROW(Guid::Parse("nope"), std::invalid_argument);
}
