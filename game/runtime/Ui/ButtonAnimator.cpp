#include "game/runtime/Ui/ButtonAnimator.h"

namespace Core {

const int ButtonAnimator::Pressed = Orvo::Animator::StringToHash("Pressed");
const int ButtonAnimator::Clicked = Orvo::Animator::StringToHash("Clicked");
const int ButtonAnimator::InactiveClicked = Orvo::Animator::StringToHash("InactiveClicked");
const int ButtonAnimator::PointerExit = Orvo::Animator::StringToHash("PointerExit");

void ButtonAnimator::OnEnable() {
    // A button switched off mid-animation comes back in its default look.
    if (Orvo::Animator* a = animator.Get())
        a->Rebind();
}

bool ButtonAnimator::Interactable() const {
    Orvo::UiButton* b = button.Get();
    return b && b->interactable();
}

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

} // namespace Core
