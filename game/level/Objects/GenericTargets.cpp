/*
 * Three independent components let an ordinary body react to fans, portals and trampolines. Each
 * finds the PhysicalBody on its own scene object in Awake and goes through it to the rigid body at
 * every call. If either is absent the call changes nothing, and TryTeleport reports that as false.
 */
#include "game/level/Objects/GenericTargets.h"

#include "engine/math/Quaternion.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "engine/scene/TypeRegistry.h"
#include "game/level/Objects/Portal.h"

#include <cmath>

namespace Tumblix::Level {

namespace {

PhysicalSystem::PhysicalBody* BodyBeside(const Orvo::Behaviour& behaviour) {
    return behaviour.sceneObject().GetComponent<PhysicalSystem::PhysicalBody>();
}

Orvo::Rigidbody* RigidbodyOf(const Orvo::Ref<PhysicalSystem::PhysicalBody>& body) {
    return body ? body->Rigidbody() : nullptr;
}

} // namespace

void GenericFanTarget::Awake() {
    physicalBody = BodyBeside(*this);
}

void GenericFanTarget::AddForce(Orvo::Vector3 fanPosition, Orvo::Vector3 direction, float force) {
    Orvo::Rigidbody* body = RigidbodyOf(physicalBody);
    if (!body)
        return;
    float squared = (transform().position() - fanPosition).SqrMagnitude();
    // At the fan's very position the division below would be by zero.
    if (squared <= 0.0f)
        return;
    // Force 8 gives 8 / 4 = 2 at distance 2 and 8 / 16 = 0.5 at distance 4. Acceleration mode
    // leaves the mass out, so light and heavy bodies gain the same speed.
    body->AddForce(direction * force / squared, Orvo::ForceMode::Acceleration);
}

void TeleportableLevelObject::Awake() {
    physicalBody = BodyBeside(*this);
}

bool TeleportableLevelObject::TryTeleport(Objects::Portal& originalPortal, Objects::Portal& exitPortal,
                                          float exitOffset) {
    Orvo::Rigidbody* body = RigidbodyOf(physicalBody);
    if (!body)
        return false;
    Orvo::Vector3 velocity = body->velocity();
    // Refuses a body moving against the entry portal's forward. A body at rest gives a dot product
    // of 0 and passes.
    if (Orvo::Vector3::Dot(velocity, originalPortal.transform().forward()) < 0.0f)
        return false;
    Orvo::Transform& exit = exitPortal.transform();
    Orvo::Transform& moved = body->transform();
    // The body appears on the side the exit's forward points away from, exitOffset from its
    // centre.
    moved.SetPosition(exit.position() - exit.forward() * exitOffset);

    // Read before the half turn below, which would change the up vector and with it the angle.
    Orvo::Vector3 up = transform().up();
    Orvo::Vector3 upFlat{up.x, up.y, 0.0f};
    Orvo::Vector3 velocityFlat{velocity.x, velocity.y, 0.0f};
    // The angle lies in the XY plane and has no sign, from 0 to 180. If either vector has no
    // length in that plane there is no angle to measure, and 0 stands in.
    float angle = upFlat.Magnitude() * velocityFlat.Magnitude() < 1e-15f
                      ? 0.0f
                      : Orvo::Vector3::Angle(upFlat, velocityFlat);
    // The angle is carried over to the exit: 0 leaves along the exit's up, and larger angles turn
    // away from it about the exit's right axis.
    Orvo::Vector3 direction = Orvo::Quaternion::AngleAxis(angle, -exit.right()) * exit.up();
    // Only when both portals face the same way along x is the body turned round; a forward with x
    // of 0 on either side leaves its orientation alone.
    if (originalPortal.transform().forward().x * exit.forward().x > 0.0f)
        moved.Rotate(Orvo::Vector3::up(), 180.0f, Orvo::Space::World);
    // The new direction takes the full entry speed, depth component included.
    body->SetVelocity(direction * velocity.Magnitude());
    return true;
}

namespace Objects {

void GenericTrampolineTarget::Awake() {
    physicalBody = BodyBeside(*this);
}

void GenericTrampolineTarget::Spring(Orvo::Vector3 trampolineNormal, float additionalForce) {
    Orvo::Rigidbody* body = RigidbodyOf(physicalBody);
    if (!body)
        return;
    Orvo::Vector3 velocity = physicalBody->Velocity();
    // At rest the angle counts as 0, so a body lying on the trampoline is sprung.
    bool moving = velocity.Magnitude() > 1e-5f;
    // The velocity is reversed so that a head-on hit measures 0: falling at (0, -5, 0) on a normal
    // of (0, 1, 0) passes and is reflected to (0, 5, 0). Moving along the surface gives 90 and is
    // refused, as is moving away from it.
    float angle = moving ? Orvo::Vector3::Angle(trampolineNormal, -velocity.Normalized()) : 0.0f;
    if (angle >= MaxAngleBetweenNormalAndVelocity)
        return;
    body->SetVelocity(Orvo::Vector3::Reflect(velocity, trampolineNormal));
    body->AddForce(trampolineNormal * additionalForce, Orvo::ForceMode::Impulse);
}

} // namespace Objects

// Field tables: each finds its body when it wakes, so nothing of theirs is authored.

void GenericFanTarget::RegisterFields(Orvo::TypeRegistry& registry) {
    registry.Register<GenericFanTarget>("GenericFanTarget");
}

void TeleportableLevelObject::RegisterFields(Orvo::TypeRegistry& registry) {
    registry.Register<TeleportableLevelObject>("TeleportableLevelObject");
}

void Objects::GenericTrampolineTarget::RegisterFields(Orvo::TypeRegistry& registry) {
    registry.Register<GenericTrampolineTarget>("GenericTrampolineTarget");
}

} // namespace Tumblix::Level
