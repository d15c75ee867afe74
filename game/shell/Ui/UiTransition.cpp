/*
 * Covers the screen with an image and uncovers it again, as two coroutines meant to run in the
 * order FadeOut, FadeIn. FadeOut leaves the object active and the image opaque, and FadeIn starts
 * from that state. Both wait by polling their tween through WhilePlaying.
 */
#include "game/shell/Ui/UiTransition.h"

#include "engine/anim/ColorTweens.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/TypeRegistry.h"
#include "game/runtime/Audio/ClipField.h"
#include "game/runtime/Input/InputTouch.h"

namespace Tumblix {

namespace {

// Checks once a frame and returns without waiting if the tween is no longer playing. The tween is
// taken by value, so the coroutine keeps its own handle between frames.
Orvo::Routine WhilePlaying(Orvo::Tween tween) {
    while (tween.IsPlaying())
        co_await Orvo::NextFrame{};
}

} // namespace

Orvo::Routine UiTransition::FadeOut() {
    Core::InputTouch::SetEnable(false);
    sceneObject().SetActive(true);
    Core::AudioManager::Instance()->PlaySound(fadeOutSound, 1.0f);
    if (Orvo::UiImage* image = fadeImage.Get()) {
        // Alpha is reset first because an earlier run may have left the image opaque, and the fade
        // to 1 would then show no change.
        Orvo::Color c = image->color();
        c.a = 0.0f;
        image->SetColor(c);
        co_await WhilePlaying(
            Orvo::TweenFade(*image, 1.0f, fadeOutDuration).SetEase(fadeOutColorChangeEase).SetUnscaled(true));
    }
    Core::InputTouch::SetEnable(true);
}

Orvo::Routine UiTransition::FadeIn() {
    Orvo::Ref<UiTransition> self(this);
    Core::InputTouch::SetEnable(false);
    // Without an image there is no wait: the object is hidden and input comes back on at once.
    if (Orvo::UiImage* image = fadeImage.Get())
        co_await WhilePlaying(
            Orvo::TweenFade(*image, 0.0f, fadeInDuration).SetEase(fadeInColorChangeEase).SetUnscaled(true));
    // The object may be gone after the wait, so it is reached through the reference. Input is
    // switched back on either way.
    if (UiTransition* transition = self.Get())
        transition->sceneObject().SetActive(false);
    Core::InputTouch::SetEnable(true);
}

void UiTransition::RegisterFields(Orvo::TypeRegistry& registry) {
    auto b = registry.Register<UiTransition>("UiTransition");
    b.ORVO_FIELD(UiTransition, fadeImage)
        .ORVO_FIELD(UiTransition, fadeOutDuration)
        .ORVO_FIELD(UiTransition, fadeOutColorChangeEase);
    Core::ClipField(b, "fadeOutSound", &UiTransition::fadeOutSound);
    b.ORVO_FIELD(UiTransition, fadeInDuration).ORVO_FIELD(UiTransition, fadeInColorChangeEase);
}

} // namespace Tumblix
