/*
 * Sets up one explosion sphere and ends it on a timer. Init places it, sizes it, tags its body and
 * starts Lifetime on the scheduler; ExplosionSystem later reads Power and Radius when the sphere's
 * overlaps are delivered.
 */
#include "game/level/PhysicalSystem/Explosion.h"

#include "engine/physics/Collider.h"
#include "engine/scene/Routine.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "engine/scene/TypeRegistry.h"
#include "game/level/PhysicalSystem/PhysicalBody.h"
#include "game/runtime/Scheduler/Scheduler.h"

namespace Tumblix::PhysicalSystem {

namespace {

// Runs on the scheduler's object, so it holds the sphere by handle: the level may go first.
Orvo::Routine Lifetime(Orvo::Ref<Orvo::SceneObject> sphere) {
    co_await Orvo::AwaitPhysicsStep{};
    if (Orvo::SceneObject* object = sphere.Get())
        object->SetActive(false);
    // Overlap events arrive at late update and their listener still needs this body and its power,
    // so the object is only switched off now and destroyed in the next frame.
    co_await Orvo::NextFrame{};
    if (Orvo::SceneObject* object = sphere.Get())
        Orvo::Destroy(*object);
}

} // namespace

float Explosion::Radius() const {
    const Orvo::SphereCollider* sphere = sphereCollider.Get();
    return sphere ? sphere->radius() : 0.0f;
}

void Explosion::Init(Orvo::Vector3 position, const ExplosionSystem::ExplosionParameters& parameters) {
    transform().SetPosition(position);
    if (Orvo::SphereCollider* sphere = sphereCollider.Get())
        sphere->SetRadius(parameters.radius);
    power = parameters.power;
    // The tag is how ExplosionSystem recognises the body as an explosion and decides whether it
    // damages or only pushes.
    if (PhysicalBody* b = body.Get())
        b->AddTag(parameters.isDestructive ? Tag::DestructiveExplosion : Tag::SafeExplosion);
    Core::Scheduler::Run(Lifetime(Orvo::Ref<Orvo::SceneObject>(sceneObject())));
}

void Explosion::RegisterFields(Orvo::TypeRegistry& registry) {
    registry.Register<Explosion>("Explosion")
        .ORVO_FIELD(Explosion, sphereCollider)
        .ORVO_FIELD(Explosion, body);
}

} // namespace Tumblix::PhysicalSystem
