/*
 * Carries a pooled figure through one use: Init places and dresses it, FlyFromCannon launches it,
 * FixedUpdate retires it when its root leaves the life zone, and OnDisable ends in FinishGame.
 * Motion is split between `mainBody`, which takes the launch, and `bodyParts`, which follow
 * changes of direction and, on request, pushes. `isActive` is what the figure reports to the
 * outside, and derived kinds may write it too. Awake has to run before contacts matter, because
 * the `physicalBody` it finds decides which collisions belong to this figure.
 */
#include "game/level/Projectiles/ProjectileBase.h"

#include "engine/base/Random.h"
#include "engine/physics/PhysicsSystem.h"
#include "engine/scene/Engine.h"
#include "engine/scene/Transform.h"
#include "engine/time/Time.h"
#include "framework/platform/Vibration/NxVibrationManager.h"

namespace Tumblix::Level {

using Orvo::Vector3;

void ProjectileBase::Init(Vector3 position, Orvo::Rect zone, SkinConfig* skin) {
    transform().SetPosition(position);
    if (FigureLook* look = FigureLook::Installed())
        if (Orvo::Behaviour* dresser = view.Get())
            look->Apply(*dresser, skin);
    // Comes before the assignment, which would otherwise destroy an old set without returning it
    // to its pool.
    StopTrails();
    trails = CreateTrails(skin);
    lifeZone = zone;
    isActive = true;
}

void ProjectileBase::StopTrails() {
    if (!trails)
        return;
    // The return has to precede the reset, which gives up the object. The null left behind makes
    // further calls harmless.
    trails->ReturnToPool();
    trails.reset();
}

bool ProjectileBase::UsesGravity() const {
    const Orvo::Rigidbody* body = mainBody.Get();
    return body && body->useGravity();
}

int ProjectileBase::DrawOtherIndex(int count, int last) {
    // Must come before the loop: with a single choice equal to `last`, the loop would never end.
    if (count <= 1)
        return 0;
    int index = Orvo::Random::Range(0, count);
    // With count 3 and last 1 it draws until 0 or 2 comes up. A `last` outside the range, such as
    // -1, accepts the first draw.
    while (index == last)
        index = Orvo::Random::Range(0, count);
    return index;
}

void ProjectileBase::FlyFromCannon(Vector3 direction, float startingSpeed) {
    // A direction of almost no length cannot be looked along, so the rotation is kept, and the
    // push below becomes zero.
    if (direction.Magnitude() > 1e-5f)
        transform().SetRotation(Orvo::Quaternion::LookRotation(direction));
    if (Orvo::Rigidbody* body = mainBody.Get()) {
        const Vector3 unit = direction.Magnitude() > 1e-5f ? direction.Normalized() : Vector3::zero();
        // A force lasting one physics step must be mass * speed / step to reach the speed.
        // Example: mass 2, speed 10 and a step of 0.02 give 1000, and 1000 * 0.02 / 2 is 10 again.
        body->AddForce(unit * body->mass() * startingSpeed / Orvo::Time::fixedDeltaTime(),
                       Orvo::ForceMode::Force);
    }
    if (shouldPlayFlightSound)
        PlayFlightSound();
}

void ProjectileBase::PlayFlightSound() {
    if (flightClips.empty())
        return;
    const int count = static_cast<int>(flightClips.size());
    int index = 0;
    // The last index is shared by all figures and is left alone by those with a single clip. As it
    // starts at 0, the first draw among several clips is never clip 0.
    if (count >= 2) {
        index = DrawOtherIndex(count, lastFlightClipIndex);
        lastFlightClipIndex = index;
    }
    const float delay = Orvo::Random::Range(minTimeToPlayFlightSound, maxTimeToPlayFlightSound);
    if (Core::AudioManager* audio = Core::AudioManager::Instance())
        audio->PlaySound(flightClips[index], 1.0f, delay);
}

void ProjectileBase::Teleport(Vector3 newPosition, Vector3 exitDirection, float angle,
                              bool needRotateteUpAxis) {
    // The trails are held over the jump and resumed once position and velocity are both new.
    if (trails)
        trails->Pause();
    Orvo::Transform& root = transform();
    root.SetPosition(newPosition);
    // Portals facing each other give an angle of 180 without the flag: 180 - 180 = 0, no turn.
    // Portals facing the same way give 0 with the flag: 360 - 0 is a full turn, which changes
    // nothing, and the flip below turns the body around.
    const float turn = needRotateteUpAxis ? 360.0f - angle : 180.0f - angle;
    root.SetRotation(Orvo::Quaternion::AngleAxis(turn, Vector3::forward()) * root.rotation());
    if (needRotateteUpAxis)
        if (Orvo::Rigidbody* body = mainBody.Get()) {
            Orvo::Transform& t = body->transform();
            // Multiplying from the left turns the body about the world's up axis, whatever its own
            // tilt.
            t.SetRotation(Orvo::Quaternion::AngleAxis(180.0f, Vector3::up()) * t.rotation());
        }
    ChangeDirection(exitDirection);
    if (trails)
        trails->Resume();
}

// Only the length of each old velocity survives: {3, 4} sent along {0, 1} becomes {0, 5}. All
// bodies end up moving in parallel, while their spin is untouched.
void ProjectileBase::ChangeDirection(Vector3 newDirection) {
    if (Orvo::Rigidbody* body = mainBody.Get())
        body->SetVelocity(newDirection * body->velocity().Magnitude());
    for (const auto& ref : bodyParts)
        if (Orvo::Rigidbody* part = ref.Get())
            part->SetVelocity(newDirection * part->velocity().Magnitude());
}

// With `addToAllParts`, the main body and each part receive the full force; it is not shared out
// among them.
void ProjectileBase::AddForce(Vector3 force, Orvo::ForceMode forceMode, bool addToAllParts) {
    if (addToAllParts)
        for (const auto& ref : bodyParts)
            if (Orvo::Rigidbody* part = ref.Get())
                part->AddForce(force, forceMode);
    if (Orvo::Rigidbody* body = mainBody.Get())
        body->AddForce(force, forceMode);
}

void ProjectileBase::FinishGame() {
    StopTrails();
    // A launch adds its push to whatever velocity a body has, so speed left from this flight would
    // alter the next one.
    for (const auto& ref : bodyParts)
        if (Orvo::Rigidbody* part = ref.Get()) {
            part->SetVelocity(Vector3::zero());
            part->SetAngularVelocity(Vector3::zero());
        }
    if (Orvo::Rigidbody* body = mainBody.Get()) {
        body->SetVelocity(Vector3::zero());
        body->SetAngularVelocity(Vector3::zero());
    }
}

void ProjectileBase::CollisionReaction(const PhysicalSystem::CollisionStartInfo&) {
    Modules::General::NxVibrationManager::PlayVibration(collisionVibration);
}

void ProjectileBase::OnCollisionStarted(PhysicalSystem::CollisionStartInfo info) {
    // The event is common to all bodies, so each figure picks out the pairs it is part of.
    if (info.pair.IsMember(physicalBody.Get()))
        CollisionReaction(info);
}

void ProjectileBase::Awake() {
    physicalBody = GetComponent<PhysicalSystem::PhysicalBody>();
    // Each copy of a figure is a rig of its own: its limbs never touch each other (nor sweep into each
    // other), while two figures of one template still collide.
    if (Orvo::PhysicsSystem* physics = sceneObject().engine().physics()) {
        const std::uint32_t rig = physics->world().NewRig();
        if (Orvo::Rigidbody* body = mainBody.Get())
            body->SetRig(rig);
        for (const auto& ref : bodyParts)
            if (Orvo::Rigidbody* part = ref.Get())
                part->SetRig(rig);
    }
}

void ProjectileBase::OnEnable() {
    PhysicalSystem::CollisionStarted::Subscribe({this, &ProjectileBase::OnCollisionStarted});
}

void ProjectileBase::OnDisable() {
    PhysicalSystem::CollisionStarted::Unsubscribe({this, &ProjectileBase::OnCollisionStarted});
    // A virtual call, so a derived kind's own cleanup runs as well.
    FinishGame();
}

void ProjectileBase::FixedUpdate() {
    if (!shouldCheckLifeZone)
        return;
    // The lower edges belong to the zone and the upper ones do not: from 0 to 10, a root at 0 is
    // inside and one at 10 is out.
    const Vector3 p = transform().position();
    const bool inside =
        p.x >= lifeZone.xMin() && p.x < lifeZone.xMax() && p.y >= lifeZone.yMin() && p.y < lifeZone.yMax();
    if (inside)
        return;
    // Cleared before the object is switched off, so whatever reacts to the switch already finds
    // the figure inactive.
    isActive = false;
    sceneObject().SetActive(false);
}

} // namespace Tumblix::Level
