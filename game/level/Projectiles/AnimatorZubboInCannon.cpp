/*
 * Shows, hides and poses the figure in the barrel and plays its idle clips. Show starts a routine
 * that counts time in idleSoundTimer and Hide stops it, while Idle and Aiming only reset that
 * timer and switch the pose. Each of these four also registers a global event. The mirroring
 * methods work on this object's own transform, not on the animator's.
 */
#include "game/level/Projectiles/AnimatorZubboInCannon.h"

#include "engine/scene/SceneObject.h"
#include "engine/scene/TypeRegistry.h"
#include "engine/time/Time.h"
#include "game/level/Projectiles/FigureLook.h"
#include "game/level/Projectiles/ProjectileBase.h"
#include "game/runtime/Audio/ClipField.h"

namespace Tumblix::Level {

void AnimatorZubboInCannon::SetAimingParameter(bool value) {
    if (Orvo::Animator* animator = target.Get())
        animator->SetBool(BoolAiming, value);
}

void AnimatorZubboInCannon::Show() {
    if (Orvo::Animator* animator = target.Get())
        animator->sceneObject().SetActive(true);
    // Only the first Show plays a clip of its own, after the authored delay. Later ones wait for
    // the routine's timer.
    if (isFirstAppearence) {
        PlayIdleSound(firstAppearenceSoundDelay);
        isFirstAppearence = false;
    }
    SetAimingParameter(false);
    // A second Show without a Hide would otherwise leave two loops adding to the same timer, and
    // clips would come about twice as often.
    if (idleSound)
        StopRoutine(idleSound);
    idleSound = StartRoutine(IdleSound());
    EventIdle::Register(Orvo::Ref<Orvo::Transform>(&transform()));
}

void AnimatorZubboInCannon::Hide() {
    SetAimingParameter(false);
    if (Orvo::Animator* animator = target.Get())
        animator->sceneObject().SetActive(false);
    if (idleSound) {
        StopRoutine(idleSound);
        idleSound = {};
    }
    EventHide::Register();
}

void AnimatorZubboInCannon::Idle() {
    idleSoundTimer = 0.0f;
    SetAimingParameter(false);
    EventIdle::Register(Orvo::Ref<Orvo::Transform>(&transform()));
}

// The routine keeps running while the player aims, so a long aim still gets a clip once the full
// wait has passed.
void AnimatorZubboInCannon::Aiming() {
    idleSoundTimer = 0.0f;
    SetAimingParameter(true);
    EventAiming::Register(Orvo::Ref<Orvo::Transform>(&transform()));
}

void AnimatorZubboInCannon::SetSkin(SkinConfig* skin) {
    if (FigureLook* look = FigureLook::Installed())
        if (Orvo::Behaviour* dresser = view.Get())
            look->Apply(*dresser, skin);
}

void AnimatorZubboInCannon::SetFlipped(bool isFlipped) {
    Orvo::Vector3 scale = transform().localScale();
    // Sets z outright, so repeated calls with the same value change nothing, but an authored z
    // scale other than 1 or -1 is lost.
    scale.z = isFlipped ? -1.0f : 1.0f;
    transform().SetLocalScale(scale);
}

void AnimatorZubboInCannon::OnBarrelAngleUpdate(float angle) {
    // Mirrors only on a crossing: 80 to 100 negates the y of scale and position, 100 to 120 does
    // nothing, and 120 to 80 negates them back. The stored angle starts at 0, so a first update of
    // 120 counts as a crossing.
    if ((angle > 90.0f && barrelAngle < 90.0f) || (angle < 90.0f && barrelAngle > 90.0f)) {
        Orvo::Transform& t = transform();
        t.SetLocalScale(Orvo::Vector3::Scale(t.localScale(), FlipY));
        t.SetLocalPosition(Orvo::Vector3::Scale(t.localPosition(), FlipY));
    }
    barrelAngle = angle;
}

void AnimatorZubboInCannon::PlayIdleSound(float delay) {
    if (idleClips.empty())
        return;
    int index = 0;
    // A single clip is simply repeated. With more, the last index goes into the draw and the
    // result is kept for the next one, even if no audio manager exists to play it.
    if (idleClips.size() >= 2) {
        index = ProjectileBase::DrawOtherIndex(static_cast<int>(idleClips.size()), lastIdleClipIndex);
        lastIdleClipIndex = index;
    }
    if (Core::AudioManager* audio = Core::AudioManager::Instance())
        audio->PlaySound(idleClips[index], 1.0f, delay);
}

// Never returns by itself; StopRoutine ends it. The timer is a member so that Idle and Aiming can
// restart the wait from outside.
Orvo::Routine AnimatorZubboInCannon::IdleSound() {
    idleSoundTimer = 0.0f;
    for (;;) {
        co_await Orvo::NextFrame{};
        idleSoundTimer += Orvo::Time::deltaTime();
        if (idleSoundTimer > timeToPlayIdleSound) {
            // The overshoot is dropped: with a wait of 5 and frames of 0.3, the clip comes at 5.1
            // and counting restarts at 0, not 0.1.
            idleSoundTimer = 0.0f;
            PlayIdleSound(0.0f);
        }
    }
}

// The timer, last clip index, barrel angle and first-appearance flag are left out: they are
// running state and start from their defaults.
void AnimatorZubboInCannon::RegisterFields(Orvo::TypeRegistry& registry) {
    auto b = registry.Register<AnimatorZubboInCannon>("AnimatorZubboInCannon");
    b.ORVO_FIELD(AnimatorZubboInCannon, target).ORVO_FIELD(AnimatorZubboInCannon, view);
    Core::ClipsField(b, "idleClips", &AnimatorZubboInCannon::idleClips);
    b.ORVO_FIELD(AnimatorZubboInCannon, firstAppearenceSoundDelay)
        .ORVO_FIELD(AnimatorZubboInCannon, timeToPlayIdleSound);
}

} // namespace Tumblix::Level
