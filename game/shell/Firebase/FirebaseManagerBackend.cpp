/*
 * Connects the facade to the framework's Firebase manager. Settings are asked of the manager first
 * and of the defaults when its text is empty. Events have their parameters converted to the
 * manager's value types, in the same order, before they are logged.
 */
#include "game/shell/Firebase/FirebaseManagerBackend.h"

#include "framework/analytics/Firebase/FirebaseManager.h"
#include "framework/core/Abstraction/AnalyticsLoggers.h"

namespace Tumblix {

using Modules::Firebase::FirebaseManager;

int FirebaseManagerBackend::GetRemoteSettingsInt(std::string_view key) {
    std::string name(key);
    // The text is checked first because a number alone can't tell an absent setting from a real 0:
    // "0" is kept as 0, while an empty text takes the default.
    if (FirebaseManager::GetRemoteSettingsString(name).empty())
        return defaults.GetRemoteSettingsInt(key);
    return FirebaseManager::GetRemoteSettingsInt(name);
}

std::string FirebaseManagerBackend::GetRemoteSettingsString(std::string_view key) {
    std::string value = FirebaseManager::GetRemoteSettingsString(std::string(key));
    return value.empty() ? defaults.GetRemoteSettingsString(key) : value;
}

void FirebaseManagerBackend::LogEvent(std::string_view name, const AnalyticsParameters* parameters) {
    // Stays empty when parameters is null, so the manager gets an empty list.
    Modules::Firebase::FirebaseParameters converted;
    if (parameters) {
        for (const auto& [parameter, value] : *parameters) {
            Modules::Firebase::FirebaseParameterValue v = std::visit(
                [](const auto& x) -> Modules::Firebase::FirebaseParameterValue {
                    using X = std::decay_t<decltype(x)>;
                    // The type tests are exact, so a bool doesn't pass as an int: it reaches the
                    // last branch with the strings and stays a flag. Floats are wrapped and ints
                    // widened to 64 bits.
                    if constexpr (std::is_same_v<X, float>)
                        return Modules::General::Abstraction::FloatValue(x);
                    else if constexpr (std::is_same_v<X, int>)
                        return static_cast<int64_t>(x);
                    else
                        return x;
                },
                value);
            converted.emplace_back(parameter, std::move(v));
        }
    }
    FirebaseManager::LogEvent(std::string(name), converted);
}

void FirebaseManagerBackend::SetUserProperty(std::string_view propertyName, std::string_view propertyValue) {
    FirebaseManager::SetUserProperty(std::string(propertyName), std::string(propertyValue));
}

} // namespace Tumblix
