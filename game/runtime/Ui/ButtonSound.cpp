/*
 * Plays a clip on each click of the button beside it, subscribed from Awake until OnDestroy.
 */
#include "game/runtime/Ui/ButtonSound.h"

#include "engine/scene/SceneObject.h"
#include "engine/scene/TypeRegistry.h"
#include "engine/ui/UiButton.h"
#include "game/runtime/Audio/ClipField.h"

namespace Core {

void ButtonSound::Awake() {
    if (Orvo::UiButton* button = GetComponent<Orvo::UiButton>())
        button->onClick.Add(Orvo::Delegate<void()>(this, &ButtonSound::PlaySound));
}

void ButtonSound::OnDestroy() {
    // The delegate is built from the same object and method as in Awake, which is how the
    // subscription is matched. A button that is already gone needs no removal.
    if (Orvo::UiButton* button = GetComponent<Orvo::UiButton>())
        button->onClick.Remove(Orvo::Delegate<void()>(this, &ButtonSound::PlaySound));
}

void ButtonSound::PlaySound() {
    AudioManager::Instance()->PlaySound(audioClip, 1.0f, 0.0f, false, false);
}

void ButtonSound::RegisterFields(Orvo::TypeRegistry& registry) {
    auto b = registry.Register<ButtonSound>("ButtonSound");
    ClipField(b, "audioClip", &ButtonSound::audioClip);
}

} // namespace Core
