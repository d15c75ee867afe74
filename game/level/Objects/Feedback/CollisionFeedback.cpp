/*
 * Turns collision events into sounds and visual effects, looked up by the two bodies in contact.
 * Both components listen only between OnEnable and OnDisable, and load clips and effect templates
 * on first use, keeping them by name. The sound player gathers the entries that the contact is
 * fast enough for before it plays, because their number sets the volume. The effects spawner plays
 * one-off effects on contact, and records the sliding ones under their pair so that the end of
 * that contact can stop them.
 */
#include "game/level/Objects/Feedback/CollisionFeedback.h"

#include "engine/base/Random.h"
#include "engine/math/Quaternion.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Template.h"
#include "engine/scene/Transform.h"
#include "engine/scene/TypeRegistry.h"
#include "game/level/PhysicalSystem/PhysicalBody.h"
#include "game/runtime/Effects/VfxFollowerParticle.h"
#include "game/runtime/Effects/VfxPlayer.h"

#include <cmath>
#include <numbers>

namespace Tumblix::Level {

namespace Sounds {

float PhysicalInteractionSoundsPlayer::VolumeFor(size_t n, const std::vector<float>& multipliers) {
    if (multipliers.empty())
        return 0.0f;
    // With multipliers 1, 0.7 and 0.5, two sounds play at 0.7, while three or more take the last,
    // 0.5. A count of 0 also falls through to the last, which keeps the index n - 1 from wrapping
    // round.
    return n >= 1 && n < multipliers.size() ? multipliers[n - 1] : multipliers.back();
}

void PhysicalInteractionSoundsPlayer::OnEnable() {
    // The flag keeps the handler from being added twice, and lets OnDisable remove it only if it
    // was added.
    if (subscribed)
        return;
    subscribed = true;
    PhysicalSystem::CollisionStarted::Subscribe(onStarted);
}

void PhysicalInteractionSoundsPlayer::OnDisable() {
    if (!subscribed)
        return;
    subscribed = false;
    PhysicalSystem::CollisionStarted::Unsubscribe(onStarted);
}

const Core::AudioManager::Clip& PhysicalInteractionSoundsPlayer::Clip(const std::string& name) {
    auto it = clips.find(name);
    // The result is stored whatever LoadClip gives, so a name that yields no clip is not tried
    // again at each contact. Map entries stay put when others are added, so the returned reference
    // remains valid.
    if (it == clips.end())
        it = clips.emplace(name, Core::AudioManager::LoadClip(name)).first;
    return it->second;
}

void PhysicalInteractionSoundsPlayer::OnCollisionStarted(PhysicalSystem::CollisionStartInfo info) {
    std::vector<CollisionSoundInfo> kept;
    // Entries are moved out below, which relies on Get building a fresh list; if it returned a
    // reference to the table, a match would strip the stored entry. The comparison is strict, so a
    // contact exactly at the threshold stays silent.
    for (CollisionSoundInfo& entry : interactionSounds.Get(info.pair.body.Get(), info.pair.otherBody.Get()))
        if (entry.requiredCollisionVelocity < info.velocityMagnitude)
            kept.push_back(std::move(entry));
    if (kept.empty())
        return;
    const float volume = VolumeFor(kept.size(), interactionSounds.quantityDependentVolumeMultipliers);
    Core::AudioManager* audio = Core::AudioManager::Instance();
    for (const CollisionSoundInfo& entry : kept) {
        if (entry.audioClips.empty())
            continue;
        // The pick is used as an index unchecked, so this counts on Range leaving out its upper
        // bound: for 3 clips it has to give 0, 1 or 2.
        int pick = Orvo::Random::Range(0, static_cast<int>(entry.audioClips.size()));
        if (const Core::AudioManager::Clip& clip = Clip(entry.audioClips[static_cast<size_t>(pick)]))
            audio->PlaySound(clip, volume, 0.0f, false, false);
    }
}

} // namespace Sounds

namespace FX {

void PhysicalInteractionEffectsSpawner::OnEnable() {
    if (subscribed)
        return;
    subscribed = true;
    PhysicalSystem::CollisionStarted::Subscribe(onStarted);
    PhysicalSystem::CollisionFinished::Subscribe(onFinished);
}

void PhysicalInteractionEffectsSpawner::OnDisable() {
    if (!subscribed)
        return;
    subscribed = false;
    PhysicalSystem::CollisionStarted::Unsubscribe(onStarted);
    PhysicalSystem::CollisionFinished::Unsubscribe(onFinished);
}

Core::Vfx* PhysicalInteractionEffectsSpawner::Protoform(const std::string& path) {
    if (path.empty())
        return nullptr;
    auto it = protoforms.find(path);
    if (it == protoforms.end()) {
        Orvo::Ref<Core::Vfx> loaded;
        // If the template does not load or has no Vfx, the reference stays empty and is stored all
        // the same, so a bad path costs one attempt and gives null from then on.
        if (auto asset = Orvo::Template::Load(path))
            if (Orvo::SceneObject* object = Orvo::Instantiate(*asset, &transform())) {
                object->SetActive(false); // a template: copies are played, never this one
                loaded = object->GetComponent<Core::Vfx>();
            }
        it = protoforms.emplace(path, loaded).first;
    }
    return it->second.Get();
}

void PhysicalInteractionEffectsSpawner::OnCollisionStarted(PhysicalSystem::CollisionStartInfo info) {
    const PhysicalSystem::CollisionPair& pair = info.pair;
    for (const CollisionEffectInfo& entry : collisionEffects.Get(pair.body.Get(), pair.otherBody.Get())) {
        // Written as a negation, so that a speed equal to the threshold is skipped, and a NaN
        // speed too.
        if (!(entry.requiredCollisionVelocity < info.velocityMagnitude))
            continue;
        const PhysicalSystem::PhysicalBody* other = pair.otherBody.Get();
        // Against a static other body the effect takes the first body's normal, otherwise the
        // other body's.
        const PhysicalSystem::CollisionPair::BodyInfo& side =
            other && other->IsStatic() ? pair.bodyInfo : pair.otherBodyInfo;
        // Angle of the normal in the XY plane, in degrees: (1, 0) gives 0, (0, 1) gives 90 and
        // (-1, 0) gives 180.
        const float angle = std::atan2(side.normal.y, side.normal.x) * 180.0f / std::numbers::pi_v<float>;
        Core::VfxPlayer::Play(Protoform(entry.effectProtoform), info.contactPosition,
                              Orvo::Quaternion::AngleAxis(angle, Orvo::Vector3{0, 0, 1}));
    }
    for (const SlidingEffectInfo& entry : slidingEffects.Get(pair.body.Get(), pair.otherBody.Get())) {
        // Prefers the first body, but goes over to the other when the first is gone, has no rigid
        // body or is kinematic. The other is not tested the same way and may be null, hence the
        // check before Init.
        PhysicalSystem::PhysicalBody* followed = pair.body.Get();
        Orvo::Rigidbody* rigid = followed ? followed->Rigidbody() : nullptr;
        if (!rigid || rigid->isKinematic())
            followed = pair.otherBody.Get();
        Core::Vfx* effect = Core::VfxPlayer::Play(Protoform(entry.effectProtoform), info.contactPosition,
                                                  Orvo::Quaternion::identity());
        if (!effect)
            continue;
        // Only follower effects are tied to the body; the rest stay where they were played. The
        // offset runs from the body to the contact: a body at (2, 1) touched at (2, 0) gives (0,
        // -1).
        if (auto* follower = dynamic_cast<Core::VfxFollowerParticle*>(effect); follower && followed)
            follower->Init(&followed->transform(), info.contactPosition - followed->transform().position(),
                           false, true);
        // Recorded whether or not the effect follows a body, since the end of the contact finds it
        // by this pair.
        activeSlidingEffects.push_back(
            {PhysicalSystem::InteractionPair(pair.body, pair.otherBody), Orvo::Ref<Core::Vfx>(effect)});
    }
}

void PhysicalInteractionEffectsSpawner::OnCollisionFinished(PhysicalSystem::CollisionFinishInfo info) {
    // Every trailing effect of the contact stops: a pair matching two sliding entries started two.
    std::erase_if(activeSlidingEffects, [&](const SlidingEffect& record) {
        // The predicate also stops the effect, which works because erase_if tests each record
        // exactly once. Records of other pairs are left alone.
        if (!(record.pair == info.pair))
            return false;
        // The effect may be gone before the contact ends; its record is dropped even so.
        if (Core::Vfx* effect = record.effect.Get()) {
            if (auto* looping = dynamic_cast<Core::VfxLoopingParticle*>(effect))
                looping->PauseParticles();
            else
                effect->sceneObject().SetActive(false);
        }
        return true;
    });
}

} // namespace FX

void Sounds::PhysicalInteractionSoundsPlayer::RegisterFields(Orvo::TypeRegistry& registry) {
    // Placed once per level scene; the tables are settings assets.
    registry.Register<Sounds::PhysicalInteractionSoundsPlayer>("PhysicalInteractionSoundsPlayer");
}

void FX::PhysicalInteractionEffectsSpawner::RegisterFields(Orvo::TypeRegistry& registry) {
    // No fields are added: the tables are copied from the settings assets when the component is
    // built, so a spawner that already exists does not see later changes to the assets.
    registry.Register<FX::PhysicalInteractionEffectsSpawner>("PhysicalInteractionEffectsSpawner");
}

} // namespace Tumblix::Level
