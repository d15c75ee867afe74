/*
 * Checks number and text conversion: Format fills templates, FormatNumber writes a single number,
 * and the Parse functions read numbers back. Failure takes two forms: a bad template or format
 * code throws FormatError, while text that is not a number gives an empty result. The last test
 * changes the process locale and expects the same output as before.
 */
#include "engine/base/Format.h"
#include "engine/base/DateTime.h"

#include <gtest/gtest.h>

#include <clocale>
#include <cmath>
#include <locale>

using namespace Orvo;

TEST(Format, CompositeItemsIndexesEscapesAndAlignment) {
    EXPECT_EQ(Format("{0} of {1}", 3, 10), "3 of 10");
    EXPECT_EQ(Format("{1}{0}{1}", "a", "b"), "bab");
    // 2.25 is exact in binary, so this is a true tie. It goes away from zero, where rounding half
    // to even would give 2.2.
    EXPECT_EQ(Format("{0:F1} m", 2.25), "2.3 m");
    // The first two braces make one literal brace, then comes the item {0}, and the last two make
    // the closing literal.
    EXPECT_EQ(Format("{{{0}}}", 5), "{5}");
    // A positive width pads on the left, a negative one on the right.
    EXPECT_EQ(Format("[{0,4}|{1,-4}]", 7, "ab"), "[   7|ab  ]");
    EXPECT_EQ(Format("{0:D2}:{1:D2}:{2:D2}", 2, 0, 5), "02:00:05");
    EXPECT_EQ(Format("{0} {1} {2}", true, 'x', std::string("text")), "True x text");
    EXPECT_EQ(Format("{0}", TimeSpan(0, 1, 2)), "00:01:02");
    EXPECT_EQ(Format("no items"), "no items");
}

TEST(Format, MalformedTextsThrowFormatError) {
    // Only one argument is passed, so {1} is already out of range. The others have unmatched
    // braces, no usable index, an unknown format letter or a width that is not a number.
    for (const char* text : {"{1}", "{0", "}", "{-1}", "{x}", "{}", "{0:Q}", "{0,z}"}) {
        EXPECT_THROW(Format(text, 1), FormatError) << text;
    }
    try {
        Format("{2}", 1, 2);
        FAIL();
    } catch (const FormatError& error) {
        EXPECT_NE(std::string(error.what()).find("index 2"), std::string::npos);
    }
}

