#include "framework/extras/Extensions/StringExtension.h"

#include "engine/base/Format.h"

std::string StringExtension::RemoveChars(std::string_view s, char removeChar) {
    std::string result;
    result.reserve(s.size());
    for (char c : s)
        if (c != removeChar)
            result += c;
    return result;
}

std::optional<std::string> StringExtension::RemoveChars(const std::string* s, char removeChar) {
    if (s == nullptr)
        return std::nullopt;
    return RemoveChars(std::string_view(*s), removeChar);
}

std::string StringExtension::RemoveCharsControl(std::string_view s) {
    std::string result;
    result.reserve(s.size());
    for (char c : s)
        if (static_cast<unsigned char>(c) >= 32 || c == ASCII_NL)
            result += c;
    return result;
}

std::optional<std::string> StringExtension::RemoveCharsControl(const std::string* s) {
    if (s == nullptr)
        return std::nullopt;
    return RemoveCharsControl(std::string_view(*s));
}

std::string StringExtension::PascalToSnakeCase(std::string_view s) {
    std::string result;
    result.reserve(s.size() + s.size() / 2);
    for (size_t i = 0; i < s.size(); ++i) {
        char c = s[i];
        if (c >= 'A' && c <= 'Z') {
            if (i > 0)
                result += UNDERSCORE_SYMBOL;
            result += static_cast<char>(c - 'A' + 'a');
        } else {
            result += c;
        }
    }
    return result;
}

std::string StringExtension::ReplaceLastOccurrence(std::string_view source, std::string_view find,
                                                   std::string_view replace) {
    // An empty `find` has no meaningful last occurrence; leave the text alone.
    size_t place = find.empty() ? std::string_view::npos : source.rfind(find);
    if (place == std::string_view::npos)
        return std::string(source);
    std::string result(source.substr(0, place));
    result += replace;
    result += source.substr(place + find.size());
    return result;
}

float StringExtension::ParseFloat(std::string_view str, float defaultValue) {
    return Orvo::ParseFloat(str).value_or(defaultValue);
}

int StringExtension::ParseInt(std::string_view str, int defaultValue) {
    return Orvo::ParseInt(str).value_or(defaultValue);
}

uint16_t StringExtension::ParseUShort(std::string_view str, uint16_t defaultValue) {
    auto value = Orvo::ParseLong(str);
    if (!value || *value < 0 || *value > UINT16_MAX)
        return defaultValue;
    return static_cast<uint16_t>(*value);
}

std::string StringExtension::GetShortNumberForm(std::string_view s) {
    auto isDigit = [](char c) { return c >= '0' && c <= '9'; };
    std::string result;
    size_t i = 0;
    while (i < s.size()) {
        if (!isDigit(s[i])) {
            result += s[i++];
            continue;
        }
        size_t start = i;
        while (i < s.size() && isDigit(s[i]))
            ++i;
        std::string_view run = s.substr(start, i - start);
        if (run.size() <= 3) {
            result += run;
            continue;
        }
        bool millions = run.size() >= 7;
        size_t tail = millions ? 6 : 3;
        std::string_view lead = run.substr(0, run.size() - tail);
        result += lead;
        // Digits are cut, never rounded.
        if (lead.size() <= 2 && run[lead.size()] != '0') {
            result += '.';
            result += run[lead.size()];
        }
        result += millions ? 'M' : 'k';
    }
    return result;
}
