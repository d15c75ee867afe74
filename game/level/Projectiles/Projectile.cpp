/*
 * Takes a figure from posed flight to limp by swapping two scene objects: the launch turns
 * `trigger` on and `pelvis` off, and SetPhysicBody does the reverse. FlyFromCannon resets the
 * flight state, FixedUpdate decides when the solid shell may come on, and OnTriggerStart picks the
 * contact that hands the flight's velocity to the limbs. Update separately times how long the main
 * body has been slow. `stepsInCannon` links launch and shell: 0 or more while the shell waits, -1
 * when no wait is running. Awake has to collect `shell` first, or a launch has nothing to switch.
 */
#include "game/level/Projectiles/Projectile.h"

#include "engine/time/Time.h"
#include "framework/platform/Vibration/NxVibrationManager.h"
#include "game/level/Projectiles/ProjectileBaseFields.h"

namespace Tumblix::Level {

using Orvo::Vector3;
using PhysicalSystem::Tag;

// The state is read from the scene, not kept in a flag, so switching `pelvis` is all it takes to
// change it. Without a pelvis the figure never counts as limp.
bool Projectile::IsLimp() const {
    const Orvo::SceneObject* limbs = pelvis.Get();
    return limbs && limbs->activeSelf();
}

// The main body's velocity with z dropped, not normalized: {3, 4, 1} gives {3, 4}, so callers can
// read the speed too. Zero when there is no main body.
Orvo::Vector2 Projectile::FlyingDirection() const {
    const Orvo::Rigidbody* body = mainBody.Get();
    const Vector3 v = body ? body->velocity() : Vector3::zero();
    return {v.x, v.y};
}

void Projectile::FlyFromCannon(Vector3 direction, float startingSpeed) {
    // The base turns the root and pushes the main body only; the limbs get their speed later, in
    // SetPhysicBody.
    ProjectileBase::FlyFromCannon(direction, startingSpeed);
    if (Orvo::SceneObject* limbs = pelvis.Get())
        limbs->SetActive(false);
    if (Orvo::SceneObject* flight = trigger.Get())
        flight->SetActive(true);
    SetShellEnabled(false);
    // Starts the wait in FixedUpdate, which can switch the shell on at the second physics step
    // from here at the earliest.
    stepsInCannon = 0;
    if (Orvo::Animator* a = animator.Get()) {
        // The last index is static, so the draw differs from the previous launch even when another
        // figure made it. With two animations they simply alternate; the initial -1 rules nothing
        // out.
        lastFlightAnimationIndex = DrawOtherIndex(animationsCount, lastFlightAnimationIndex);
        a->SetInteger(FlightAnimationIndex, lastFlightAnimationIndex);
        lastPoseIndex = DrawOtherIndex(posesCount, lastPoseIndex);
        a->SetInteger(PoseIndex, lastPoseIndex);
    }
    // OnTriggerFinish only ever sets this, so a reused figure must clear it here, or the overlap
    // with its cannon at birth would make it limp at once.
    hasStoppedCollidingWithCannon = false;
}

void Projectile::SetPhysicBody() {
    // The animator stays off until FinishGame, so that it does not pose limbs that physics is
    // moving.
    if (Orvo::Animator* a = animator.Get())
        a->SetEnabled(false);
    // The velocity at the start of this physics step: when the posed body's shell met something in the step,
    // its velocity now is what that contact left, and the limbs are to carry on the flight.
    const PhysicalSystem::PhysicalBody* body = physicalBody.Get();
    const Orvo::Rigidbody* main = mainBody.Get();
    const Vector3 now = main ? main->velocity() : Vector3::zero();
    // Example: flying at 10 and slowed to 2 by a contact, 100 >= 4 keeps the 10. Just launched,
    // with a sample of 0 and a current speed of 12, 0 >= 144 fails and the 12 is used. Without a
    // physical body both are the same.
    const Vector3 before = body ? body->Velocity() : now;
    // Right after the launch force the sample is still the cannon's rest: the faster of the two is the
    // flight.
    const Vector3 velocity = before.SqrMagnitude() >= now.SqrMagnitude() ? before : now;
    // Ends any wait still running, so FixedUpdate does not switch the shell on for a figure that
    // is already limp.
    stepsInCannon = -1;
    if (Orvo::SceneObject* flight = trigger.Get())
        flight->SetActive(false);
    if (Orvo::SceneObject* limbs = pelvis.Get())
        limbs->SetActive(true);
    // VelocityChange leaves mass out, so light and heavy limbs gain the same velocity and set off
    // together.
    for (const auto& ref : bodyParts)
        if (Orvo::Rigidbody* part = ref.Get())
            part->AddForce(velocity, Orvo::ForceMode::VelocityChange);
}

void Projectile::OnTriggerStart(PhysicalSystem::CollisionNotifier&, PhysicalSystem::PhysicalBody& body) {
    // Without this, a later contact would add the flight's velocity to the limbs a second time.
    if (IsLimp())
        return;
    // The overlap at birth is forgiven only until a cannon has been left once; from then on a
    // cannon makes the figure limp like any other body.
    if (body.HasTag(Tag::Cannon) && !hasStoppedCollidingWithCannon)
        return;
    SetPhysicBody();
}

void Projectile::OnTriggerFinish(PhysicalSystem::CollisionNotifier&, PhysicalSystem::PhysicalBody& body) {
    if (body.HasTag(Tag::Cannon))
        hasStoppedCollidingWithCannon = true;
}

// Also reached through the base's OnDisable, which calls it virtually, so a disabled figure gets
// its animator back for the next launch.
void Projectile::FinishGame() {
    if (Orvo::Animator* a = animator.Get())
        a->SetEnabled(true);
    stopTimer = 0.0f;
    ProjectileBase::FinishGame();
}

// Adds the end of the trails to the base's vibration. Repeated contacts are fine, as StopTrails
// does nothing once the trails are gone.
void Projectile::CollisionReaction(const PhysicalSystem::CollisionStartInfo&) {
    Modules::General::NxVibrationManager::PlayVibration(collisionVibration);
    StopTrails();
}

// May return null when no look is installed; the base checks `trails` before each use.
std::unique_ptr<LiveTrails> Projectile::CreateTrails(SkinConfig* skin) {
    FigureLook* look = FigureLook::Installed();
    if (!look)
        return nullptr;
    const Vector3 offsets[5] = {};
    return look->PlayTrails(skin, trailsPlace, offsets);
}

void Projectile::SetShellEnabled(bool value) {
    for (const auto& ref : shell)
        if (Orvo::Collider* c = ref.Get())
            c->SetEnabled(value);
}

// Asks for the overlaps of the moment instead of using the flag from OnTriggerFinish, so a second
// cannon overlapping the figure also holds the shell back. Without a physical body nothing holds
// it back.
bool Projectile::TouchesCannon() const {
    const PhysicalSystem::PhysicalBody* body = physicalBody.Get();
    if (!body)
        return false;
    for (const auto& contact : body->Triggers())
        if (const PhysicalSystem::PhysicalBody* other = contact.body.Get())
            if (other->HasTag(Tag::Cannon))
                return true;
    return false;
}

void Projectile::Awake() {
    ProjectileBase::Awake();
    // Trigger colliders stay out of the list, since they must go on reporting contacts while the
    // shell is off.
    if (Orvo::SceneObject* flight = trigger.Get())
        for (Orvo::Collider* c : flight->GetComponentsInChildren<Orvo::Collider>(true))
            if (!c->isTrigger())
                shell.emplace_back(c);
}

// Each Add needs its matching Remove in OnDisable: a figure is enabled again and again, and would
// otherwise be notified several times for one contact.
void Projectile::OnEnable() {
    ProjectileBase::OnEnable();
    if (PhysicalSystem::CollisionNotifier* n = triggerNotitfier.Get()) {
        n->OnTriggerStart.Add({this, &Projectile::OnTriggerStart});
        n->OnTriggerFinish.Add({this, &Projectile::OnTriggerFinish});
    }
}

void Projectile::OnDisable() {
    ProjectileBase::OnDisable();
    if (PhysicalSystem::CollisionNotifier* n = triggerNotitfier.Get()) {
        n->OnTriggerStart.Remove({this, &Projectile::OnTriggerStart});
        n->OnTriggerFinish.Remove({this, &Projectile::OnTriggerFinish});
    }
}

void Projectile::FixedUpdate() {
    ProjectileBase::FixedUpdate();
    // The shell waits out the cannon: one step for the trigger to report what it overlaps at birth, then
    // until it overlaps no cannon.
    if (stepsInCannon < 0)
        return;
    // The post-increment makes the first step return whatever the overlaps say: 0 becomes 1 and
    // TouchesCannon is not asked. From the second step on, the overlaps alone decide.
    if (stepsInCannon++ == 0 || TouchesCannon())
        return;
    SetShellEnabled(true);
    stepsInCannon = -1;
}

// The limit is a squared speed: 0.01 means 0.1 units per second. The figure must stay below it for
// more than 0.2 seconds in a row, as one faster frame resets the timer. A missing main body counts
// as standing still.
void Projectile::Update() {
    const Orvo::Rigidbody* body = mainBody.Get();
    const float speedSqr = body ? body->velocity().SqrMagnitude() : 0.0f;
    if (speedSqr < MinVelocityMagnitudeSqr) {
        stopTimer += Orvo::Time::deltaTime();
        if (stopTimer > TimeToStop) {
            isActive = false;
            StopTrails();
        }
    } else {
        isActive = true;
        stopTimer = 0.0f;
    }
}

void Projectile::RegisterFields(Orvo::TypeRegistry& registry) {
    auto projectile = registry.Register<Projectile>("Projectile");
    // ProjectileBaseFields returns the builder it was given, so this kind's own fields follow the
    // shared ones in one chain.
    ProjectileBaseFields(projectile)
        .ORVO_FIELD(Projectile, animationsCount)
        .ORVO_FIELD(Projectile, posesCount)
        .ORVO_FIELD(Projectile, triggerNotitfier)
        .ORVO_FIELD(Projectile, trigger);
}

} // namespace Tumblix::Level