TEST(Format, DoublesFollowTheInvariantStandardFormats) {
    struct Case {
        double value;
        const char* format;
        const char* expected;
    };
    // No format and G keep 15 significant digits, so 0.1 + 0.2 reads 0.3 and only G17 or R shows
    // the rest. The fixed forms round the decimal digits, not the exact binary value: 2.675 is
    // stored slightly below that, yet gives 2.68. A negative value that rounds to zero loses its
    // minus.
    const Case cases[] = {
        {0.1, "G17", "0.10000000000000001"},
        {0.1 + 0.2, "", "0.3"},
        {0.1 + 0.2, "G17", "0.30000000000000004"},
        {0.1 + 0.2, "R", "0.30000000000000004"},
        {1e20, "G", "1E+20"},
        {1.5e-7, "G", "1.5E-07"},
        {0.0001, "G", "0.0001"},
        {123456789012345678.0, "G", "1.23456789012346E+17"},
        {-0.0, "G", "0"},
        {1234.5678, "F0", "1235"},
        {1234.5678, "F2", "1234.57"},
        {2.675, "F2", "2.68"},
        {-0.001, "F2", "0.00"},
        {-1.5, "F0", "-2"},
        {0.5, "F0", "1"},
        {1234567.891, "N2", "1,234,567.89"},
        {-1234.5, "N0", "-1,235"},
        {999.999, "N2", "1,000.00"},
        {0.256, "P0", "26 %"},
        {0.5, "P", "50.00 %"},
        {std::nan(""), "F2", "NaN"},
        {-INFINITY, "G", "-Infinity"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(FormatNumber(c.value, c.format), c.expected) << c.value << " " << c.format;
    EXPECT_EQ(FormatNumber(0.1f, ""), "0.1");
    EXPECT_EQ(FormatNumber(0.1f, "G9"), "0.100000001");
    // A float yields seven significant digits here, and the places after them are filled with
    // zeros.
    EXPECT_EQ(FormatNumber(1.0f / 3.0f, "F9"), "0.333333300");
    // D and X are for integers only.
    EXPECT_THROW(FormatNumber(1.5, "D2"), FormatError);
    EXPECT_THROW(FormatNumber(1.5, "X"), FormatError);
}

TEST(Format, IntegersFollowTheInvariantStandardFormats) {
    EXPECT_EQ(Format("{0:D2}", 5), "05");
    EXPECT_EQ(Format("{0:D2}", 123), "123");
    // The precision counts digits; the minus comes on top.
    EXPECT_EQ(Format("{0:D3}", -7), "-007");
    EXPECT_EQ(Format("{0:X2}", 10), "0A");
    EXPECT_EQ(Format("{0:x8}", 48879), "0000beef");
    // The argument's type sets the width of a negative hex number: 8 digits for int, 16 for
    // int64_t, 4 for int16_t.
    EXPECT_EQ(Format("{0:X}", -1), "FFFFFFFF");
    EXPECT_EQ(Format("{0:X}", int64_t(-1)), "FFFFFFFFFFFFFFFF");
    EXPECT_EQ(Format("{0:X}", static_cast<int16_t>(-2)), "FFFE");
    EXPECT_EQ(Format("{0:N0}", 1234567), "1,234,567");
    EXPECT_EQ(Format("{0:N2}", -1000), "-1,000.00");
    EXPECT_EQ(Format("{0:F1}", 3), "3.0");
    EXPECT_EQ(Format("{0:P0}", 1), "100 %");
    EXPECT_EQ(Format("{0}", INT64_MIN), "-9223372036854775808");
    EXPECT_EQ(Format("{0}", UINT64_MAX), "18446744073709551615");
    // 12345 has more integer digits than the three allowed, so G switches to an exponent.
    EXPECT_EQ(Format("{0:G3}", 12345), "1.23E+04");
    EXPECT_EQ(FormatNumber(5, "D2"), "05");
    EXPECT_EQ(FormatNumber(static_cast<int8_t>(-1), "x"), "ff");
    EXPECT_EQ(FormatNumber(65535u, "N0"), "65,535");
}

TEST(Format, ParsingIsInvariantAndStrict) {
    EXPECT_EQ(ParseInt(" -42 "), -42);
    EXPECT_EQ(ParseInt("+7"), 7);
    EXPECT_EQ(ParseInt("2147483647"), 2147483647);
    EXPECT_EQ(ParseInt("-2147483648"), INT32_MIN);
    EXPECT_EQ(ParseLong("-9223372036854775808"), INT64_MIN);
    for (const char* bad : {"", " ", "2147483648", "12a", "1.0", "--1", "0x10", "1 2"})
        EXPECT_FALSE(ParseInt(bad)) << bad;
    EXPECT_FALSE(ParseLong("9223372036854775808"));

    EXPECT_EQ(ParseDouble("0.10000000000000001"), 0.1);
    // Outer spaces, group commas and an exponent are all accepted: -1234.5 times 10 is -12345.
    EXPECT_EQ(ParseDouble(" -1,234.5e1 "), -12345.0);
    EXPECT_EQ(ParseDouble(".5"), 0.5);
    EXPECT_EQ(ParseDouble("5."), 5.0);
    // A value too small for a double becomes zero, while one too large, 1e400 below, is rejected.
    EXPECT_EQ(ParseDouble("1E-400"), 0.0);
    EXPECT_TRUE(std::isinf(*ParseDouble("-Infinity")));
    EXPECT_TRUE(std::isnan(*ParseDouble("NaN")));
    EXPECT_EQ(ParseFloat("3.25"), 3.25f);
    for (const char* bad : {"", ".", "1,5.0e", "1e", "abc", "1.2.3", "1e400", "e5", ",5"})
        EXPECT_FALSE(ParseDouble(bad)) << bad;
    // 1e39 would fit a double but exceeds the largest float, about 3.4e38.
    EXPECT_FALSE(ParseFloat("1e39"));
    // Every double survives G17 text.
    for (double value : {0.1, 1.0 / 3.0, 6.02214076e23, -2.2250738585072014e-308, 123456789.123456789})
        EXPECT_EQ(ParseDouble(FormatNumber(value, "G17")), value);
}

namespace {
// Swaps the roles of comma and dot. The grouping string holds the byte value 3, meaning groups of
// three, not the character '3'.
struct CommaDecimal : std::numpunct<char> {
    char do_decimal_point() const override { return ','; }
    char do_thousands_sep() const override { return '.'; }
    std::string do_grouping() const override { return "\3"; }
};
} // namespace

TEST(Format, AProcessLocaleWithCommaDecimalsChangesNothing) {
    // The new std::locale takes ownership of the facet, so nothing here deletes it.
    std::locale previous = std::locale::global(std::locale(std::locale::classic(), new CommaDecimal));
    // Also the C locale, when the machine has one with a comma decimal separator.
    std::string previousC = std::setlocale(LC_ALL, nullptr);
    // The first name the machine knows is used. If it knows none, the C++ locale above is still in
    // force for the checks.
    for (const char* name : {"de_DE.UTF-8", "de_DE.utf8", "fr_FR.UTF-8", "ru_RU.UTF-8"})
        if (std::setlocale(LC_ALL, name))
            break;
    EXPECT_EQ(Format("{0:F2}", 1234.5), "1234.50");
    EXPECT_EQ(FormatNumber(0.1, "G17"), "0.10000000000000001");
    EXPECT_EQ(Format("{0:N0}", 1234567), "1,234,567");
    EXPECT_EQ(ParseDouble("1.5"), 1.5);
    EXPECT_EQ(ParseFloat("2.25"), 2.25f);
    EXPECT_FALSE(ParseDouble("1,5e"));
    // Both locales belong to the whole process and are put back for the tests that follow. The
    // checks above are EXPECTs, so a failed one still gets here.
    std::setlocale(LC_ALL, previousC.c_str());
    std::locale::global(previous);
}
