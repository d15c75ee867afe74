/*
 * Supplies the default preset list and finds a preset by kind through a map built from the
 * settings list. A lookup asks DefaultAndroidPresets for the map, which has it built on first use
 * and then keeps it. Later edits to vibrationSettingsList therefore show only after
 * SetDefaultAndroidPresets is called again.
 */
#include "framework/platform/Vibration/NxVibrationSettings.h"

#include "framework/core/Exceptions.h"

#include <string>

namespace Modules::General {

std::vector<AndroidVibrationPreset> NxVibrationSettings::DefaultVibrationSettingsList() {
    using V = VibrationType;
    // Each row is type, milliseconds, amplitude, lowAmplitude, disabled, so ImpactMedium lasts 15
    // ms at amplitude 100. Every VibrationType except None has one row.
    return {
        {V::Pop, 15, 10, true, false},
        {V::Peek, 15, 10, true, false},
        {V::NotificationError, 15, 20, true, false},
        {V::NotificationSuccess, 15, 20, true, false},
        {V::NotificationWarning, 15, 20, true, false},
        {V::ImpactLight, 10, 25, true, false},
        {V::ImpactMedium, 15, 100, false, false},
        {V::ImpactHeavy, 35, 200, false, false},
        {V::Selection, 15, 15, true, false},
        {V::Failed, 150, 70, false, false},
        {V::Cancel, 50, 70, false, false},
        {V::TryAgain, 150, 50, false, false},
        {V::Standard, 150, 50, false, false},
        {V::Alert, 150, 50, false, false},
    };
}

const AndroidVibrationPreset& NxVibrationSettings::GetAndroidVibrationPreset(VibrationType type) {
    const auto& presets = DefaultAndroidPresets();
    auto found = presets.find(type);
    // The message gives the enum's number: a missing Selection reads '106'.
    if (found == presets.end())
        throw ArgumentException("The given key '" + std::to_string(static_cast<int>(type)) +
                                "' was not present in the dictionary.");
    // Refers into the kept map, so it is valid only until SetDefaultAndroidPresets replaces that
    // map.
    return found->second;
}

const std::map<VibrationType, AndroidVibrationPreset>& NxVibrationSettings::DefaultAndroidPresets() {
    if (!defaultAndroidPresets)
        SetDefaultAndroidPresets();
    return *defaultAndroidPresets;
}

void NxVibrationSettings::SetDefaultAndroidPresets() {
    // Filled locally first, so a throw on a duplicate kind leaves defaultAndroidPresets as it was.
    std::map<VibrationType, AndroidVibrationPreset> presets;
    for (const AndroidVibrationPreset& preset : vibrationSettingsList) {
        if (!presets.emplace(preset.type, preset).second)
            throw ArgumentException("An item with the same key has already been added. Key: " +
                                    std::to_string(static_cast<int>(preset.type)));
    }
    defaultAndroidPresets = std::move(presets);
}

} // namespace Modules::General
