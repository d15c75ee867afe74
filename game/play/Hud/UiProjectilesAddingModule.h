#pragma once

#include "engine/anim/Tween.h"
#include "engine/curves/AnimationCurve.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/Ref.h"
#include "engine/scene/Routine.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/UiLabel.h"
#include "engine/ui/UiRect.h"
#include "game/runtime/Audio/AudioManager.h"

#include <functional>
#include <vector>

namespace Orvo {
class TypeRegistry;
} // namespace Orvo

namespace Tumblix {

// The shot-adding animation inside a popup: copies of a shot icon fly one after another to the HUD's shot
// icon, each landing adding one shot. Runs on real time, so it plays while the level stands still; pausing
// it moves its tweens to game time, where a time scale of 0 holds them. Main thread only.
class UiProjectilesAddingModule : public Orvo::Behaviour {
public:
    // Its field table entry; the layer's registration calls it.
    static void RegisterFields(Orvo::TypeRegistry& registry);

    static constexpr const char* ProjectilesFormat = "x {0}";

    Orvo::Ref<Orvo::UiRect> projectileIconTransform;
    Orvo::Ref<Orvo::UiLabel> projectilesText;
    Orvo::AnimationCurve projectilesScaleCurve;
    float projectilesEndScale = 0.3f;
    Orvo::AnimationCurve projectilesCurveX;
    Orvo::AnimationCurve projectilesCurveY;
    float projectilesFlyDuration = 1.0f;
    float projectilesEarningDuration = 1.0f;
    float projectileDestroyDelay = 0.2f;
    Core::AudioManager::Clip sound;
    // The destination; the HUD's shot icon when not set.
    Orvo::Ref<Orvo::UiRect> projectilesIconOnLevelUi;

    // Shows the template icon and the label with the count.
    void Init(int projectilesCount);
    // onProjectileAdded runs as each icon lands, onComplete once after the last one has gone.
    void PlayAnimation(std::function<void()> onComplete, std::function<void()> onProjectileAdded);
    bool IsPaused() const { return isPaused; }
    void SetIsPaused(bool value);
    // Drops the animation where it stands: tweens killed without completing, flying icons destroyed.
    void Stop();

    bool IsPlaying() const { return static_cast<bool>(animationRoutine); }
    int ProjectilesCount() const { return projectilesCount; }
    size_t ActiveTweenersCount() const { return activeTweeners.size(); }
    size_t FlyingIconsCount() const { return icons.size(); }

    // Sums unscaled frame time while not paused; ends once the sum reaches `duration` (at once for 0).
    Orvo::Routine Wait(float duration);
    void AddTweenerToList(Orvo::Tween tweener, std::function<void()> onComplete = nullptr);

protected:
    void OnDestroy() override;

private:
    Orvo::Routine MoveToUiProjectiles(std::function<void()> onComplete,
                                      std::function<void()> onProjectileAdded);
    void Landed(const Orvo::Ref<Orvo::SceneObject>& icon, const std::function<void()>& onProjectileAdded);

    int projectilesCount = 0;
    std::vector<Orvo::Tween> activeTweeners;
    std::vector<Orvo::Ref<Orvo::SceneObject>> icons;
    Orvo::RoutineHandle animationRoutine;
    bool isPaused = false;
};

} // namespace Tumblix
