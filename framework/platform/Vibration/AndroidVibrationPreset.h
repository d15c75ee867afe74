/*
 * Carries one vibration kind's values from the JSON settings to the native vibration call.
 */
#pragma once

#include "engine/json/Json.h"
#include "framework/platform/Vibration/VibrationType.h"

#include <cstdint>

namespace Modules::General {

// One vibration kind as the device plays it: how long, how strong.
struct AndroidVibrationPreset {
    VibrationType type = VibrationType::None;
    int64_t milliseconds = 0;
    int32_t amplitude = 0;
    bool lowAmplitude = false;
    // Read before the native call and not sent with it; a true value makes PlayVibration return
    // early.
    bool disabled = false;

    // Declaring the constructor below removes the implicit default one, so it is asked for here.
    AndroidVibrationPreset() = default;
    AndroidVibrationPreset(VibrationType type, int64_t milliseconds, int32_t amplitude, bool lowAmplitude,
                           bool disabled)
        : type(type), milliseconds(milliseconds), amplitude(amplitude), lowAmplitude(lowAmplitude),
          disabled(disabled) {}

    ORVO_JSON_FIELDS(AndroidVibrationPreset, type, milliseconds, amplitude, lowAmplitude, disabled)
};

} // namespace Modules::General
