/*
 * Fades one label in and, as soon as that ends, hides the unit, which fades the same label out.
 * Both directions go through one helper, and the hide's completion callback travels with the
 * second fade.
 */
#include "game/play/Scenes/UiBonusLevelStart.h"

#include "engine/anim/ColorTweens.h"
#include "engine/scene/TypeRegistry.h"
#include "game/runtime/Units/UnitTypes.h"

namespace Tumblix {

void UiBonusLevelStart::PlayShowTween(float duration, Orvo::Ease curve, std::function<void()>) {
    // Each showing starts from clear, whatever the last one left behind.
    if (Orvo::UiLabel* label = bonusLevelText.Get()) {
        Orvo::Color c = label->color();
        c.a = 0.0f;
        label->SetColor(c);
    }
    // The tween can end after the unit is gone, so the callback holds a reference it can test
    // instead of a bare this.
    Orvo::Ref<UiBonusLevelStart> self(this);
    Fade(1.0f, duration, curve, [self] {
        if (UiBonusLevelStart* unit = self.Get())
            unit->Hide(std::any{});
    });
}

void UiBonusLevelStart::PlayHideTween(float duration, Orvo::Ease curve, std::function<void()> onComplete,
                                      std::any) {
    Fade(0.0f, duration, curve, std::move(onComplete));
}

void UiBonusLevelStart::Fade(float alpha, float duration, Orvo::Ease curve,
                             std::function<void()> onComplete) {
    Orvo::UiLabel* label = bonusLevelText.Get();
    // With no label the callback runs at once, so showing leads straight to hiding and the
    // sequence still completes.
    if (!label) {
        if (onComplete)
            onComplete();
        return;
    }
    // A fade still running on the label would write its alpha against the new one.
    Orvo::KillTweens(*label);
    // Unscaled: the scene holds time at zero while the notice is up.
    Orvo::TweenFade(*label, alpha, duration).SetEase(curve).SetUnscaled(true).OnComplete([onComplete] {
        if (onComplete)
            onComplete();
    });
}

void UiBonusLevelStart::RegisterFields(Orvo::TypeRegistry& registry) {
    auto b = registry.Register<UiBonusLevelStart>("UiBonusLevelStart");
    Core::UiTweensUnitFields(b);
    b.ORVO_FIELD(UiBonusLevelStart, bonusLevelText);
}

} // namespace Tumblix
