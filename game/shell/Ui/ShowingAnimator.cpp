/*
 * Shrinks an element to nothing, waits out the delay, then tweens it up to its target scale and
 * plays its sound. OnEnable starts this when playOnEnable is set; otherwise it takes a direct call
 * to Play.
 */
#include "game/shell/Ui/ShowingAnimator.h"

#include "engine/anim/TransformTweens.h"
#include "engine/scene/Ref.h"
#include "engine/scene/Transform.h"
#include "engine/scene/TypeRegistry.h"
#include "game/runtime/Audio/ClipField.h"
#include "game/runtime/Scheduler/Scheduler.h"
#include "game/shell/Config/GameConfig.h"

namespace Tumblix::Ui {

void ShowingAnimator::OnEnable() {
    if (playOnEnable)
        Play();
}

void ShowingAnimator::Play() {
    // This happens before the delay, or the element would stand at its old size during the wait.
    transform().SetLocalScale({0.0f, 0.0f, 0.0f});
    Orvo::Ref<ShowingAnimator> self(this);
    Core::Scheduler::Run(
        [self] {
            // The object may be destroyed during the delay, so it is looked up again here. Target
            // scale, duration and curve are read now, so a change made during the wait still
            // counts, whereas the delay was fixed when Play ran.
            ShowingAnimator* animator = self.Get();
            if (!animator)
                return;
            Orvo::TweenScale(animator->transform(), animator->targetScale, animator->duration)
                .SetEase(animator->curve)
                .SetUnscaled(true)
                .SetTimeScale(GameConfig::GuiTimeScale());
            Core::AudioManager::Instance()->PlaySound(animator->showSound, 1.0f);
        },
        delay);
}

// The target scale has no entry here: it stays at 1 on each axis unless code calls SetTargetScale.
void ShowingAnimator::RegisterFields(Orvo::TypeRegistry& registry) {
    auto b = registry.Register<ShowingAnimator>("ShowingAnimator");
    b.ORVO_FIELD(ShowingAnimator, delay)
        .ORVO_FIELD(ShowingAnimator, duration)
        .ORVO_FIELD(ShowingAnimator, curve)
        .ORVO_FIELD(ShowingAnimator, playOnEnable);
    Core::ClipField(b, "showSound", &ShowingAnimator::showSound);
}

} // namespace Tumblix::Ui
