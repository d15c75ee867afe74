#pragma once

#include "framework/platform/Vibration/VibrationType.h"

#include <optional>

namespace Modules::General {

// Short haptic pulses for game events, behind the player's stored "Vibration" switch and the build's
// settings asset. Main thread (the native call itself is safe from any thread).
class NxVibrationManager {
public:
    static constexpr const char* VIBRATION_KEY = "Vibration";
    static constexpr const char* METHOD_PLAY_VIBRATION = "NxVibrationManagerPlayVibration";

    // Stored; on when never written. Writing does not save at once.
    static bool IsVibrationEnabled();
    static void SetIsVibrationEnabled(bool value);

    static bool IsAnyVibrationAvailable();
    static bool IsVibrationAvailable(VibrationType vibrationType);
    static void Initialize();

    // Nothing when the stored switch is off, the kind is None, the asset's switch is off or the kind's
    // preset is disabled (checked in that order); else the device vibrates with the kind's preset.
    static void PlayVibration(VibrationType vibrationType);
};

} // namespace Modules::General
