#pragma once

#include <concepts>
#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

namespace Orvo {

// A format text or format item that cannot be applied: a bad index, a stray brace, an unknown specifier.
class FormatError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// One argument of a composite format. Numbers keep their kind (and integer width, for hex of negatives);
// anything with a ToString() member is turned into text at once.
class FormatArg {
public:
    enum class Type { Signed, Unsigned, Double, Float, Bool, Char, Text };

    template <typename T>
    requires std::is_integral_v<T> &&(!std::is_same_v<T, bool>)&&(!std::is_same_v<T, char>)FormatArg(T value)
        : type(std::is_signed_v<T> ? Type::Signed : Type::Unsigned), bits(sizeof(T) * 8) {
        if constexpr (std::is_signed_v<T>)
            i = value;
        else
            u = value;
    }
    template <typename T>
    requires std::is_enum_v<T> FormatArg(T value)
        : FormatArg(static_cast<std::underlying_type_t<T>>(value)) {}
    FormatArg(double value) : type(Type::Double), d(value) {}
    FormatArg(float value) : type(Type::Float), d(value) {}
    FormatArg(bool value) : type(Type::Bool), u(value) {}
    FormatArg(char value) : type(Type::Char), text(1, value) {}
    FormatArg(const char* value) : type(Type::Text), text(value ? value : "") {}
    FormatArg(std::string_view value) : type(Type::Text), text(value) {}
    FormatArg(const std::string& value) : type(Type::Text), text(value) {}
    template <typename T>
    requires requires(const T& t) {
        { t.ToString() } -> std::convertible_to<std::string>;
    }
    FormatArg(const T& value) : type(Type::Text), text(value.ToString()) {}

    // The argument as text under a format item's format string (empty for the default form).
    std::string ToString(std::string_view format) const;

private:
    Type type;
    int bits = 64;
    int64_t i = 0;
    uint64_t u = 0;
    double d = 0;
    std::string text;
};

// Composite formatting: "{index[,alignment][:format]}" items, "{{" and "}}" for literal braces. Numbers are
// formatted culture-invariantly. Throws FormatError on a malformed text or an index with no argument.
std::string FormatList(std::string_view format, const std::vector<FormatArg>& args);

template <typename... Args>
std::string Format(std::string_view format, const Args&... args) {
    return FormatList(format, std::vector<FormatArg>{FormatArg(args)...});
}

// Standard numeric formats, invariant culture: "G"/"Gn" (doubles default to 15 significant digits, floats to
// 7; "G17" round-trips a double), "R", "Fn", "Nn" (',' thousands), "Dn" (integers, zero padded), "Xn"/"xn"
// (integers, hex; negatives in two's complement of their width), "Pn" ("50 %"). Missing n: 2 for F, N and P.
// Throws FormatError for other specifiers.
std::string FormatNumber(int64_t value, std::string_view format, int bits = 64);
std::string FormatNumber(uint64_t value, std::string_view format, int bits = 64);
std::string FormatNumber(double value, std::string_view format);
std::string FormatNumber(float value, std::string_view format);

// Any other integer type, so FormatNumber(5, "D2") picks the integer formats with the type's width.
template <typename T>
requires std::is_integral_v<T> &&(!std::is_same_v<T, bool>)&&(!std::is_same_v<T, char>)std::string
    FormatNumber(T value, std::string_view format) {
    if constexpr (std::is_signed_v<T>)
        return FormatNumber(static_cast<int64_t>(value), format, static_cast<int>(sizeof(T) * 8));
    else
        return FormatNumber(static_cast<uint64_t>(value), format, static_cast<int>(sizeof(T) * 8));
}

// Invariant parsing, never the process locale. Surrounding white space and a leading sign are allowed;
// the floating forms also take ',' group separators, a decimal point, an exponent, "Infinity" and "NaN".
// Empty when the text is no number of the type or does not fit in it.
std::optional<int32_t> ParseInt(std::string_view text);
std::optional<int64_t> ParseLong(std::string_view text);
std::optional<float> ParseFloat(std::string_view text);
std::optional<double> ParseDouble(std::string_view text);

} // namespace Orvo
