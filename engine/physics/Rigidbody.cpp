/*
 * Ties a scene component to a body in the physics world. The settings live in desc, so they
 * outlast the body: a setter stores the value there first and then passes it to the live body, and
 * EnsureBody builds a new body from the same desc. Live calls go through World(); when it returns
 * null, settings are only stored, reads fall back to a default or the transform, and forces are
 * dropped. OnEnable creates or revives the body, OnDisable switches it off and OnDestroy removes
 * it. Transform changes reach the body through PullTransform, which compares version numbers.
 */
#include "engine/physics/Rigidbody.h"

#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsSystem.h"
#include "engine/scene/Engine.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "engine/scene/TypeRegistry.h"

namespace Orvo {

// Asks the world about the handle on each call instead of caching a pointer, so a body that has
// gone turns into null here. A body that is switched off still counts, which is why EnsureBody and
// PullTransform test IsBodyEnabled separately.
PhysicsWorld* Rigidbody::World() const {
    PhysicsSystem* system = sceneObject().engine().physics();
    if (!system || !body || !system->world().IsValid(body))
        return nullptr;
    return &system->world();
}

// A stale handle is never given out: once the world no longer knows it, callers get the default
// BodyId.
BodyId Rigidbody::bodyId() const {
    return World() ? body : BodyId{};
}

// Makes the world's body, or brings it back at the transform's pose and at rest; nothing if it is in already.
void Rigidbody::EnsureBody() {
    PhysicsSystem* system = sceneObject().engine().physics();
    if (!system)
        return;
    PhysicsWorld& world = system->world();
    const Transform& t = transform();
    if (!World()) {
        // Pose, layer and owner are refreshed just before creation because they come from the
        // scene; the rest of desc is whatever the setters have stored.
        desc.pose = {t.position(), t.rotation()};
        desc.layer = sceneObject().layer();
        desc.owner = PhysicsSystem::OwnerId(*this);
        body = world.CreateBody(desc);
        system->Add(*this);
    } else if (!world.IsBodyEnabled(body)) {
        // Placed while still out of the world, so it does not re-enter at the old pose. SetPose
        // leaves velocities alone, so they are cleared separately.
        world.SetPose(body, {t.position(), t.rotation()});
        world.SetVelocity(body, {});
        world.SetAngularVelocity(body, {});
        world.SetBodyEnabled(body, true);
    } else {
        return;
    }
    // Marks this pose as already sent, otherwise the next PullTransform would teleport the body
    // again.
    syncedVersion = t.version();
    // Needs a valid body, so it comes last. Colliders that were made before the body are picked up
    // here.
    AdoptColliders();
}

void Rigidbody::PullTransform() {
    PhysicsWorld* world = World();
    if (!world || !world->IsBodyEnabled(body))
        return;
    // The layer is compared with the copy in desc, so the world is only told when the object's
    // layer really changes.
    if (int layer = sceneObject().layer(); layer != desc.layer) {
        desc.layer = layer;
        world->SetBodyLayer(body, layer);
    }
    const Transform& t = transform();
    // For example, with syncedVersion 7 and a transform at version 8, the pose is sent once and 8
    // is stored; the next call then does nothing.
    if (t.version() != syncedVersion) {
        world->SetPose(body, {t.position(), t.rotation()});
        syncedVersion = t.version();
    }
}

// Takes over colliders under this object that already have a collider id, resolve to this body
// through FindBody, and are not attached to it yet. The FindBody test leaves alone colliders that
// belong to a nested Rigidbody, and the last test makes repeated calls harmless.
void Rigidbody::AdoptColliders() {
    for (Collider* c : sceneObject().GetComponentsInChildren<Collider>())
        if (c->colliderId() && c->FindBody() == this && c->body.Get() != this)
            c->AttachTo(this);
}

void Rigidbody::OnEnable() {
    if (PhysicsSystem* system = sceneObject().engine().physics())
        system->BodyLayoutChanged();
    EnsureBody();
}

// The body is switched off, not destroyed, so its handle stays valid and a later OnEnable takes
// the revive branch of EnsureBody.
void Rigidbody::OnDisable() {
    if (PhysicsSystem* system = sceneObject().engine().physics())
        system->BodyLayoutChanged();
    if (PhysicsWorld* world = World())
        world->SetBodyEnabled(body, false);
}

void Rigidbody::OnDestroy() {
    if (PhysicsSystem* system = sceneObject().engine().physics())
        system->BodyLayoutChanged();
    if (PhysicsWorld* world = World())
        world->DestroyBody(body);
    // With the handle cleared, World() returns null, so later calls on this component fall back
    // instead of reaching a dead body.
    body = {};
}

// Works before the body exists too: the value waits in desc until CreateBody reads it. The setters
// below follow the same pattern.
void Rigidbody::SetMass(float value) {
    desc.mass = value;
    if (PhysicsWorld* world = World())
        world->SetMass(body, value);
}
void Rigidbody::SetDrag(float value) {
    desc.drag = value;
    if (PhysicsWorld* world = World())
        world->SetDrag(body, value);
}
void Rigidbody::SetAngularDrag(float value) {
    desc.angularDrag = value;
    if (PhysicsWorld* world = World())
        world->SetAngularDrag(body, value);
}
void Rigidbody::SetUseGravity(bool value) {
    desc.useGravity = value;
    if (PhysicsWorld* world = World())
        world->SetUseGravity(body, value);
}
void Rigidbody::SetIsKinematic(bool value) {
    desc.isKinematic = value;
    if (PhysicsWorld* world = World())
        world->SetKinematic(body, value);
}
void Rigidbody::SetConstraints(std::uint32_t value) {
    desc.constraints = value;
    if (PhysicsWorld* world = World())
        world->SetConstraints(body, value);
}
void Rigidbody::SetMaxAngularVelocity(float value) {
    desc.maxAngularVelocity = value;
    if (PhysicsWorld* world = World())
        world->SetMaxAngularVelocity(body, value);
}
void Rigidbody::SetRig(std::uint32_t value) {
    desc.rig = value;
    if (PhysicsWorld* world = World())
        world->SetBodyRig(body, value);
}
// Both thresholds travel together because the world call takes them as a pair.
void Rigidbody::SetSleepThresholds(float linear, float angular) {
    desc.sleepLinearThreshold = linear;
    desc.sleepAngularThreshold = angular;
    if (PhysicsWorld* world = World())
        world->SetSleepThresholds(body, linear, angular);
}
void Rigidbody::SetContinuousCollision(bool value) {
    desc.continuous = value;
    if (PhysicsWorld* world = World())
        world->SetContinuous(body, value);
}

Vector3 Rigidbody::velocity() const {
    PhysicsWorld* world = World();
    return world ? world->GetVelocity(body) : Vector3();
}
// Velocity has no place in desc, so without a body the value is lost, and a body made later does
// not receive it.
void Rigidbody::SetVelocity(Vector3 value) {
    if (PhysicsWorld* world = World())
        world->SetVelocity(body, value);
}
Vector3 Rigidbody::angularVelocity() const {
    PhysicsWorld* world = World();
    return world ? world->GetAngularVelocity(body) : Vector3();
}
void Rigidbody::SetAngularVelocity(Vector3 value) {
    if (PhysicsWorld* world = World())
        world->SetAngularVelocity(body, value);
}
// Reads the body's own pose, which can differ from the transform until the two are synchronised.
Vector3 Rigidbody::position() const {
    PhysicsWorld* world = World();
    return world ? world->GetPose(body).position : transform().position();
}
Quaternion Rigidbody::rotation() const {
    PhysicsWorld* world = World();
    return world ? world->GetPose(body).rotation : transform().rotation();
}

// With a body this only sets a target for the simulation to act on; without one the transform
// jumps there immediately.
void Rigidbody::MovePosition(Vector3 position) {
    if (PhysicsWorld* world = World())
        world->MovePosition(body, position);
    else
        transform().SetPosition(position);
}
void Rigidbody::MoveRotation(Quaternion rotation) {
    if (PhysicsWorld* world = World())
        world->MoveRotation(body, rotation);
    else
        transform().SetRotation(rotation);
}
// Nothing is queued on the component: a force given while there is no body has no later effect.
void Rigidbody::AddForce(Vector3 force, ForceMode mode) {
    if (PhysicsWorld* world = World())
        world->AddForce(body, force, mode);
}
void Rigidbody::AddTorque(Vector3 torque, ForceMode mode) {
    if (PhysicsWorld* world = World())
        world->AddTorque(body, torque, mode);
}
void Rigidbody::AddForceAtPosition(Vector3 force, Vector3 position, ForceMode mode) {
    if (PhysicsWorld* world = World())
        world->AddForceAtPosition(body, force, position, mode);
}
void Rigidbody::AddExplosionForce(float power, Vector3 center, float radius, float upwardsModifier,
                                  ForceMode mode) {
    if (PhysicsWorld* world = World())
        world->AddExplosionForce(body, power, center, radius, upwardsModifier, mode);
}
// False also when there is no body, so false does not prove that a body is awake and simulated.
bool Rigidbody::IsSleeping() const {
    PhysicsWorld* world = World();
    return world && world->IsSleeping(body);
}
void Rigidbody::Sleep() {
    if (PhysicsWorld* world = World())
        world->Sleep(body);
}
void Rigidbody::WakeUp() {
    if (PhysicsWorld* world = World())
        world->WakeUp(body);
}

// Writes go through the setters and not straight into desc, so a change made through the registry
// also reaches a live body. The two sleep thresholds share one setter; each property passes the
// other's current value back in, so they can be set in either order without overwriting each
// other.
void Rigidbody::RegisterFields(TypeRegistry& registry) {
    registry.Register<Rigidbody>("Rigidbody")
        .Property<float>(
            "mass", [](const Rigidbody& b) { return b.mass(); }, [](Rigidbody& b, float v) { b.SetMass(v); })
        .Property<float>(
            "drag", [](const Rigidbody& b) { return b.drag(); }, [](Rigidbody& b, float v) { b.SetDrag(v); })
        .Property<float>(
            "angularDrag", [](const Rigidbody& b) { return b.angularDrag(); },
            [](Rigidbody& b, float v) { b.SetAngularDrag(v); })
        .Property<bool>(
            "useGravity", [](const Rigidbody& b) { return b.useGravity(); },
            [](Rigidbody& b, bool v) { b.SetUseGravity(v); })
        .Property<bool>(
            "isKinematic", [](const Rigidbody& b) { return b.isKinematic(); },
            [](Rigidbody& b, bool v) { b.SetIsKinematic(v); })
        .Property<std::uint32_t>(
            "constraints", [](const Rigidbody& b) { return b.constraints(); },
            [](Rigidbody& b, std::uint32_t v) { b.SetConstraints(v); })
        .Property<float>(
            "maxAngularVelocity", [](const Rigidbody& b) { return b.maxAngularVelocity(); },
            [](Rigidbody& b, float v) { b.SetMaxAngularVelocity(v); })
        .Property<bool>(
            "continuousCollision", [](const Rigidbody& b) { return b.continuousCollision(); },
            [](Rigidbody& b, bool v) { b.SetContinuousCollision(v); })
        .Property<float>(
            "sleepThreshold", [](const Rigidbody& b) { return b.sleepThreshold(); },
            [](Rigidbody& b, float v) { b.SetSleepThresholds(v, b.angularSleepThreshold()); })
        .Property<float>(
            "angularSleepThreshold", [](const Rigidbody& b) { return b.angularSleepThreshold(); },
            [](Rigidbody& b, float v) { b.SetSleepThresholds(b.sleepThreshold(), v); });
}

} // namespace Orvo
