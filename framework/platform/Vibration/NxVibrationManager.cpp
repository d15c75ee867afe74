/*
 * Decides whether a vibration request is played and, if so, sends the kind's preset to the Java
 * side. The player's switch is read from CustomPrefstore on each request, while the second switch
 * and the presets come from NxVibrationSettings.
 */
#include "framework/platform/Vibration/NxVibrationManager.h"

#include "framework/core/Storage/CustomPrefstore.h"
#include "framework/platform/Bridge/NxAndroidJavaSingletone.h"
#include "framework/platform/Vibration/NxVibrationSettings.h"

#include <atomic>

namespace Modules::General {

namespace {
// Computed once: this platform always has some vibration.
std::atomic<int> isAnyVibrationAvailable{-1};
} // namespace

bool NxVibrationManager::IsVibrationEnabled() {
    return CustomPrefstore::GetBool(VIBRATION_KEY, true);
}

void NxVibrationManager::SetIsVibrationEnabled(bool value) {
    CustomPrefstore::SetBool(VIBRATION_KEY, value);
}

bool NxVibrationManager::IsAnyVibrationAvailable() {
    // A negative value means not computed yet. Threads that race here all store 1, so no lock is
    // needed.
    int cached = isAnyVibrationAvailable.load();
    if (cached < 0) {
        cached = 1;
        isAnyVibrationAvailable.store(cached);
    }
    return cached == 1;
}

// PlayVibration does not consult this answer.
bool NxVibrationManager::IsVibrationAvailable(VibrationType) {
    return false;
}

void NxVibrationManager::Initialize() {}

void NxVibrationManager::PlayVibration(VibrationType vibrationType) {
    if (!IsVibrationEnabled())
        return;
    // The default preset list has no row for None, so without this return the lookup below would
    // throw.
    if (vibrationType == VibrationType::None)
        return;
    NxVibrationSettings& settings = NxVibrationSettings::Instance();
    if (!settings.IsVibrationOn())
        return;
    const AndroidVibrationPreset& preset = settings.GetAndroidVibrationPreset(vibrationType);
    if (preset.disabled)
        return;
    // With the default presets, ImpactHeavy sends 35, 200, false.
    NxAndroidJavaSingletone<NxVibrationManager>::CallStatic(
        METHOD_PLAY_VIBRATION, {preset.milliseconds, preset.amplitude, preset.lowAmplitude});
}

} // namespace Modules::General
