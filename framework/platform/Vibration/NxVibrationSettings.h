#pragma once

#include "engine/json/Json.h"
#include "framework/core/Singletons/AssetSingleton.h"
#include "framework/platform/Vibration/AndroidVibrationPreset.h"

#include <map>
#include <optional>
#include <vector>

namespace Modules::General {

// The build's vibration switch and the device preset of every vibration kind (the asset
// "NxVibrationSettings"; absent members keep the defaults below).
struct NxVibrationSettings : AssetSingleton<NxVibrationSettings> {
    bool isVibrationOn = true;
    std::vector<AndroidVibrationPreset> vibrationSettingsList = DefaultVibrationSettingsList();
    ORVO_JSON_FIELDS(NxVibrationSettings, isVibrationOn, vibrationSettingsList)

    static std::vector<AndroidVibrationPreset> DefaultVibrationSettingsList();

    // ArgumentException for a kind the table does not hold.
    const AndroidVibrationPreset& GetAndroidVibrationPreset(VibrationType type);
    // Built from the list on first use and kept; ArgumentException when the list holds a kind twice.
    const std::map<VibrationType, AndroidVibrationPreset>& DefaultAndroidPresets();
    void SetDefaultAndroidPresets();
    bool IsVibrationOn() const { return isVibrationOn; }

private:
    std::optional<std::map<VibrationType, AndroidVibrationPreset>> defaultAndroidPresets;
};

} // namespace Modules::General
