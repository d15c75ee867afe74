// The tween half of the blurred popups: the tween and render-target headers cannot share a file.
#include "game/shell/Ui/UiTweensUnitWithBlur.h"

#include "engine/anim/ColorTweens.h"
#include "engine/anim/TransformTweens.h"
#include "engine/scene/Transform.h"
#include "game/shell/Config/GameConfig.h"

namespace Tumblix::BlurDetail {

void FadeBackdrop(Orvo::UiImage* tint, float tintAlpha, Orvo::UiTextureImage* backdrop, float alpha,
                  float duration, std::function<void()> onComplete) {
    if (tint)
        Orvo::TweenFade(*tint, tintAlpha, duration).SetUnscaled(true);
    // The caller still waits for its callback when there is no backdrop, so it runs at once, even
    // if the tint has only begun to fade.
    if (!backdrop) {
        if (onComplete)
            onComplete();
        return;
    }
    // Only this fade reports the end, and the tint may still be moving then: with a duration of
    // 0.3 and an interface speed of 1.5 the backdrop ends after 0.2 seconds, the tint after 0.3.
    Orvo::TweenFade(*backdrop, alpha, duration)
        .SetUnscaled(true)
        .SetTimeScale(GameConfig::GuiTimeScale())
        .OnComplete([onComplete] {
            if (onComplete)
                onComplete();
        });
}

void ScalePanel(Orvo::SceneObject& panel, float scale, float duration, Orvo::Ease curve, bool guiSpeed,
                std::function<void()> onComplete) {
    // The panel pop relies on this direct path to put the panel at scale 0 before it starts the
    // tween to 1. With a callback, even a zero duration goes through the tween, which then makes
    // the call.
    if (duration <= 0.0f && !onComplete) {
        panel.transform().SetLocalScale({scale, scale, scale});
        return;
    }
    Orvo::Tween tween = Orvo::TweenScale(panel.transform(), scale, duration)
                            .SetEase(curve)
                            .SetUnscaled(true)
                            .SetTimeScale(guiSpeed ? GameConfig::GuiTimeScale() : 1.0f);
    if (onComplete)
        tween.OnComplete(std::move(onComplete));
}

} // namespace Tumblix::BlurDetail
