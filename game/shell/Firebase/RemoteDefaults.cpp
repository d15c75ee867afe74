/*
 * Copies a list of key and value pairs into a map at construction and answers lookups from that
 * map, which no later call changes. Both getters go through Find, so an unknown key reads as 0 or
 * as empty text, not as an error.
 */
#include "game/shell/Firebase/RemoteDefaults.h"

#include "engine/resources/Resources.h"
#include "framework/core/Debug/CustomDebug.h"

#include <charconv>
#include <cstdint>

namespace Tumblix {

RemoteDefaults::RemoteDefaults()
    : RemoteDefaults(Orvo::Resources::LoadSettings<Settings>(SettingsName).value_or(Settings{})) {}

RemoteDefaults::RemoteDefaults(const Settings& settings) {
    for (const DefaultValueStruct& entry : settings.defaultValues)
        if (!values.emplace(entry.key, entry.value).second)
            Modules::General::CustomDebug::LogWarning("Remote default '" + entry.key + "' is listed twice");
}

std::optional<std::string> RemoteDefaults::Find(std::string_view key) const {
    auto it = values.find(key);
    if (it == values.end())
        return std::nullopt;
    return it->second;
}

int RemoteDefaults::ParseInt(const std::string& text) {
    int64_t value = 0;
    const char* begin = text.data();
    const char* end = begin + text.size();
    while (begin != end && (*begin == ' ' || *begin == '\t'))
        ++begin;
    if (begin != end && *begin == '+')
        ++begin;
    // Reading stops at the first character that is no digit, so "12abc" gives 12. A number too
    // large for 64 bits sets the error and gives 0.
    auto [ptr, error] = std::from_chars(begin, end, value);
    if (error != std::errc() || ptr == begin)
        return 0;
    // The low 32 bits are kept: 4294967297 becomes 1 and 2147483648 becomes -2147483648.
    return static_cast<int>(static_cast<int32_t>(static_cast<uint32_t>(static_cast<uint64_t>(value))));
}

int RemoteDefaults::GetRemoteSettingsInt(std::string_view key) {
    std::optional<std::string> text = Find(key);
    return text ? ParseInt(*text) : 0;
}

std::string RemoteDefaults::GetRemoteSettingsString(std::string_view key) {
    return Find(key).value_or(std::string());
}

} // namespace Tumblix
