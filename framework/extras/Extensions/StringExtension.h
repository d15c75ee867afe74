#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

// Text helpers. Texts are UTF-8; indexes and characters are bytes, and only ASCII letters change case.
// Number parsing is culture-invariant ('.' decimal point) whatever the process locale.
struct StringExtension {
    static constexpr char UNDERSCORE_SYMBOL = '_';
    static constexpr int STANDARD_VARIABLE_NAME_MAX_WORDS_COUNT = 5;
    static constexpr char ASCII_NL = '\n';
    static constexpr char ASCII_WS = ' ';

    static bool IsNullOrEmpty(const std::string* s) { return s == nullptr || s->empty(); }
    static bool IsNullOrEmpty(std::string_view s) { return s.empty(); }

    // The first / last index whose character satisfies `callback`; -1 when none.
    template <typename Callback>
    static int IndexOf(std::string_view s, const Callback& callback) {
        for (size_t i = 0; i < s.size(); ++i)
            if (callback(s[i]))
                return static_cast<int>(i);
        return -1;
    }
    template <typename Callback>
    static int LastIndexOf(std::string_view s, const Callback& callback) {
        for (size_t i = s.size(); i-- > 0;)
            if (callback(s[i]))
                return static_cast<int>(i);
        return -1;
    }

    static std::string RemoveChars(std::string_view s, char removeChar);
    // An absent text gives an absent result.
    static std::optional<std::string> RemoveChars(const std::string* s, char removeChar);
    static std::string RemoveCharsNewline(std::string_view s) { return RemoveChars(s, ASCII_NL); }
    static std::string RemoveCharsWhiteSpace(std::string_view s) { return RemoveChars(s, ASCII_WS); }
    // Keeps characters of code >= 32 and newlines.
    static std::string RemoveCharsControl(std::string_view s);
    static std::optional<std::string> RemoveCharsControl(const std::string* s);

    // PlayerDataKey -> player_data_key, ABC -> a_b_c, Level -> level.
    static std::string PascalToSnakeCase(std::string_view s);
    // `source` with its last occurrence of `find` replaced; unchanged when there is none (or `find` is
    // empty).
    static std::string ReplaceLastOccurrence(std::string_view source, std::string_view find,
                                             std::string_view replace);

    // The parsed number, or `defaultValue` when the text is no number of the type.
    static float ParseFloat(std::string_view str, float defaultValue);
    static int ParseInt(std::string_view str, int defaultValue);
    static uint16_t ParseUShort(std::string_view str, uint16_t defaultValue);

    // Every run of more than three digits shortened: 1234 -> 1.2k, 123456 -> 123k, 1234567 -> 1.2M.
    static std::string GetShortNumberForm(std::string_view s);
};
