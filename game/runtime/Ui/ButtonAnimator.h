#pragma once

#include "engine/anim/Animator.h"
#include "engine/scene/Ref.h"
#include "engine/ui/UiButton.h"
#include "engine/ui/UiEvents.h"
#include "game/runtime/Audio/AudioManager.h"

namespace Orvo {
class TypeRegistry;
} // namespace Orvo

namespace Core {

// Drives a button's animation state machine and sounds from the pointer: press, exit and click, and a
// click on a button that does not take clicks when asked to show one.
class ButtonAnimator : public Orvo::Behaviour,
                       public Orvo::IUiPointerDownHandler,
                       public Orvo::IUiPointerExitHandler,
                       public Orvo::IUiPointerClickHandler {
public:
    // Its field table entry; the layer's registration calls it.
    static void RegisterFields(Orvo::TypeRegistry& registry);

    static const int Pressed;
    static const int Clicked;
    static const int InactiveClicked;
    static const int PointerExit;

    Orvo::Ref<Orvo::UiButton> button;
    Orvo::Ref<Orvo::Animator> animator;
    bool needInactiveClickAnimation = true;
    AudioManager::Clip clickAudioClip;
    AudioManager::Clip inactiveClickAudioClip;
    AudioManager::Clip pressAudioClip;
    AudioManager::Clip poiterExitAudioClip;

    void OnPointerDown(const Orvo::UiPointerEvent& e) override;
    void OnPointerExit(const Orvo::UiPointerEvent& e) override;
    void OnPointerClick(const Orvo::UiPointerEvent& e) override;

protected:
    void OnEnable() override;

private:
    bool Interactable() const;
    void Fire(int trigger, const AudioManager::Clip& clip);
};

} // namespace Core
