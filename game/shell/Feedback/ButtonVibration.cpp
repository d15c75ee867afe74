/*
 * Starts the chosen vibration on a click of the button on the same object, listening from Awake to
 * OnDestroy.
 */
#include "game/shell/Feedback/ButtonVibration.h"

#include "engine/scene/TypeRegistry.h"
#include "engine/ui/UiButton.h"
#include "framework/platform/Vibration/NxVibrationManager.h"

namespace Tumblix {

void ButtonVibration::Awake() {
    if (auto* button = GetComponent<Orvo::UiButton>())
        button->onClick.Add(Orvo::Delegate<void()>(this, &ButtonVibration::PlayEffect));
}

void ButtonVibration::OnDestroy() {
    // Needs the same object and method as the delegate added in Awake, or the click event would
    // keep a pointer to a destroyed component.
    if (auto* button = GetComponent<Orvo::UiButton>())
        button->onClick.Remove(Orvo::Delegate<void()>(this, &ButtonVibration::PlayEffect));
}

void ButtonVibration::PlayEffect() {
    Modules::General::NxVibrationManager::PlayVibration(onClickVibration);
}

void ButtonVibration::RegisterFields(Orvo::TypeRegistry& registry) {
    registry.Register<ButtonVibration>("ButtonVibration").ORVO_FIELD(ButtonVibration, onClickVibration);
}

} // namespace Tumblix
