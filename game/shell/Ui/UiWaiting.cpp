/*
 * Fades a waiting screen's background and icon in and out. OnCreated records the background's
 * authored alpha and makes both images transparent, and the show and hide tweens then differ only
 * in the alphas they pass to Fade. Either image may be missing.
 */
#include "game/shell/Ui/UiWaiting.h"

#include "engine/anim/ColorTweens.h"
#include "engine/scene/TypeRegistry.h"
#include "game/runtime/Units/UnitTypes.h"

namespace Tumblix::Ui {

namespace {

void SetAlpha(Orvo::UiImage& image, float alpha) {
    Orvo::Color c = image.color();
    c.a = alpha;
    image.SetColor(c);
}

} // namespace

void UiWaiting::OnCreated() {
    UiTweensUnit::OnCreated();
    if (Orvo::UiImage* b = back.Get()) {
        // Read before the alpha is cleared, since this is the value the show fade returns to: a
        // background authored at 0.6 fades from 0 to 0.6 and back to 0. The icon's own alpha is
        // not kept; it is shown at 1.
        backAlpha = b->color().a;
        SetAlpha(*b, 0.0f);
    }
    if (Orvo::UiImage* i = icon.Get())
        SetAlpha(*i, 0.0f);
}

void UiWaiting::PlayShowTween(float duration, Orvo::Ease curve, std::function<void()> onComplete) {
    Fade(backAlpha, 1.0f, duration, curve, std::move(onComplete));
}

void UiWaiting::PlayHideTween(float duration, Orvo::Ease curve, std::function<void()> onComplete, std::any) {
    Fade(0.0f, 0.0f, duration, curve, std::move(onComplete));
}

void UiWaiting::Fade(float backTo, float iconTo, float duration, Orvo::Ease curve,
                     std::function<void()> onComplete) {
    // The answer may come while the show fade still runs: that fade stops where it is, so it neither fights
    // the hide fade nor reports the screen shown while it goes.
    if (Orvo::UiImage* i = icon.Get()) {
        // The new fade sets out from whatever alpha the stopped one had reached, so a hide in the
        // middle of a show does not jump.
        Orvo::KillTweens(*i);
        Orvo::TweenFade(*i, iconTo, duration).SetEase(curve).SetUnscaled(true);
    }
    // The background's fade alone carries the callback. With no background the callback runs at
    // once, even though the icon may still be fading.
    Orvo::UiImage* b = back.Get();
    if (!b) {
        if (onComplete)
            onComplete();
        return;
    }
    Orvo::KillTweens(*b);
    Orvo::TweenFade(*b, backTo, duration).SetEase(curve).SetUnscaled(true).OnComplete([onComplete] {
        if (onComplete)
            onComplete();
    });
}

void UiWaiting::RegisterFields(Orvo::TypeRegistry& registry) {
    auto b = registry.Register<UiWaiting>("UiWaiting");
    Core::UiTweensUnitFields(b);
    b.ORVO_FIELD(UiWaiting, back).ORVO_FIELD(UiWaiting, icon);
}

} // namespace Tumblix::Ui
