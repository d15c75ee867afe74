/*
 * Translates typed values into the integers, floats and strings that the engine's store holds, and
 * back. Setters funnel into SetInt, SetFloat or SetString, which write first and then flush on
 * request. Getters fall back to the caller's default when a value is missing or cannot be read,
 * and never alter what is stored.
 */
#include "framework/core/Storage/CustomPrefstore.h"

#include "engine/base/Format.h"
#include "engine/prefs/Prefs.h"

#include <stdexcept>

namespace Modules::General {

namespace {

// Save takes no key: it acts on the store as a whole, not on the one value just set.
void Flush(bool isSaveImmediately) {
    if (isSaveImmediately)
        Orvo::Prefs::Save();
}

} // namespace

void CustomPrefstore::SetBool(std::string_view key, bool value, bool isSaveImmediately) {
    SetInt(key, value ? BOOL_TRUE_INT_VALUE : BOOL_FALSE_INT_VALUE, isSaveImmediately);
}

void CustomPrefstore::SetInt(std::string_view key, int value, bool isSaveImmediately) {
    Orvo::Prefs::SetInt(key, value);
    Flush(isSaveImmediately);
}

void CustomPrefstore::SetFloat(std::string_view key, float value, bool isSaveImmediately) {
    Orvo::Prefs::SetFloat(key, value);
    Flush(isSaveImmediately);
}

// Stored as text because a float would lose digits. Seventeen significant digits are enough to
// restore any finite double exactly; 0.1 needs 0.10000000000000001 at that length.
void CustomPrefstore::SetDouble(std::string_view key, double value, bool isSaveImmediately) {
    SetString(key, Orvo::FormatNumber(value, DOUBLE_FORMAT_SPECIFIER), isSaveImmediately);
}

void CustomPrefstore::SetString(std::string_view key, std::string_view value, bool isSaveImmediately) {
    Orvo::Prefs::SetString(key, value);
    Flush(isSaveImmediately);
}

void CustomPrefstore::SetDateTime(std::string_view key, Orvo::DateTime value, bool isSaveImmediately) {
    SetString(key, std::to_string(value.ToBinary()), isSaveImmediately);
}

bool CustomPrefstore::GetBool(std::string_view key, bool defaultValue) {
    // The default applies only to a missing key. A stored 2 reads as false even when the default
    // is true.
    if (!Orvo::Prefs::HasKey(key))
        return defaultValue;
    return Orvo::Prefs::GetInt(key, BOOL_FALSE_INT_VALUE) == BOOL_TRUE_INT_VALUE;
}

int CustomPrefstore::GetInt(std::string_view key, int defaultValue) {
    return Orvo::Prefs::GetInt(key, defaultValue);
}

float CustomPrefstore::GetFloat(std::string_view key, float defaultValue) {
    return Orvo::Prefs::GetFloat(key, defaultValue);
}

double CustomPrefstore::GetDouble(std::string_view key, double defaultValue) {
    std::string text = GetString(key);
    if (text.empty())
        return defaultValue;
    // Falls back silently, unlike GetDateTime, which logs unreadable text.
    return Orvo::ParseDouble(text).value_or(defaultValue);
}

std::string CustomPrefstore::GetString(std::string_view key, std::string_view defaultValue) {
    return Orvo::Prefs::GetString(key, defaultValue);
}

// Reading can fail at two stages: the text may be no integer, as with "abc", or the integer may be
// outside what FromBinary accepts. Both are logged and give the default; exceptions other than
// out_of_range pass to the caller.
Orvo::DateTime CustomPrefstore::GetDateTime(std::string_view key, Orvo::DateTime defaultValue) {
    std::string text = GetString(key);
    if (text.empty())
        return defaultValue;
    std::optional<int64_t> binary = Orvo::ParseLong(text);
    if (!binary) {
        ReportUnreadable(key, "date", "not an integer");
        return defaultValue;
    }
    try {
        return Orvo::DateTime::FromBinary(*binary);
    } catch (const std::out_of_range& error) {
        ReportUnreadable(key, "date", error.what());
        return defaultValue;
    }
}

bool CustomPrefstore::HasKey(std::string_view key) {
    return Orvo::Prefs::HasKey(key);
}

void CustomPrefstore::DeleteKey(std::string_view key) {
    Orvo::Prefs::DeleteKey(key);
    Orvo::Prefs::Save();
}

// Clears the entire engine store, so the values kept by StatisticsManager return to their defaults
// as well.
void CustomPrefstore::DeleteAll() {
    Orvo::Prefs::DeleteAll();
    Orvo::Prefs::Save();
}

void CustomPrefstore::Save() {
    Orvo::Prefs::Save();
}

// Names the key and the reason but not the stored text. The views are turned into strings because
// operator+ does not join a string with a string_view.
void CustomPrefstore::ReportUnreadable(std::string_view key, std::string_view kind, std::string_view reason) {
    Orvo::Log::Error("Stored " + std::string(kind) + " under \"" + std::string(key) + "\" is unreadable (" +
                     std::string(reason) + "); the default is used");
}

} // namespace Modules::General
