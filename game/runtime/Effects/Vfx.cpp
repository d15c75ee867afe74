/*
 * Runs the pooled visual effects, from taking a copy out of the pool to giving it back. VfxPlayer
 * places a copy under its parent and then calls Play, which clears what the last use left behind.
 * A one-shot releases itself when its particles die, and a loop runs until Stop. A follower also
 * needs Init after Play, since Init starts the routine that moves it and later releases it.
 */
#include "engine/fx/ParticleSystem.h"
#include "engine/fx/TrailRenderer.h"
#include "engine/scene/Transform.h"
#include "engine/scene/TypeRegistry.h"
#include "framework/core/Pools/ObjectPool.h"
#include "framework/core/Pools/ObjectPoolHelper.h"
#include "framework/core/Pools/PoolManager.h"
#include "game/runtime/Effects/VfxFollowerParticle.h"
#include "game/runtime/Effects/VfxParticle.h"
#include "game/runtime/Effects/VfxPlayer.h"

namespace Core {

using namespace Modules::General::Obsolete;

void Vfx::Release() {
    ObjectPoolHelper::ReturnToPool(sceneObject());
}

// One-shot.

void VfxParticle::Play() {
    if (Orvo::ParticleSystem* system = root.Get()) {
        // Release pools the copy without clearing it, so particles from its last use are removed
        // here.
        system->Clear(true);
        system->Play(true);
    }
    StartRoutine(Life());
}

Orvo::Routine VfxParticle::Life() {
    while (root && root->IsAlive(true))
        co_await Orvo::NextFrame{};
    Release();
}

// Looping.

void VfxLoopingParticle::Play() {
    Orvo::ParticleSystem* system = root.Get();
    if (system)
        system->Clear(true);
    // Old trail segments go before the system starts, so the new run does not show them. Emission
    // is not touched here; OnEnable switches it on.
    for (const auto& ref : trails)
        if (Orvo::TrailRenderer* trail = ref.Get())
            trail->Clear();
    if (system)
        system->Play(true);
}

void VfxLoopingParticle::PauseParticles() {
    // The trails keep emitting, unlike in Pause.
    if (Orvo::ParticleSystem* system = root.Get())
        system->Stop(true, Orvo::ParticleStopAction::StopEmitting);
}

void VfxLoopingParticle::Resume() {
    if (Orvo::ParticleSystem* system = root.Get())
        system->Play(true);
    for (const auto& ref : trails)
        if (Orvo::TrailRenderer* trail = ref.Get()) {
            // Cleared before emission returns, so no segment joins the place where the trail
            // stopped to the place where it resumes.
            trail->Clear();
            trail->emitting = true;
        }
}

bool VfxLoopingParticle::IsPlaying() const {
    Orvo::ParticleSystem* system = root.Get();
    return system && system->isPlaying();
}

void VfxLoopingParticle::Pause() {
    // Stops the system directly, because PauseParticles is virtual and the follower's version
    // would also drop its target.
    if (Orvo::ParticleSystem* system = root.Get())
        system->Stop(true, Orvo::ParticleStopAction::StopEmitting);
    SetTrailsEmitting(false);
}

void VfxLoopingParticle::Stop() {
    Release();
}

void VfxLoopingParticle::OnEnable() {
    SetTrailsEmitting(true);
}

void VfxLoopingParticle::SetTrailsEmitting(bool value) {
    for (const auto& ref : trails)
        if (Orvo::TrailRenderer* trail = ref.Get())
            trail->emitting = value;
}

// Follower.

void VfxFollowerParticle::Init(Orvo::Transform* target, Orvo::Vector3 offset_, bool kill,
                               bool checkActivity) {
    targetTransform = Orvo::Ref<Orvo::Transform>(target);
    offset = offset_;
    killEffectAfterTargetRemoval = kill;
    checkTargetActivity = checkActivity;
    // A second Init replaces the running routine; otherwise two of them would move the copy and
    // both would release it.
    if (movement)
        StopRoutine(movement);
    movement = StartRoutine(Movement());
}

Orvo::Routine VfxFollowerParticle::Movement() {
    auto following = [this] {
        Orvo::Transform* target = targetTransform.Get();
        return target && (!checkTargetActivity || target->sceneObject().activeInHierarchy());
    };
    while (following()) {
        // With the target at (3, 0, 0) and an offset of (0, 2, 0) the copy stands at (3, 2, 0).
        // The offset is not turned with the target.
        transform().SetPosition(targetTransform->position() + offset);
        co_await Orvo::NextFrame{};
    }
    // Reached when the target goes, or after an outside call to PauseParticles, which empties the
    // target and so ends the loop above.
    PauseParticles();
    // With killEffectAfterTargetRemoval set the wait is skipped and the copy is released with its
    // particles still alive; the next Play clears them.
    while (!killEffectAfterTargetRemoval && root && root->IsAlive(true))
        co_await Orvo::NextFrame{};
    movement = {};
    Release();
}

void VfxFollowerParticle::PauseParticles() {
    VfxLoopingParticle::PauseParticles();
    targetTransform = nullptr;
}

void VfxFollowerParticle::Resume() {
    // Moved before the base class clears the trails, so they start again from the new place. After
    // PauseParticles there is no target, and the copy resumes where it stands.
    if (Orvo::Transform* target = targetTransform.Get())
        transform().SetPosition(target->position() + offset);
    VfxLoopingParticle::Resume();
}

// Player.

Orvo::SceneObject* VfxPlayer::Take(Orvo::SceneObject& protoform, Orvo::Vector3 position,
                                   Orvo::Quaternion rotation, Orvo::Transform* parent) {
    PoolManager* manager = PoolManager::Instance();
    if (!manager)
        return nullptr;
    return manager->PoolForObject(protoform).Pop([&](Orvo::SceneObject& copy) {
        copy.transform().SetParent(parent, true);
        // Set after the parent, so the world placement is the one asked for whatever the parent's
        // own position.
        copy.transform().SetPositionAndRotation(position, rotation);
    });
}

void VfxPlayer::GiveBack(Orvo::SceneObject& object) {
    ObjectPoolHelper::ReturnToPool(object);
}

// Field tables.

void VfxParticle::RegisterFields(Orvo::TypeRegistry& registry) {
    registry.Register<VfxParticle>("VfxParticle").ORVO_FIELD(VfxParticle, root);
}

void VfxLoopingParticle::RegisterFields(Orvo::TypeRegistry& registry) {
    registry.Register<VfxLoopingParticle>("VfxLoopingParticle")
        .ORVO_FIELD(VfxLoopingParticle, root)
        .ORVO_FIELD(VfxLoopingParticle, trails);
}

void VfxFollowerParticle::RegisterFields(Orvo::TypeRegistry& registry) {
    // Adds no fields of its own, as Init supplies the target, the offset and both flags.
    registry.Register<VfxFollowerParticle>("VfxFollowerParticle").Inherit<VfxLoopingParticle>();
}

} // namespace Core
