/*
 * Names the vibration kinds that select a preset; their numbers also appear in the error texts of
 * NxVibrationSettings.
 */
#pragma once

#include <cstdint>

namespace Modules::General {

enum class VibrationType : int32_t {
    None = 0,
    Standard = 1,
    Alert = 2,
    Peek = 10,
    Pop = 11,
    Cancel = 12,
    TryAgain = 13,
    Failed = 14,
    NotificationSuccess = 100,
    NotificationWarning = 101,
    NotificationError = 102,
    ImpactLight = 103,
    ImpactMedium = 104,
    ImpactHeavy = 105,
    Selection = 106,
};

} // namespace Modules::General
