/*
 * Turns numbers into text by format specifiers, fills "{index,alignment:format}" templates and
 * parses numbers back from text. Rounded output passes through Decimal, a digit string with a
 * decimal scale: FromFloating or FromUnsigned builds it, RoundTo shortens it, and Fixed or General
 * lays it out. FormatList picks an argument by index and hands its format text to
 * FormatArg::ToString, which leads through FormatNumber to the integer or floating-point
 * formatter. Bad formats throw FormatError, while the parsers report bad input as an empty
 * optional.
 */
#include "engine/base/Format.h"

#include <charconv>
#include <cmath>
#include <limits>

namespace Orvo {
namespace {

// A decimal number as the formats see it: value = 0.d1d2d3... x 10^scale.
struct Decimal {
    bool negative = false;
    std::string digits; // no leading zeros; empty for zero
    // 123.45 is "12345" with scale 3, and 0.00123 is "123" with scale -2.
    int scale = 0;
};

// `precision` significant digits, correctly rounded from the binary value.
template <typename T>
Decimal FromFloating(T value, int precision) {
    Decimal number;
    number.negative = std::signbit(value);
    if (value == 0)
        return number;
    char buffer[64];
    // Scientific form has one digit before the point, so precision - 1 decimals give the wanted
    // count. 1234.5 at 7 digits prints as 1.234500e+03 and becomes "12345" with scale 4.
    auto result = std::to_chars(buffer, buffer + sizeof buffer, std::fabs(value),
                                std::chars_format::scientific, precision - 1);
    std::string_view text(buffer, result.ptr - buffer);
    size_t e = text.find('e');
    for (char c : text.substr(0, e))
        if (c != '.')
            number.digits += c;
    int exponent = 0;
    // from_chars accepts a minus but not a plus, so a plus is stepped over.
    std::from_chars(text.data() + e + 1 + (text[e + 1] == '+'), text.data() + text.size(), exponent);
    number.scale = exponent + 1;
    while (!number.digits.empty() && number.digits.back() == '0')
        number.digits.pop_back();
    return number;
}

Decimal FromUnsigned(uint64_t magnitude, bool negative) {
    Decimal number;
    number.negative = negative;
    if (magnitude == 0)
        return number;
    number.digits = std::to_string(magnitude);
    // The scale is taken before the trailing zeros go: 1200 becomes "12" with scale 4.
    number.scale = static_cast<int>(number.digits.size());
    while (number.digits.back() == '0')
        number.digits.pop_back();
    return number;
}

// Keeps `keep` significant digits, rounding half away from zero on the decimal digits. A number that
// rounds to zero loses its sign ("-0.00" is never shown).
void RoundTo(Decimal& number, int keep) {
    // A negative count means the cut lies at least one place above the leading digit, so nothing
    // is left: 0.0006 to two decimals has scale -3 and keep -1. With keep 0 the first digit still
    // decides, and 0.006 rounds up to 0.01.
    if (keep < 0 || keep >= static_cast<int>(number.digits.size())) {
        if (keep < 0)
            number.digits.clear();
    } else {
        bool up = number.digits[keep] >= '5';
        number.digits.resize(keep);
        if (up) {
            int i = keep - 1;
            while (i >= 0 && number.digits[i] == '9')
                --i;
            // Nothing but nines remain, so the carry creates a new leading digit: 9.996 to two
            // decimals keeps "999", which becomes "1" with the scale raised from 1 to 2, hence
            // 10.00.
            if (i < 0) {
                number.digits.assign(1, '1'); // not = "1": GCC 12 warns falsely (-Wrestrict) on that
                number.scale += 1;
            } else {
                // Nines passed by the carry would turn into trailing zeros, so they are cut off:
                // "129" rounded up becomes "13".
                number.digits.resize(i + 1);
                number.digits[i] += 1;
            }
        }
    }
    while (!number.digits.empty() && number.digits.back() == '0')
        number.digits.pop_back();
    if (number.digits.empty()) {
        number.scale = 0;
        number.negative = false;
    }
}

// Positions outside the stored digits read as zero. This supplies the zeros stripped from the end
// as well as those between the point and the first digit: 0.05 has scale -1, so its first decimal
// asks for index -1.
char DigitAt(const Decimal& number, int index) {
    return index >= 0 && index < static_cast<int>(number.digits.size()) ? number.digits[index] : '0';
}

// Cuts digits beyond the requested decimals without rounding, so RoundTo must have run first.
std::string Fixed(const Decimal& number, int decimals, bool group) {
    std::string integer;
    if (number.scale <= 0)
        integer = "0";
    else
        for (int i = 0; i < number.scale; ++i)
            integer += DigitAt(number, i);
    std::string text = number.negative ? "-" : "";
    if (group) {
        for (size_t i = 0; i < integer.size(); ++i) {
            // A comma goes in wherever the count of digits left is a multiple of three; i > 0
            // prevents a leading one, as in 123456.
            if (i > 0 && (integer.size() - i) % 3 == 0)
                text += ',';
            text += integer[i];
        }
    } else {
        text += integer;
    }
    if (decimals > 0) {
        text += '.';
        for (int i = 0; i < decimals; ++i)
            text += DigitAt(number, number.scale + i);
    }
    return text;
}

std::string General(Decimal number, int precision) {
    RoundTo(number, precision);
    if (number.digits.empty())
        return "0";
    std::string text = number.negative ? "-" : "";
    int exponent = number.scale - 1;
    // Plain notation covers a scale from -3 up to the precision. 0.0001 has scale -3 and stays
    // plain, 0.00001 becomes 1E-05, and 1234567 at 3 digits becomes 1.23E+06.
    if (number.scale > precision || number.scale < -3) {
        text += number.digits[0];
        if (number.digits.size() > 1) {
            text += '.';
            text += number.digits.substr(1);
        }
        text += exponent < 0 ? "E-" : "E+";
        int magnitude = exponent < 0 ? -exponent : exponent;
        // The exponent has at least two digits.
        if (magnitude < 10)
            text += '0';
        text += std::to_string(magnitude);
        return text;
    }
    if (number.scale <= 0) {
        text += "0.";
        text.append(-number.scale, '0');
        text += number.digits;
        return text;
    }
    // DigitAt fills in stripped zeros, so "12" with scale 4 prints 1200.
    for (int i = 0; i < number.scale; ++i)
        text += DigitAt(number, i);
    if (static_cast<int>(number.digits.size()) > number.scale) {
        text += '.';
        text += number.digits.substr(number.scale);
    }
    return text;
}

struct Specifier {
    char letter = 'G';
    int precision = -1; // none given
};

// Accepts a letter with up to two digits, so the precision stays within 0 to 99 and cannot
// overflow. Whether the letter suits the value is decided by the formatter that switches on it.
Specifier ParseSpecifier(std::string_view format) {
    Specifier specifier;
    if (format.empty())
        return specifier;
    char letter = format[0];
    if (!((letter >= 'A' && letter <= 'Z') || (letter >= 'a' && letter <= 'z')) || format.size() > 3)
        throw FormatError("Format: unsupported format \"" + std::string(format) + "\"");
    specifier.letter = letter;
    if (format.size() > 1) {
        int precision = 0;
        for (char c : format.substr(1)) {
            if (c < '0' || c > '9')
                throw FormatError("Format: unsupported format \"" + std::string(format) + "\"");
            precision = precision * 10 + (c - '0');
        }
        specifier.precision = precision;
    }
    return specifier;
}

[[noreturn]] void Unsupported(std::string_view format, const char* kind) {
    throw FormatError("Format: the format \"" + std::string(format) + "\" does not apply to " + kind);
}

// F, N and P on a decimal that already holds all the digits it has.
std::string FixedFamily(Decimal number, const Specifier& specifier) {
    int decimals = specifier.precision < 0 ? 2 : specifier.precision;
    bool percent = specifier.letter == 'P' || specifier.letter == 'p';
    // Moving the scale multiplies by 100 without a binary rounding error: 0.1234 with P1 goes from
    // scale 0 to 2 and prints 12.3 %.
    if (percent && !number.digits.empty())
        number.scale += 2;
    // Digits are counted from the leading one, so the scale plus the decimals gives the number to
    // keep.
    RoundTo(number, number.scale + decimals);
    std::string text = Fixed(number, decimals, specifier.letter != 'F' && specifier.letter != 'f');
    if (percent)
        text += " %";
    return text;
}

std::string FloatingFormat(double value, bool single, std::string_view format) {
    // Parsed ahead of the special values, so a malformed format throws even for NaN. A well-formed
    // letter that does not apply to floating-point numbers still yields NaN or Infinity, since
    // those return before the switch.
    Specifier specifier = ParseSpecifier(format);
    if (std::isnan(value))
        return "NaN";
    if (std::isinf(value))
        return value > 0 ? "Infinity" : "-Infinity";
    // Decimal digits that float and double hold reliably. The sum 0.1 + 0.2 therefore prints as
    // 0.3 under G.
    int defaultDigits = single ? 7 : 15;
    auto digits = [&](int precision) {
        // The narrowing restores the original float, so the digits are rounded from its own value
        // and precision.
        return single ? FromFloating(static_cast<float>(value), precision) : FromFloating(value, precision);
    };
    switch (specifier.letter) {
    case 'G':
    case 'g': {
        int precision = specifier.precision <= 0 ? defaultDigits : specifier.precision;
        return General(digits(precision), precision);
    }
    case 'R':
    case 'r': {
        // The shortest of the default and the full precision that reads back as the same value.
        std::string shortForm = General(digits(defaultDigits), defaultDigits);
        // Rounding up near the largest value can make the short text too big to parse. The empty
        // optional then compares unequal and the full form is used.
        if (single ? ParseFloat(shortForm) == static_cast<float>(value) : ParseDouble(shortForm) == value)
            return shortForm;
        // 9 digits for float and 17 for double are enough to identify a finite value uniquely.
        int full = single ? 9 : 17;
        return General(digits(full), full);
    }
    case 'F':
    case 'f':
    case 'N':
    case 'n':
    case 'P':
    case 'p':
        // Digits beyond the default 7 or 15 are already gone here, so further decimals print as
        // zeros.
        return FixedFamily(digits(defaultDigits), specifier);
    default:
        Unsupported(format, "floating-point numbers");
    }
}

// Takes the magnitude and sign for decimal output and the two's complement bits for hexadecimal,
// so the smallest negative value needs no special case.
std::string IntegerFormat(uint64_t magnitude, bool negative, uint64_t rawBits, int bits,
                          std::string_view format) {
    Specifier specifier = ParseSpecifier(format);
    switch (specifier.letter) {
    case 'G':
    case 'g':
    case 'D':
    case 'd': {
        std::string text = std::to_string(magnitude);
        // Zeros are added before the sign, so the precision counts digits alone: -5 with D3 gives
        // -005.
        if ((specifier.letter == 'D' || specifier.letter == 'd') &&
            specifier.precision > static_cast<int>(text.size()))
            text.insert(0, specifier.precision - text.size(), '0');
        // G with fewer digits than the number has needs rounding and the exponent form: 12345 with
        // G2 gives 1.2E+04.
        if (specifier.letter != 'D' && specifier.letter != 'd' && specifier.precision > 0 &&
            static_cast<int>(text.size()) > specifier.precision)
            return General(FromUnsigned(magnitude, negative), specifier.precision);
        return negative ? "-" + text : text;
    }
    case 'X':
    case 'x': {
        // Sign extension fills the upper bits of a narrow negative value; the mask cuts them off,
        // so -1 at 32 bits prints FFFFFFFF. A 64-bit value skips it because a shift by 64 is
        // undefined.
        uint64_t value = bits >= 64 ? rawBits : rawBits & ((uint64_t(1) << bits) - 1);
        const char* digits = specifier.letter == 'X' ? "0123456789ABCDEF" : "0123456789abcdef";
        std::string text;
        // Runs at least once, so zero yields a digit.
        do {
            text.insert(text.begin(), digits[value & 0xF]);
            value >>= 4;
        } while (value != 0);
        if (specifier.precision > static_cast<int>(text.size()))
            text.insert(0, specifier.precision - text.size(), '0');
        return text;
    }
    case 'F':
    case 'f':
    case 'N':
    case 'n':
    case 'P':
    case 'p':
        return FixedFamily(FromUnsigned(magnitude, negative), specifier);
    default:
        Unsupported(format, "integers");
    }
}

// Space and the range from tab to carriage return, independent of the locale.
bool IsWhite(char c) {
    return c == ' ' || (c >= '\t' && c <= '\r');
}

std::string_view Trim(std::string_view text) {
    while (!text.empty() && IsWhite(text.front()))
        text.remove_prefix(1);
    while (!text.empty() && IsWhite(text.back()))
        text.remove_suffix(1);
    return text;
}

// Trims, takes an optional sign and requires digits alone after that; text outside min to max
// gives an empty result. min must not be positive for the negative limit to work.
std::optional<int64_t> ParseInteger(std::string_view text, int64_t min, int64_t max) {
    text = Trim(text);
    bool negative = false;
    if (!text.empty() && (text[0] == '+' || text[0] == '-')) {
        negative = text[0] == '-';
        text.remove_prefix(1);
    }
    if (text.empty())
        return std::nullopt;
    uint64_t magnitude = 0;
    for (char c : text) {
        if (c < '0' || c > '9')
            return std::nullopt;
        // Ensures that magnitude * 10 + 9 still fits. Text stopped here would exceed the int64_t
        // range anyway.
        if (magnitude > (UINT64_MAX - 9) / 10)
            return std::nullopt;
        magnitude = magnitude * 10 + uint64_t(c - '0');
    }
    if (negative) {
        // Computes the magnitude of min without negating INT64_MIN. For INT32_MIN the limit is
        // 2147483647 + 1; for min 0 the unsigned sum wraps to 0, so just "-0" passes.
        if (magnitude > uint64_t(-(min + 1)) + 1)
            return std::nullopt;
        // Subtracting 1 before the negation and again after it reaches INT64_MIN without overflow.
        // Zero is split off because magnitude - 1 would wrap.
        return magnitude == 0 ? 0 : -int64_t(magnitude - 1) - 1;
    }
    if (magnitude > uint64_t(max))
        return std::nullopt;
    return int64_t(magnitude);
}

// Checks the invariant floating form and hands back the text from_chars reads (no sign, no separators).
template <typename T>
std::optional<T> ParseFloating(std::string_view text) {
    text = Trim(text);
    bool negative = false;
    if (!text.empty() && (text[0] == '+' || text[0] == '-')) {
        negative = text[0] == '-';
        text.remove_prefix(1);
    }
    // The special names must match exactly, including case.
    if (text == "Infinity")
        return negative ? -std::numeric_limits<T>::infinity() : std::numeric_limits<T>::infinity();
    if (text == "NaN")
        return std::numeric_limits<T>::quiet_NaN();
    std::string clean;
    size_t i = 0;
    // These track the decimal position of the first nonzero digit, like Decimal's scale: 3 for
    // 123, -2 for 0.001. They matter just when from_chars reports a value out of range.
    int integerDigits = 0, significantPosition = 0;
    bool anyDigit = false, seenNonZero = false;
    // Separators are skipped after the first digit without checking the grouping, so "1,2,3" reads
    // as 123.
    while (i < text.size() && ((text[i] >= '0' && text[i] <= '9') || (text[i] == ',' && anyDigit))) {
        if (text[i] != ',') {
            anyDigit = true;
            seenNonZero = seenNonZero || text[i] != '0';
            if (seenNonZero)
                ++integerDigits;
            clean += text[i];
        }
        ++i;
    }
    if (i < text.size() && text[i] == '.') {
        clean += '.';
        ++i;
        while (i < text.size() && text[i] >= '0' && text[i] <= '9') {
            anyDigit = true;
            if (!seenNonZero && text[i] == '0')
                --significantPosition;
            seenNonZero = seenNonZero || text[i] != '0';
            clean += text[i++];
        }
    }
    // Rejects a lone point, while "5." and ".5" pass.
    if (!anyDigit)
        return std::nullopt;
    int exponent = 0;
    if (i < text.size() && (text[i] == 'e' || text[i] == 'E')) {
        size_t start = ++i;
        if (i < text.size() && (text[i] == '+' || text[i] == '-'))
            ++i;
        if (i == text.size())
            return std::nullopt;
        // The digits are checked first, so a failure of ParseInteger below can mean just one
        // thing: an exponent too large in size, which is then clamped with its sign kept.
        for (size_t j = i; j < text.size(); ++j)
            if (text[j] < '0' || text[j] > '9')
                return std::nullopt;
        auto e = ParseInteger(text.substr(start), -1'000'000, 1'000'000);
        exponent = e ? static_cast<int>(*e) : (text[start] == '-' ? -1'000'000 : 1'000'000);
        clean += 'e';
        clean += std::to_string(exponent);
        i = text.size();
    }
    if (i != text.size())
        return std::nullopt;
    T value{};
    auto result =
        std::from_chars(clean.data(), clean.data() + clean.size(), value, std::chars_format::general);
    if (result.ec == std::errc::result_out_of_range) {
        // Too small reads as zero; too large does not fit.
        int magnitude = (integerDigits > 0 ? integerDigits : significantPosition) + exponent;
        // from_chars uses the same error for both directions. "1e400" gives 1 + 400 = 401 and is
        // rejected; "1e-400" gives -399 and becomes zero.
        if (magnitude > 0)
            return std::nullopt;
        value = 0;
    } else if (result.ec != std::errc() || result.ptr != clean.data() + clean.size()) {
        return std::nullopt;
    }
    // The sign was removed before conversion, so it is put back here; negative text that is too
    // small yields -0.
    return negative ? -value : value;
}

} // namespace

std::string FormatNumber(int64_t value, std::string_view format, int bits) {
    // Negating in unsigned arithmetic gives the right magnitude for INT64_MIN too, where signed
    // negation would overflow.
    uint64_t magnitude = value < 0 ? uint64_t(0) - uint64_t(value) : uint64_t(value);
    return IntegerFormat(magnitude, value < 0, uint64_t(value), bits, format);
}

std::string FormatNumber(uint64_t value, std::string_view format, int bits) {
    return IntegerFormat(value, false, value, bits, format);
}

std::string FormatNumber(double value, std::string_view format) {
    return FloatingFormat(value, false, format);
}
std::string FormatNumber(float value, std::string_view format) {
    return FloatingFormat(value, true, format);
}

// The format text applies to the numeric types; for Bool, Char and Text it is ignored without an
// error.
std::string FormatArg::ToString(std::string_view format) const {
    switch (type) {
    case Type::Signed:
        return FormatNumber(i, format, bits);
    case Type::Unsigned:
        return FormatNumber(u, format, bits);
    case Type::Double:
        return FormatNumber(d, format);
    case Type::Float:
        return FormatNumber(static_cast<float>(d), format);
    case Type::Bool:
        return u ? "True" : "False";
    case Type::Char:
    case Type::Text:
        return text;
    }
    return text;
}

std::string FormatList(std::string_view format, const std::vector<FormatArg>& args) {
    // Builds the error and leaves the throw to the caller, so the compiler sees that control ends
    // there.
    auto fail = [&](const std::string& why) -> FormatError {
        return FormatError("Format: " + why + " in \"" + std::string(format) + "\"");
    };
    std::string out;
    size_t i = 0;
    while (i < format.size()) {
        char c = format[i];
        if (c == '}') {
            if (i + 1 < format.size() && format[i + 1] == '}') {
                out += '}';
                i += 2;
                continue;
            }
            throw fail("a '}' with no opening '{'");
        }
        if (c != '{') {
            out += c;
            ++i;
            continue;
        }
        if (i + 1 < format.size() && format[i + 1] == '{') {
            out += '{';
            i += 2;
            continue;
        }
        ++i;
        // The first closing brace ends the item, so format text cannot contain one.
        size_t close = format.find('}', i);
        if (close == std::string_view::npos)
            throw fail("a '{' with no closing '}'");
        std::string_view item = format.substr(i, close - i);
        i = close + 1;
        std::string_view itemFormat;
        // The colon is split off before the comma, so a comma after the colon belongs to the
        // format. "0,8:N2" gives index 0, alignment 8 and format N2.
        if (size_t colon = item.find(':'); colon != std::string_view::npos) {
            itemFormat = item.substr(colon + 1);
            item = item.substr(0, colon);
        }
        std::string_view alignmentText;
        if (size_t comma = item.find(','); comma != std::string_view::npos) {
            alignmentText = Trim(item.substr(comma + 1));
            item = item.substr(0, comma);
        }
        item = Trim(item);
        auto index = ParseInteger(item, 0, 1'000'000);
        // ParseInteger would accept a sign, so "+0" and "-0" are turned away here.
        if (item.empty() || item[0] == '+' || item[0] == '-' || !index)
            throw fail("a format item with no valid index");
        if (*index >= static_cast<int64_t>(args.size()))
            throw fail("index " + std::to_string(*index) + " with only " + std::to_string(args.size()) +
                       " argument(s)");
        int alignment = 0;
        if (!alignmentText.empty()) {
            // The bounds limit the padding and keep the negation below within int.
            auto parsed = ParseInteger(alignmentText, -1'000'000, 1'000'000);
            if (!parsed)
                throw fail("a format item with a bad alignment");
            alignment = static_cast<int>(*parsed);
        }
        std::string text = args[*index].ToString(itemFormat);
        // A positive alignment pads on the left, a negative one on the right: "42" with 6 gets
        // four spaces in front. Width counts char units, so a multi-byte UTF-8 character takes up
        // more than one, and longer text is not cut.
        size_t width = static_cast<size_t>(alignment < 0 ? -alignment : alignment);
        if (text.size() < width) {
            if (alignment > 0)
                out.append(width - text.size(), ' ');
            out += text;
            if (alignment < 0)
                out.append(width - text.size(), ' ');
        } else {
            out += text;
        }
    }
    return out;
}

std::optional<int32_t> ParseInt(std::string_view text) {
    auto value = ParseInteger(text, INT32_MIN, INT32_MAX);
    return value ? std::optional<int32_t>(static_cast<int32_t>(*value)) : std::nullopt;
}

std::optional<int64_t> ParseLong(std::string_view text) {
    return ParseInteger(text, INT64_MIN, INT64_MAX);
}
// Parses straight to float, so the value is rounded once and not first to double.
std::optional<float> ParseFloat(std::string_view text) {
    return ParseFloating<float>(text);
}
std::optional<double> ParseDouble(std::string_view text) {
    return ParseFloating<double>(text);
}

} // namespace Orvo
