#include "game/shell/Ui/ShowingAnimator.h"

#include "engine/anim/TransformTweens.h"
#include "engine/scene/Ref.h"
#include "engine/scene/Transform.h"
#include "game/runtime/Scheduler/Scheduler.h"
#include "game/shell/Config/GameConfig.h"

namespace Tumblix::Ui {

void ShowingAnimator::OnEnable() {
    if (playOnEnable)
        Play();
}

void ShowingAnimator::Play() {
    transform().SetLocalScale({0.0f, 0.0f, 0.0f});
    Orvo::Ref<ShowingAnimator> self(this);
    Core::Scheduler::Run(
        [self] {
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

} // namespace Tumblix::Ui
