/*
 * Ties a visual effect to the button on the same object: Awake adds PlayEffect to the click event
 * and OnDestroy removes it. Without a button both do nothing.
 */
#include "game/shell/Feedback/ButtonEffect.h"

#include "engine/scene/Transform.h"
#include "engine/scene/TypeRegistry.h"
#include "engine/ui/UiButton.h"
#include "game/runtime/Effects/VfxPlayer.h"

namespace Tumblix {

void ButtonEffect::Awake() {
    if (auto* button = GetComponent<Orvo::UiButton>())
        button->onClick.Add(Orvo::Delegate<void()>(this, &ButtonEffect::PlayEffect));
}

void ButtonEffect::OnDestroy() {
    // The delegate is built from the same object and method as in Awake, so it matches the one
    // added there; left in place, it would refer to a destroyed component.
    if (auto* button = GetComponent<Orvo::UiButton>())
        button->onClick.Remove(Orvo::Delegate<void()>(this, &ButtonEffect::PlayEffect));
}

void ButtonEffect::PlayEffect() {
    // No rotation: an all-zero quaternion is no rotation at all, so the effect plays unturned.
    Core::VfxPlayer::Play(onClickEffect.Get(), transform().position(), Orvo::Quaternion::identity(), nullptr);
}

void ButtonEffect::RegisterFields(Orvo::TypeRegistry& registry) {
    registry.Register<ButtonEffect>("ButtonEffect").ORVO_FIELD(ButtonEffect, onClickEffect);
}

} // namespace Tumblix
