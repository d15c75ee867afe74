#pragma once

#include "engine/base/DateTime.h"
#include "engine/base/Log.h"
#include "engine/json/Json.h"

#include <cstddef>
#include <exception>
#include <string>
#include <string_view>

namespace Modules::General {

// Typed front end over the engine's stored settings. The encodings are a stored format that later
// versions must keep reading: booleans as integers 1/0, doubles as round-trip "G17" text (invariant
// culture, so a device's locale never changes what is stored), dates as the decimal text of their 64-bit
// binary form, records as JSON text (empty for none). A setter flushes only when asked to.
class CustomPrefstore {
public:
    static constexpr const char* DOUBLE_FORMAT_SPECIFIER = "G17";
    static constexpr const char* DEFAULT_STRING = "";
    static constexpr Orvo::DateTime DEFAULT_DATE_TIME{};
    static constexpr int DEFAULT_INT_VALUE = 0;
    static constexpr int BOOL_TRUE_INT_VALUE = 1;
    static constexpr int BOOL_FALSE_INT_VALUE = 0;
    static constexpr float DEFAULT_FLOAT_VALUE = 0.0f;
    static constexpr double DEFAULT_DOUBLE_VALUE = 0.0;

    static void SetBool(std::string_view key, bool value, bool isSaveImmediately = false);
    static void SetInt(std::string_view key, int value, bool isSaveImmediately = false);
    static void SetFloat(std::string_view key, float value, bool isSaveImmediately = false);
    static void SetDouble(std::string_view key, double value, bool isSaveImmediately = false);
    static void SetString(std::string_view key, std::string_view value, bool isSaveImmediately = false);
    static void SetDateTime(std::string_view key, Orvo::DateTime value, bool isSaveImmediately = false);

    template <typename T>
    static void SetObjectValue(std::string_view key, const T& value, bool saveImmediately = false) {
        SetString(key, Orvo::ToJsonText(value), saveImmediately);
    }
    // No record: stored as empty text, which reads back as the caller's default.
    static void SetObjectValue(std::string_view key, std::nullptr_t, bool saveImmediately = false) {
        SetString(key, DEFAULT_STRING, saveImmediately);
    }

    // True exactly when the stored integer is 1.
    static bool GetBool(std::string_view key, bool defaultValue = false);
    static int GetInt(std::string_view key, int defaultValue = DEFAULT_INT_VALUE);
    static float GetFloat(std::string_view key, float defaultValue = DEFAULT_FLOAT_VALUE);
    // Text that is no number reads as the default.
    static double GetDouble(std::string_view key, double defaultValue = DEFAULT_DOUBLE_VALUE);
    static std::string GetString(std::string_view key, std::string_view defaultValue = DEFAULT_STRING);
    // Text that is no binary date is reported in the log and reads as the default; it stays stored.
    static Orvo::DateTime GetDateTime(std::string_view key, Orvo::DateTime defaultValue = DEFAULT_DATE_TIME);

    // Strict JSON first, then the lenient reader (comments, trailing commas). Text neither accepts is
    // reported in the log and reads as the default; it stays stored.
    template <typename T>
    static T GetObjectValue(std::string_view key, const T& defaultValue) {
        std::string text = GetString(key);
        if (text.empty())
            return defaultValue;
        try {
            return Orvo::FromJsonText<T>(text);
        } catch (const std::exception&) {
        }
        try {
            return Orvo::FromJsonTextLenient<T>(text);
        } catch (const std::exception& error) {
            ReportUnreadable(key, "record", error.what());
            return defaultValue;
        }
    }

    static bool HasKey(std::string_view key);
    // Both flush.
    static void DeleteKey(std::string_view key);
    static void DeleteAll();
    static void Save();

private:
    static void ReportUnreadable(std::string_view key, std::string_view kind, std::string_view reason);
};

} // namespace Modules::General
