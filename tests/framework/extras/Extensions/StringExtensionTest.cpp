#include "framework/extras/Extensions/StringExtension.h"

#include <gtest/gtest.h>

TEST(StringExtension, SearchAndRemoval) {
    EXPECT_EQ(StringExtension::IndexOf("ab1c2", [](char c) { return c >= '0' && c <= '9'; }), 2);
    EXPECT_EQ(StringExtension::LastIndexOf("ab1c2", [](char c) { return c >= '0' && c <= '9'; }), 4);
    EXPECT_EQ(StringExtension::IndexOf("abc", [](char c) { return c == 'z'; }), -1);
    EXPECT_EQ(StringExtension::LastIndexOf("", [](char) { return true; }), -1);
    EXPECT_EQ(StringExtension::RemoveChars("a-b-c", '-'), "abc");
    EXPECT_EQ(StringExtension::RemoveCharsNewline("a\nb\n"), "ab");
    EXPECT_EQ(StringExtension::RemoveCharsWhiteSpace("a b\tc"), "ab\tc");
    EXPECT_EQ(StringExtension::RemoveCharsControl("a\tb\nc\r\x01\x7f\xc3\xa9"), "ab\nc\x7f\xc3\xa9");
    const std::string* absent = nullptr;
    EXPECT_FALSE(StringExtension::RemoveChars(absent, 'a'));
    EXPECT_FALSE(StringExtension::RemoveCharsControl(absent));
    std::string text = "xax";
    EXPECT_EQ(StringExtension::RemoveChars(&text, 'x'), "a");
    EXPECT_TRUE(StringExtension::IsNullOrEmpty(absent));
    EXPECT_TRUE(StringExtension::IsNullOrEmpty(""));
    EXPECT_FALSE(StringExtension::IsNullOrEmpty(" "));
}

TEST(StringExtension, PascalToSnakeCase) {
    EXPECT_EQ(StringExtension::PascalToSnakeCase("PlayerDataKey"), "player_data_key");
    EXPECT_EQ(StringExtension::PascalToSnakeCase("ABC"), "a_b_c");
    EXPECT_EQ(StringExtension::PascalToSnakeCase("Level"), "level");
    EXPECT_EQ(StringExtension::PascalToSnakeCase("level2Up"), "level2_up");
    EXPECT_EQ(StringExtension::PascalToSnakeCase(""), "");
}

TEST(StringExtension, ReplaceLastOccurrence) {
    EXPECT_EQ(StringExtension::ReplaceLastOccurrence("a.b.c", ".", "/"), "a.b/c");
    EXPECT_EQ(StringExtension::ReplaceLastOccurrence("aaa", "aa", "b"), "ab");
    EXPECT_EQ(StringExtension::ReplaceLastOccurrence("abc", "x", "y"), "abc");
    EXPECT_EQ(StringExtension::ReplaceLastOccurrence("abc", "", "y"), "abc");
}

TEST(StringExtension, ParsersFallBackToTheDefault) {
    EXPECT_EQ(StringExtension::ParseFloat("1.5", 0), 1.5f);
    EXPECT_EQ(StringExtension::ParseFloat("1,5x", -1), -1.0f);
    EXPECT_EQ(StringExtension::ParseInt(" 42 ", 0), 42);
    EXPECT_EQ(StringExtension::ParseInt("4.2", 7), 7);
    EXPECT_EQ(StringExtension::ParseUShort("65535", 1), 65535);
    EXPECT_EQ(StringExtension::ParseUShort("65536", 1), 1);
    EXPECT_EQ(StringExtension::ParseUShort("-1", 1), 1);
}

TEST(StringExtension, ShortNumberFormCutsEachDigitRun) {
    struct Case {
        const char* text;
        const char* expected;
    };
    const Case cases[] = {
        {"999", "999"},
        {"1234", "1.2k"},
        {"1034", "1k"},
        {"12345", "12.3k"},
        {"123456", "123k"},
        {"1234567", "1.2M"},
        {"1000000", "1M"},
        {"123456789", "123M"},
        {"1234567890", "1234M"},
        {"1999", "1.9k"},
        {"Got 12345 of 1200000", "Got 12.3k of 1.2M"},
        {"12345.678", "12.3k.678"},
        {"", ""},
        {"no digits", "no digits"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(StringExtension::GetShortNumberForm(c.text), c.expected) << c.text;
}
