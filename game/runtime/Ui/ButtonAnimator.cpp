/*
 * Answers pointer events on a button with an animator trigger and a sound. The handlers check
 * whether the button takes input and pass a trigger with its clip to Fire; a click alone has a
 * second answer for a button that does not.
 */
#include "game/runtime/Ui/ButtonAnimator.h"
#include "engine/scene/TypeRegistry.h"
#include "game/runtime/Audio/ClipField.h"

namespace Core {

// The trigger names are hashed once at static initialisation, and Fire passes the resulting
// numbers to the animator.
const int ButtonAnimator::Pressed = Orvo::Animator::StringToHash("Pressed");
const int ButtonAnimator::Clicked = Orvo::Animator::StringToHash("Clicked");
const int ButtonAnimator::InactiveClicked = Orvo::Animator::StringToHash("InactiveClicked");
const int ButtonAnimator::PointerExit = Orvo::Animator::StringToHash("PointerExit");

void ButtonAnimator::OnEnable() {
    // A button switched off mid-animation comes back in its default look.
    if (Orvo::Animator* a = animator.Get())
        a->Rebind();
}

// A missing button counts as not interactable, so press and exit do nothing, while a click can
// still give the inactive response.
bool ButtonAnimator::Interactable() const {
    Orvo::UiButton* b = button.Get();
    return b && b->interactable();
}

// The animator is optional: without one the sound still plays.
void ButtonAnimator::Fire(int trigger, const AudioManager::Clip& clip) {
    if (Orvo::Animator* a = animator.Get())
        a->SetTrigger(trigger);
    AudioManager::Instance()->PlaySound(clip, 1.0f, 0.0f, false, false);
}

void ButtonAnimator::OnPointerDown(const Orvo::UiPointerEvent&) {
    if (Interactable())
        Fire(Pressed, pressAudioClip);
}

void ButtonAnimator::OnPointerExit(const Orvo::UiPointerEvent&) {
    if (Interactable())
        Fire(PointerExit, poiterExitAudioClip);
}

void ButtonAnimator::OnPointerClick(const Orvo::UiPointerEvent&) {
    if (Interactable())
        Fire(Clicked, clickAudioClip);
    else if (needInactiveClickAnimation)
        Fire(InactiveClicked, inactiveClickAudioClip);
}

void ButtonAnimator::RegisterFields(Orvo::TypeRegistry& registry) {
    auto b = registry.Register<ButtonAnimator>("ButtonAnimator");
    b.ORVO_FIELD(ButtonAnimator, button)
        .ORVO_FIELD(ButtonAnimator, animator)
        .ORVO_FIELD(ButtonAnimator, needInactiveClickAnimation);
    // Clips are registered through ClipField, unlike the plain fields above.
    ClipField(b, "clickAudioClip", &ButtonAnimator::clickAudioClip);
    ClipField(b, "inactiveClickAudioClip", &ButtonAnimator::inactiveClickAudioClip);
    ClipField(b, "pressAudioClip", &ButtonAnimator::pressAudioClip);
    ClipField(b, "poiterExitAudioClip", &ButtonAnimator::poiterExitAudioClip);
}

} // namespace Core
