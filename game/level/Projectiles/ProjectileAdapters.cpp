/*
 * Lets fans, portals and trampolines act on a fired figure through small components on the same
 * object. Each finds its ProjectileBase in Awake and turns the geometry it is handed into calls of
 * that figure's AddForce, Teleport or ChangeDirection. Without a figure they do nothing, and the
 * portal adapter reports false. The portal and the trampoline both work from FlyingDirection,
 * taken as a vector with z at zero.
 */
#include "game/level/Projectiles/ProjectileAdapters.h"

#include "engine/math/Quaternion.h"
#include "engine/scene/Transform.h"
#include "engine/scene/TypeRegistry.h"
#include "game/level/Objects/Portal.h"

namespace Tumblix::Level {

using Orvo::Vector3;

namespace {

Vector3 Flat(Vector3 v) {
    return {v.x, v.y, 0.0f};
}

// Unsigned degrees between two vectors, 0 when either is zero.
float AngleOrZero(Vector3 a, Vector3 b) {
    return a.Magnitude() * b.Magnitude() < 1e-15f ? 0.0f : Vector3::Angle(a, b);
}

} // namespace

void ProjectileFanTarget::Awake() {
    projectile = GetComponent<ProjectileBase>();
}

void ProjectileFanTarget::AddForce(Vector3 fanPosition, Vector3 direction, float force) {
    ProjectileBase* figure = projectile.Get();
    if (!figure)
        return;
    // Also the divisor below, so a figure exactly at the fan's position is skipped. A force of 20
    // gives 5 at distance 2 and 1.25 at distance 4; as an acceleration it does not depend on mass.
    const float squared = (transform().position() - fanPosition).SqrMagnitude();
    if (squared <= 0.0f)
        return;
    figure->AddForce(direction * force / squared, Orvo::ForceMode::Acceleration, false);
}

void TeleportableProjectile::Awake() {
    projectile = GetComponent<ProjectileBase>();
}

bool TeleportableProjectile::TryTeleport(Objects::Portal& originalPortal, Objects::Portal& exitPortal,
                                         float exitOffset) {
    ProjectileBase* figure = projectile.Get();
    if (!figure)
        return false;
    const Orvo::Vector2 flying = figure->FlyingDirection();
    const Vector3 v{flying.x, flying.y, 0.0f};
    const Orvo::Transform& entry = originalPortal.transform();
    const Orvo::Transform& exit = exitPortal.transform();
    // A portal is entered along its forward axis. A figure moving against that axis is refused, so
    // one on its way out is not taken in again; a figure at rest gives 0 and passes.
    if (Vector3::Dot(v, Flat(entry.forward())) < 0.0f)
        return false;
    // Since forward points into a portal, the way out is against it: an exit at x = 0 facing +x
    // with an offset of 2 puts the figure at x = -2.
    const Vector3 position = exit.position() - exit.forward() * exitOffset;
    // Carries the angle between the entry's up axis and the flight over to the exit. Flying
    // straight in gives 90 degrees, and the exit's up axis turned 90 degrees about -right is
    // -forward, straight out.
    const float a = AngleOrZero(Flat(entry.up()), v);
    const Vector3 direction = Orvo::Quaternion::AngleAxis(a, -exit.right()) * exit.up();
    const float b = AngleOrZero(Flat(entry.forward()), Flat(exit.forward()));
    // True when both portals face the same way along x, so the figure leaves heading back the way
    // it came. A portal with no x in its forward axis gives 0, hence false.
    const bool needRotateteUpAxis = entry.forward().x * exit.forward().x > 0.0f;
    figure->Teleport(position, direction, b, needRotateteUpAxis);
    return true;
}

namespace Objects {

void ProjectileTrampolineTarget::Awake() {
    projectile = GetComponent<ProjectileBase>();
}

void ProjectileTrampolineTarget::Spring(Vector3 trampolineNormal, float additionalForce) {
    ProjectileBase* figure = projectile.Get();
    if (!figure)
        return;
    const Orvo::Vector2 flying = figure->FlyingDirection();
    const Vector3 v{flying.x, flying.y, 0.0f};
    // At 90 degrees or more the figure is sliding along the surface or already leaving it, and is
    // not bounced again. A figure at rest has no angle to test and goes on.
    if (v.Magnitude() * trampolineNormal.Magnitude() >= 1e-15f &&
        Vector3::Angle(-trampolineNormal, v) >= MaxAngleBetweenNormalAndDirection)
        return;
    // Reflect expects a unit normal. Example: {3, -4} on a normal of {0, 1} mirrors to {3, 4},
    // normalized to {0.6, 0.8}; ChangeDirection then gives the main body its speed of 5 back. With
    // no flight to mirror the direction is zero, and only the impulse below moves the figure.
    const Vector3 mirrored = Vector3::Reflect(v, trampolineNormal);
    const Vector3 direction = mirrored.Magnitude() > 1e-5f ? mirrored.Normalized() : Vector3::zero();
    figure->ChangeDirection(direction);
    figure->AddForce(trampolineNormal * additionalForce, Orvo::ForceMode::Impulse, false);
}

} // namespace Objects

// Field tables: the adapters find their figure when they wake, so nothing of theirs is authored.

void ProjectileFanTarget::RegisterFields(Orvo::TypeRegistry& registry) {
    registry.Register<ProjectileFanTarget>("ProjectileFanTarget");
}

void TeleportableProjectile::RegisterFields(Orvo::TypeRegistry& registry) {
    registry.Register<TeleportableProjectile>("TeleportableProjectile");
}

void Objects::ProjectileTrampolineTarget::RegisterFields(Orvo::TypeRegistry& registry) {
    registry.Register<ProjectileTrampolineTarget>("ProjectileTrampolineTarget");
}

} // namespace Tumblix::Level
