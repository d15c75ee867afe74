/*
 * Flies copies of a shot icon to the HUD's shot icon, one after another, as a coroutine. Init sets
 * the count and must come before PlayAnimation, which reads it. Each copy gets three tweens, kept
 * in activeTweeners, and the horizontal one reports the landing; the coroutine finishes once that
 * list is empty. Stop tears down the tweens, icons and coroutine together, and the completion
 * callback is then not called.
 */
#include "game/play/Hud/UiProjectilesAddingModule.h"

#include "engine/anim/TransformTweens.h"
#include "engine/base/Format.h"
#include "engine/base/Log.h"
#include "engine/scene/Template.h"
#include "engine/scene/TypeRegistry.h"
#include "engine/time/Time.h"
#include "engine/ui/UiImage.h"
#include "framework/core/Scheduling/Scheduler.h"
#include "game/play/Hud/UiLevel.h"
#include "game/runtime/Audio/ClipField.h"

#include <algorithm>

namespace Tumblix {

namespace {

void SetShown(Orvo::Component* component, bool shown) {
    if (component)
        component->sceneObject().SetActive(shown);
}

} // namespace

void UiProjectilesAddingModule::Init(int projectilesCount) {
    // Shown again because the last icon of an earlier run hides both.
    SetShown(projectileIconTransform.Get(), true);
    SetShown(projectilesText.Get(), true);
    this->projectilesCount = projectilesCount;
    if (Orvo::UiLabel* label = projectilesText.Get())
        label->SetText(Orvo::Format(ProjectilesFormat, projectilesCount));
}

void UiProjectilesAddingModule::PlayAnimation(std::function<void()> onComplete,
                                              std::function<void()> onProjectileAdded) {
    animationRoutine = StartRoutine(MoveToUiProjectiles(std::move(onComplete), std::move(onProjectileAdded)));
}

// Tweens switch to scaled time while paused, so they follow the game's time scale, whereas Wait
// stops counting on isPaused itself. Tweens created during a pause get the same setting at
// creation.
void UiProjectilesAddingModule::SetIsPaused(bool value) {
    isPaused = value;
    for (Orvo::Tween& tween : activeTweeners)
        tween.SetUnscaled(!value);
}

void UiProjectilesAddingModule::Stop() {
    // Killing a tween runs its kill callback, which edits the list: kill from a copy.
    std::vector<Orvo::Tween> tweens = std::move(activeTweeners);
    activeTweeners.clear();
    for (Orvo::Tween& tween : tweens)
        tween.Kill(false);
    // Only icons still in flight are listed; landed ones have their own delayed destruction.
    std::vector<Orvo::Ref<Orvo::SceneObject>> flying = std::move(icons);
    icons.clear();
    for (const Orvo::Ref<Orvo::SceneObject>& icon : flying)
        if (Orvo::SceneObject* object = icon.Get())
            Orvo::Destroy(*object);
    if (animationRoutine)
        StopRoutine(animationRoutine);
    animationRoutine = {};
}

void UiProjectilesAddingModule::OnDestroy() {
    Stop();
}

// Counts real frame time and skips paused frames. A duration of zero or less finishes without
// waiting for a frame.
Orvo::Routine UiProjectilesAddingModule::Wait(float duration) {
    float elapsed = 0.0f;
    while (elapsed < duration) {
        co_await Orvo::NextFrame{};
        if (!isPaused)
            elapsed += Orvo::Time::unscaledDeltaTime();
    }
}

// The list is what the coroutine waits on, so every tween of the flight has to be added through
// here.
void UiProjectilesAddingModule::AddTweenerToList(Orvo::Tween tweener, std::function<void()> onComplete) {
    activeTweeners.push_back(tweener);
    // A tween that dies without completing (its icon destroyed) leaves the list too, or the animation
    // would wait for it for ever.
    tweener.OnKill([this, tweener] {
        activeTweeners.erase(std::remove(activeTweeners.begin(), activeTweeners.end(), tweener),
                             activeTweeners.end());
    });
    if (onComplete)
        tweener.OnComplete(std::move(onComplete));
}

// Runs once per icon. The shot is counted and the sound played even if the icon object is already
// gone.
void UiProjectilesAddingModule::Landed(const Orvo::Ref<Orvo::SceneObject>& icon,
                                       const std::function<void()>& onProjectileAdded) {
    if (Orvo::SceneObject* object = icon.Get()) {
        if (Orvo::UiImage* image = object->GetComponent<Orvo::UiImage>()) {
            Orvo::Color color = image->color();
            // Made transparent at once, while the object itself lives on for
            // projectileDestroyDelay.
            color.a = 0.0f;
            image->SetColor(color);
        }
        // Off the list, so Stop leaves this icon to the task scheduled below.
        icons.erase(std::remove(icons.begin(), icons.end(), icon), icons.end());
        // Real time, as the flight: the level may stand still meanwhile.
        Orvo::Ref<Orvo::SceneObject> landed = icon;
        Modules::General::Scheduler::Instance().CallMethodWithDelay(object, Orvo::Delegate<void()>([landed] {
                                                                        if (Orvo::SceneObject* o =
                                                                                landed.Get())
                                                                            Orvo::Destroy(*o);
                                                                    }),
                                                                    projectileDestroyDelay, true);
    }
    if (onProjectileAdded)
        onProjectileAdded();
    if (Core::AudioManager* audio = Core::AudioManager::Instance())
        audio->PlaySound(sound, 1.0f, 0.0f, false, true);
}

// Both callbacks are taken by value so that they live in the coroutine's frame after PlayAnimation
// has returned.
Orvo::Routine UiProjectilesAddingModule::MoveToUiProjectiles(std::function<void()> onComplete,
                                                             std::function<void()> onProjectileAdded) {
    if (!projectilesIconOnLevelUi)
        if (UiLevel* hud = UiLevel::Protoform.Instance())
            projectilesIconOnLevelUi = hud->ProjectilesIcon();
    // Copied, so a later Init cannot change the length of a run in progress.
    const int n = projectilesCount;
    for (int i = 0; i < n; ++i) {
        const bool last = i == n - 1;
        // Looked up again on each pass, since either object may be destroyed while the coroutine
        // waits between icons.
        Orvo::UiRect* protoform = projectileIconTransform.Get();
        Orvo::UiRect* destination = projectilesIconOnLevelUi.Get();
        if (!protoform || !destination) {
            // Nothing to fly: the shots still count, so the HUD ends where the level does.
            Orvo::Log::Error("UiProjectilesAddingModule: no shot icon or no destination to fly to");
            if (onProjectileAdded)
                onProjectileAdded();
            // Skips the wait as well: with nothing to fly, the remaining shots are counted without
            // a pause.
            continue;
        }
        const Orvo::Vector3 start = protoform->transform().position();
        Orvo::SceneObject& clone = Orvo::Instantiate(protoform->sceneObject(), &transform());
        clone.SetActive(true);
        clone.transform().SetPositionAndRotation(start, Orvo::Quaternion::identity());

        // Shows the shots still to be launched: with n = 3 the label reads 2, then 1, then 0, and
        // the last pass hides it.
        if (Orvo::UiLabel* label = projectilesText.Get())
            label->SetText(Orvo::Format(ProjectilesFormat, n - i - 1));
        if (last) {
            SetShown(projectilesText.Get(), false);
            SetShown(protoform, false);
        }

        Orvo::UiRect* rect = clone.GetComponent<Orvo::UiRect>();
        if (rect) {
            rect->SetAnchorMin(destination->anchorMin());
            rect->SetAnchorMax(destination->anchorMax());
            // Changing the anchors can shift the rectangle, so the start position is set again
            // before the tweens begin.
            clone.transform().SetPosition(start);
        }
        Orvo::Ref<Orvo::SceneObject> icon(&clone);
        icons.push_back(icon);

        const Orvo::Vector3 target = destination->transform().position();
        Orvo::Transform& moved = clone.transform();
        AddTweenerToList(Orvo::TweenScale(moved, projectilesEndScale, projectilesFlyDuration)
                             .SetEase(projectilesScaleCurve)
                             .SetUnscaled(!isPaused));
        AddTweenerToList(Orvo::TweenMoveY(moved, target.y, projectilesFlyDuration)
                             .SetEase(projectilesCurveY)
                             .SetUnscaled(!isPaused));
        // Only this tween carries the landing callback. Attaching it to the other two as well
        // would count each shot three times.
        AddTweenerToList(Orvo::TweenMoveX(moved, target.x, projectilesFlyDuration)
                             .SetEase(projectilesCurveX)
                             .SetUnscaled(!isPaused),
                         [this, icon, onProjectileAdded] { Landed(icon, onProjectileAdded); });

        // Spreads the launches over projectilesEarningDuration: 4 shots in 1.5 seconds leave 0.5
        // seconds after each of the first three. A single shot is also the last one, so the
        // division by n - 1 = 0 is never reached.
        if (!last)
            co_await Wait(projectilesEarningDuration / static_cast<float>(n - 1));
    }
    while (!activeTweeners.empty())
        co_await Orvo::NextFrame{};
    // Gives the last landed icon its destroy delay before completion is reported. A count of zero
    // skips the loop and comes straight here.
    co_await Wait(projectileDestroyDelay);
    // Cleared before the callback, so a Stop called from it does not try to stop the coroutine
    // that is running it, and a new animation started there keeps its handle.
    animationRoutine = {};
    if (onComplete)
        onComplete();
}

void UiProjectilesAddingModule::RegisterFields(Orvo::TypeRegistry& registry) {
    auto b = registry.Register<UiProjectilesAddingModule>("UiProjectilesAddingModule");
    b.ORVO_FIELD(UiProjectilesAddingModule, projectileIconTransform)
        .ORVO_FIELD(UiProjectilesAddingModule, projectilesText)
        .ORVO_FIELD(UiProjectilesAddingModule, projectilesScaleCurve)
        .ORVO_FIELD(UiProjectilesAddingModule, projectilesEndScale)
        .ORVO_FIELD(UiProjectilesAddingModule, projectilesCurveX)
        .ORVO_FIELD(UiProjectilesAddingModule, projectilesCurveY)
        .ORVO_FIELD(UiProjectilesAddingModule, projectilesFlyDuration)
        .ORVO_FIELD(UiProjectilesAddingModule, projectilesEarningDuration)
        .ORVO_FIELD(UiProjectilesAddingModule, projectileDestroyDelay);
    // The clip is registered through its own helper, so the macro chain is interrupted here as in
    // RegisterHudTypes.
    Core::ClipField(b, "sound", &UiProjectilesAddingModule::sound);
    b.ORVO_FIELD(UiProjectilesAddingModule, projectilesIconOnLevelUi);
}

} // namespace Tumblix
