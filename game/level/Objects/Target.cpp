/*
 * Follows a target through a game: plays its idle shine, reports how it was lost, and explodes it
 * on request. A hit by a Zubbo body and a break can come from the same contact, so a break is
 * reported only at the end of the frame, and a hit before then replaces it. Nothing here calls
 * Explode; its caller decides when it happens and whether this target is the last.
 */
#include "game/level/Objects/Target.h"

#include "engine/base/Random.h"
#include "engine/math/Quaternion.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/TypeRegistry.h"
#include "framework/platform/Vibration/NxVibrationManager.h"
#include "game/level/PhysicalSystem/ExplosionSystem.h"
#include "game/runtime/Audio/AudioManager.h"
#include "game/runtime/Audio/ClipField.h"
#include "game/runtime/Effects/EffectPlayer.h"
#include "game/runtime/Effects/VfxPlayer.h"

namespace Tumblix::Level::Objects {

Orvo::Vector3 Target::ExplosionPosition() const {
    return transform().position();
}

void Target::OnCreated() {
    LevelObject::OnCreated();
    // Kept for OnEnable and OnSwitchedOff, which add and remove the break handler. Without this
    // component the target never hears of a break, and only hits are reported.
    destructionInfo = sceneObject().GetComponent<PhysicalSystem::DestructionInfo>();
}

// Collisions are matched against this body; while physicalBody is null, OnCollisionStarted ignores
// them all.
void Target::Start() {
    if (auto* body = sceneObject().GetComponent<PhysicalSystem::PhysicalBody>())
        physicalBody = body;
}

void Target::OnEnable() {
    if (subscribed)
        return;
    // Guards all four handlers together, so they are added once and removed once even if either
    // method is called repeatedly.
    subscribed = true;
    PhysicalSystem::CollisionStarted::Subscribe(onCollisionStarted);
    TumblixDevContent::EventEnableIdleVfxTarget::Subscribe(onIdleVfx);
    TumblixDevContent::EventEnableVfxTarget::Subscribe(onVfx);
    if (destructionInfo)
        destructionInfo->OnBreak.Add(onBreak);
}

void Target::OnSwitchedOff() {
    LevelObject::OnSwitchedOff();
    if (!subscribed)
        return;
    subscribed = false;
    PhysicalSystem::CollisionStarted::Unsubscribe(onCollisionStarted);
    TumblixDevContent::EventEnableIdleVfxTarget::Unsubscribe(onIdleVfx);
    TumblixDevContent::EventEnableVfxTarget::Unsubscribe(onVfx);
    if (destructionInfo)
        destructionInfo->OnBreak.Remove(onBreak);
}

void Target::StartGame() {
    LevelObject::StartGame();
    hasReported = false;
    if (isIdleVfxAllow && shineEffectProtoform)
        shineEffect = Core::EffectPlayer::Play(shineEffectProtoform.Get(), transform(), Orvo::Vector3::zero(),
                                               false, false);
}

void Target::FinishGame() {
    StopShineEffect();
    LevelObject::FinishGame();
}

void Target::StopShineEffect() {
    if (Core::Effect* effect = shineEffect.Get())
        effect->Stop(true);
    // Dropped after stopping, so a second call finds no effect to stop.
    shineEffect = nullptr;
}

void Target::OnCollisionStarted(PhysicalSystem::CollisionStartInfo info) {
    PhysicalSystem::PhysicalBody* body = physicalBody.Get();
    if (!body || !info.pair.IsMember(body))
        return;
    PhysicalSystem::PhysicalBody* other = info.pair.GetTheOtherMember(body);
    if (!other || !other->HasTag(PhysicalSystem::Tag::Zubbo))
        return;
    // The break came first in this frame and its report is still waiting. Stopping it leaves the
    // hit as the only report; in the opposite order, the hasReported check in OnBreak does the
    // same.
    if (naturalDestructionTask) {
        Core::Scheduler::Stop(naturalDestructionTask);
        naturalDestructionTask.reset();
    }
    Report<EventCollidedWithProjectile>(this);
}

void Target::OnBreak() {
    // A target the hero already reported is not reported again when the same contact breaks it.
    if (hasReported)
        return;
    // The handle is kept so that a hit later in the frame can cancel the report.
    naturalDestructionTask = Core::Scheduler::Run(NaturalDestruction());
}

Orvo::Routine Target::NaturalDestruction() {
    // Waits until the frame's contacts have had their chance to report a hit; only a break without
    // one gets to EventDestroyed.
    co_await Orvo::AwaitFrameEnd{};
    // The wait is over, so the handle is cleared before reporting and a later hit finds no task to
    // stop.
    naturalDestructionTask.reset();
    Report<EventDestroyed>(this);
}

void Target::Explode(bool isLast) {
    // Virtual, as RestrictedTarget supplies its own point. It is read once so that the effect and
    // the blast share the same place.
    Orvo::Vector3 position = ExplosionPosition();
    if (isCollisionVfxAllow) {
        Core::Vfx* effect = isLast ? lastTargetExplosion.Get() : intermediateTargetExplosion.Get();
        Core::VfxPlayer::Play(effect, position, Orvo::Quaternion::identity());
    }
    Modules::General::NxVibrationManager::PlayVibration(collisionVibration);
    sceneObject().SetActive(false);
    PhysicalSystem::ExplosionSystem::ExplosionParameters parameters;
    parameters.power = power;
    parameters.radius = radius;
    // Unlike the blast from dynamite, a target's explosion is not destructive.
    parameters.isDestructive = false;
    PhysicalSystem::ExplosionSystem::EventRequest::Register(position, parameters);
    Core::AudioManager* audio = Core::AudioManager::Instance();
    if (isLast) {
        // An empty list plays nothing; there would be no index to pick.
        if (!destroyLastAudioClip.empty()) {
            // Relies on the upper bound being excluded: three clips give 0, 1 or 2.
            int pick = Orvo::Random::Range(0, static_cast<int>(destroyLastAudioClip.size()));
            audio->PlaySound(destroyLastAudioClip[static_cast<size_t>(pick)], 1.0f, 0.0f, true, false);
        }
    } else {
        audio->PlaySound(destroyIntermediateAudioClip, 1.0f, 0.0f, false, false);
    }
}

void Target::RegisterFields(Orvo::TypeRegistry& registry) {
    auto target = registry.Register<Target>("Target").Inherit<LevelObject>();
    target.ORVO_FIELD(Target, lastTargetExplosion)
        .ORVO_FIELD(Target, intermediateTargetExplosion)
        .ORVO_FIELD(Target, collisionVibration)
        .ORVO_FIELD(Target, shineEffectProtoform)
        .ORVO_FIELD(Target, radius)
        .ORVO_FIELD(Target, power);
    Core::ClipField(target, "destroyIntermediateAudioClip", &Target::destroyIntermediateAudioClip);
    // The clips are exposed as a list of names. A null clip is written as an empty name, which
    // keeps the length and order of the list.
    target.Property<std::vector<std::string>>(
        "destroyLastAudioClip",
        [](const Target& t) {
            std::vector<std::string> names;
            for (const auto& clip : t.destroyLastAudioClip)
                names.push_back(clip ? clip->Name() : std::string());
            return names;
        },
        [](Target& t, std::vector<std::string> names) {
            // Emptied first, so setting the property replaces the clips instead of adding to them.
            t.destroyLastAudioClip.clear();
            for (const std::string& name : names)
                t.destroyLastAudioClip.push_back(Core::AudioManager::LoadClip(name));
        });
}

} // namespace Tumblix::Level::Objects
