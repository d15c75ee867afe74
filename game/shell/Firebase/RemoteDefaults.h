#pragma once

#include "engine/json/Json.h"
#include "game/shell/Firebase/Firebase.h"

#include <map>
#include <optional>
#include <string>
#include <vector>

namespace Tumblix {

// The remote-config defaults as the Firebase settings asset "NxFirebaseSettings" lists them: the values
// remote settings read before any fetched value is active. Events and properties are dropped.
class RemoteDefaults : public IFirebaseBackend {
public:
    struct DefaultValueStruct {
        std::string key;
        std::string value;
        std::string description;
        ORVO_JSON_FIELDS(DefaultValueStruct, key, value, description)
    };
    struct Settings {
        std::vector<DefaultValueStruct> defaultValues;
        ORVO_JSON_FIELDS(Settings, defaultValues)
    };

    static constexpr const char* SettingsName = "NxFirebaseSettings";

    // Reads the settings asset; the first value of a repeated key wins, and the repeat is logged.
    RemoteDefaults();
    explicit RemoteDefaults(const Settings& settings);

    std::optional<std::string> Find(std::string_view key) const;

    // The value as a 64-bit whole number truncated to 32 bits; 0 for no value or a text that is no number.
    int GetRemoteSettingsInt(std::string_view key) override;
    std::string GetRemoteSettingsString(std::string_view key) override;
    void LogEvent(std::string_view, const AnalyticsParameters*) override {}
    void SetUserProperty(std::string_view, std::string_view) override {}

    static int ParseInt(const std::string& text);

private:
    std::map<std::string, std::string, std::less<>> values;
};

} // namespace Tumblix
