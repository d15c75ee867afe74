/*
 * Runs an explosion in two stages. A request copies the sphere template, arms it through
 * Explosion::Init and plays the effect and sound. Later, each overlap of that sphere arrives as a
 * TriggerStarted event, which pushes the other body and, for a destructive explosion, sends a
 * damage request on to DestructionSystem. The tag set by Init links the two stages.
 */
#include "game/level/PhysicalSystem/ExplosionSystem.h"

#include "engine/math/Maths.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Template.h"
#include "engine/scene/Transform.h"
#include "engine/scene/TypeRegistry.h"
#include "engine/time/Time.h"
#include "game/level/PhysicalSystem/DestructionSystem.h"
#include "game/level/PhysicalSystem/Explosion.h"
#include "game/level/PhysicalSystem/PhysicalBody.h"
#include "game/runtime/Audio/AudioManager.h"
#include "game/runtime/Effects/VfxPlayer.h"

namespace Tumblix::PhysicalSystem {

void ExplosionSystem::OnEnable() {
    EventRequest::Subscribe({this, &ExplosionSystem::OnRequest});
    TriggerStarted::Subscribe({this, &ExplosionSystem::OnTriggerStarted});
}

void ExplosionSystem::OnDisable() {
    EventRequest::Unsubscribe({this, &ExplosionSystem::OnRequest});
    TriggerStarted::Unsubscribe({this, &ExplosionSystem::OnTriggerStarted});
}

void ExplosionSystem::OnRequest(Orvo::Vector3 position, ExplosionParameters parameters) {
    if (const Explosion* protoform = explosionProtoform.Get()) {
        Orvo::SceneObject& copy = Orvo::Instantiate(protoform->sceneObject());
        if (Explosion* explosion = copy.GetComponent<Explosion>())
            explosion->Init(position, parameters);
        // A copy of an inactive template is switched on only after Init, so it starts with its
        // position, radius and tag in place.
        if (!copy.activeSelf())
            copy.SetActive(true);
    }
    // Effect and sound do not depend on the sphere, so they play even when no template is set.
    Core::VfxPlayer::Play(parameters.explosionEffect.Get(), position, Orvo::Quaternion::identity());
    if (parameters.explosionSound)
        Core::AudioManager::Instance()->PlaySound(parameters.explosionSound, 1.0f, 0.0f, false, false);
}

void ExplosionSystem::OnTriggerStarted(TriggerInfo info) {
    const InteractionPair& pair = info.pair;
    PhysicalBody* explosionBody = pair.GetBodyWithAnyTag({Tag::SafeExplosion, Tag::DestructiveExplosion});
    if (!explosionBody)
        return;
    PhysicalBody* affected = pair.GetTheOtherMember(explosionBody);
    // Bodies with either tag are spared both the push and the damage.
    if (!affected || affected->HasTag(Tag::NonExplodable) || affected->HasTag(Tag::Trigger))
        return;
    const Explosion* explosion = explosionBody->GetComponent<Explosion>();
    Orvo::Rigidbody* rigidbody = affected->Rigidbody();
    // A body without a rigidbody gets no damage request either.
    if (!explosion || !rigidbody)
        return;
    const Orvo::Vector3 centre = explosionBody->transform().position();
    const float radius = explosion->Radius();
    rigidbody->AddExplosionForce(explosion->Power(), centre, radius, 1.0f, Orvo::ForceMode::Force);
    if (!explosionBody->HasTag(Tag::DestructiveExplosion))
        return;
    // The damage grows toward the rim: nothing at the centre, one step of the full power at the rim and
    // beyond.
    const float distance = Orvo::Vector3::Distance(affected->transform().position(), centre);
    // At distance 2.5 from a sphere of radius 5 the reach is 0.5; with power 20000 and a step of
    // 0.02 the request carries 200. The zero-radius branch avoids dividing by zero.
    const float reach =
        radius > 0.0f ? Orvo::Maths::Clamp(distance / radius, 0.0f, 1.0f) : (distance > 0 ? 1.0f : 0.0f);
    // This only asks: DestructionSystem still checks that the body is destructible and compares
    // the impulse with its limit.
    DestructionSystem::EventRequest::Register(affected,
                                              Orvo::Time::fixedDeltaTime() * explosion->Power() * reach);
}

void ExplosionSystem::RegisterFields(Orvo::TypeRegistry& registry) {
    registry.Register<ExplosionSystem>("ExplosionSystem").ORVO_FIELD(ExplosionSystem, explosionProtoform);
}

} // namespace Tumblix::PhysicalSystem
