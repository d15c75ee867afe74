/*
 * Runs the ricochet figure as a state machine: FlyFromCannon starts the curl, a timer turns it
 * into the ball, and SetCurrentState does the switching of physics parts on entry to each state.
 * While it is curled, FixedUpdate moves it by flyingDirection and speed, not by the body's
 * velocity. CollisionReaction either breaks the obstacle or stores the contact, and the Ricochet
 * routine later turns the stored contacts into one new direction. Every road ends in the limp
 * state, where the physics engine takes over, and FinishGame resets the figure for the next
 * flight.
 */
#include "game/level/Projectiles/RicochetProjectile.h"

#include "engine/base/Random.h"
#include "engine/physics/Physics.h"
#include "engine/scene/Transform.h"
#include "engine/time/Time.h"
#include "framework/core/Scheduling/Scheduler.h"
#include "framework/platform/Vibration/NxVibrationManager.h"
#include "game/level/PhysicalSystem/DestructionInfo.h"
#include "game/level/PhysicalSystem/PhysicalBodyPart.h"
#include "game/level/Projectiles/ProjectileBaseFields.h"
#include "game/runtime/Effects/VfxPlayer.h"

#include <algorithm>
#include <stdexcept>
#include <string>

namespace Tumblix::Level {

using Orvo::Vector2;
using Orvo::Vector3;
using PhysicalSystem::Tag;

namespace {

// A vector too short to normalise gives zero instead of a division by nearly nothing. Ricochet
// counts on this: opposite contact normals cancel out, and reflecting off a zero normal leaves the
// direction unchanged.
Vector2 UnitOrZero(Vector2 v) {
    const float length = v.Magnitude();
    return length > 1e-5f ? v / length : Vector2{0.0f, 0.0f};
}

Vector3 Flat(Vector2 v) {
    return {v.x, v.y, 0.0f};
}

// 0 counts as positive.
bool IsNegative(float value) {
    return value < 0.0f;
}

} // namespace

// An unset collider gives 0, so the sweep in FixedUpdate then runs without any radius.
float RicochetProjectile::ColliderRadius() const {
    const Orvo::SphereCollider* c = mainCollider.Get();
    return c ? c->radius() : 0.0f;
}

float RicochetProjectile::TriggerRadius() const {
    const Orvo::SphereCollider* c = trigger.Get();
    return c ? c->radius() : 0.0f;
}

// Entering the current state again does nothing, so a repeated call neither restarts the curl
// timer nor sets the limp velocity a second time. Set flyingDirection and speed before asking for
// the limp state, because the launch velocity of the limbs is computed from them here.
void RicochetProjectile::SetCurrentState(State value) {
    if (value == currentState)
        return;
    currentState = value;
    Orvo::Rigidbody* body = mainBody.Get();
    Orvo::SceneObject* triggerObject = triggerBody ? &triggerBody->sceneObject() : nullptr;
    Core::AudioManager* audio = Core::AudioManager::Instance();
    switch (value) {
    case State::TurningIntoSphere:
        if (body)
            body->SetUseGravity(false);
        if (Orvo::Animator* a = animator.Get())
            a->SetEnabled(true);
        if (Orvo::SphereCollider* c = mainCollider.Get())
            c->SetEnabled(false);
        if (Orvo::SceneObject* limbs = pelvis.Get())
            limbs->SetActive(false);
        if (triggerObject)
            triggerObject->SetActive(true);
        StopRoutineIfRunning(turningRoutine);
        turningRoutine = StartRoutine(TurnIntoSphere());
        break;
    case State::Sphere:
        if (Orvo::Animator* a = animator.Get())
            a->SetEnabled(false);
        if (Orvo::SphereCollider* c = mainCollider.Get())
            c->SetEnabled(true);
        if (triggerObject)
            triggerObject->SetActive(false);
        // This looping sound has two ends: the limp state below, and FinishGame for a ball that is
        // still flying.
        if (audio && flyingSound)
            audio->PlayAmbient(flyingSound, 1.0f);
        break;
    case State::Tumblix: {
        isActive = false;
        if (body)
            body->SetUseGravity(true);
        if (Orvo::Animator* a = animator.Get())
            a->SetEnabled(false);
        if (Orvo::SphereCollider* c = mainCollider.Get())
            c->SetEnabled(false);
        if (triggerObject)
            triggerObject->SetActive(false);
        if (Orvo::SceneObject* limbs = pelvis.Get())
            limbs->SetActive(true);
        // FixedUpdate zeroes the body's velocity on each step of the ball, so the body has no
        // momentum of its own to keep. The flight is handed over here, to the main body and to
        // each limb alike, so that the parts set off together.
        const Vector3 velocity = Flat(flyingDirection) * speed;
        if (body)
            body->SetVelocity(velocity);
        for (const auto& ref : bodyParts)
            if (Orvo::Rigidbody* part = ref.Get())
                part->SetVelocity(velocity);
        StopTrails();
        if (audio && flyingSound)
            audio->StopAmbient(flyingSound);
        break;
    }
    case State::None:
        break;
    }
}

// Going limp does not stop this timer, so the state is checked again after the wait. A figure that
// hit something while curling stays limp and does not become a ball.
Orvo::Routine RicochetProjectile::TurnIntoSphere() {
    co_await Orvo::AwaitSeconds(TimeToTurnIntoSphere);
    turningRoutine = {};
    if (currentState == State::TurningIntoSphere)
        SetCurrentState(State::Sphere);
}

// The flag only takes effect at the next bounce, where Ricochet scales the speed. Ricochet also
// sets it by bounce count, whichever comes first.
Orvo::Routine RicochetProjectile::StartSlowingDownLater() {
    co_await Orvo::AwaitSeconds(secondsToStartSlowingDown);
    slowDownRoutine = {};
    shouldSlowDown = true;
}

void RicochetProjectile::StopRoutineIfRunning(Orvo::RoutineHandle& handle) {
    if (handle)
        StopRoutine(handle);
    handle = {};
}

// In the ball states this is the stored direction without speed. Once limp it is the body's actual
// velocity, so its length is then a speed and not 1.
Vector2 RicochetProjectile::FlyingDirection() const {
    if (currentState != State::Tumblix)
        return flyingDirection;
    const Orvo::Rigidbody* body = mainBody.Get();
    const Vector3 v = body ? body->velocity() : Vector3::zero();
    return {v.x, v.y};
}

// The z of the direction is dropped and the rest is stored without normalising. Its length scales
// every move, so pass a unit vector in the level plane. The bounce count and flags of an earlier
// flight are cleared by FinishGame, not here.
void RicochetProjectile::FlyFromCannon(Vector3 direction, float value) {
    ProjectileBase::FlyFromCannon(direction, value);
    flyingDirection = {direction.x, direction.y};
    startingSpeed = speed = value;
    SetCurrentState(State::TurningIntoSphere);
    StopRoutineIfRunning(slowDownRoutine);
    slowDownRoutine = StartRoutine(StartSlowingDownLater());
}

void RicochetProjectile::FixedUpdate() {
    ProjectileBase::FixedUpdate();
    if (currentState != State::TurningIntoSphere && currentState != State::Sphere)
        return;
    Orvo::Rigidbody* body = mainBody.Get();
    if (!body)
        return;
    const float step = Orvo::Time::fixedDeltaTime();
    // Contacts may have given the body velocity since the last step. It is cleared so that the
    // moves below are its only motion.
    body->SetVelocity(Vector3::zero());
    body->SetAngularVelocity(Vector3::zero());
    // The query setting is global, so the old value is kept and put back after the sweep. With it
    // off, the ball flies through trigger volumes instead of stopping at them.
    const bool hitTriggers = Orvo::Physics::queriesHitTriggers();
    Orvo::Physics::SetQueriesHitTriggers(false);
    body->MoveRotation(body->rotation() *
                       Orvo::Quaternion::AngleAxis(rotationSpeed * step, Vector3::right()));
    const Vector3 direction = Flat(flyingDirection);
    // At speed 10 and a step of 0.02 s the ball moves 0.2. If the sweep meets an obstacle after
    // 0.05 it moves only 0.06, and the rest of the step is dropped.
    const float distance = speed * step;
    Orvo::RayHit hit;
    // Into the obstacle by a hair, so that the physics engine reports the contact.
    if (Orvo::Physics::SphereCast(transform().position(), ColliderRadius(), direction, hit, distance))
        body->MovePosition(body->position() + direction * (hit.distance + AdditionalDistanceForMovement));
    else
        body->MovePosition(body->position() + direction * distance);
    Orvo::Physics::SetQueriesHitTriggers(hitTriggers);
    // Counts from launch, the curl included, and Ricochet sets it back to zero. A ball that meets
    // nothing for the set time goes limp in mid-air.
    secondsFromLastRicochet += step;
    if (secondsFromLastRicochet >= secondsWithoutRicochetToActivateTumblix)
        SetCurrentState(State::Tumblix);
}

// Only the finished ball bounces or breaks things; contacts while curling or limp go to the base
// class alone.
void RicochetProjectile::CollisionReaction(const PhysicalSystem::CollisionStartInfo& info) {
    ProjectileBase::CollisionReaction(info);
    if (currentState != State::Sphere || !canProcessCollisions)
        return;
    PhysicalSystem::PhysicalBody* other = info.pair.GetTheOtherMember(physicalBody.Get());
    if (!other)
        return;
    if (other->HasTag(Tag::Destructible) && !other->HasTag(Tag::Target))
        if (auto* destruction = other->GetComponent<PhysicalSystem::DestructionInfo>()) {
            // Breaking is paid for with the speed above the limp threshold. Starting at 14 with a
            // threshold of 4, usable is 10. At speed 9 f is 0.5, so with a maximum of 20 anything
            // below 10 breaks. An object of 5 costs 10 * 5 / 20 = 2.5 and leaves 6.5. The
            // comparison also keeps the cost below what is left over the threshold, so breaking
            // alone does not make the ball limp.
            const float usable = startingSpeed - minSpeedToActivateTumblix;
            const float f =
                usable != 0.0f ? std::clamp((speed - minSpeedToActivateTumblix) / usable, 0.0f, 1.0f) : 0.0f;
            if (destruction->ImpulseToBreak() < maxDestructionImpulse * f) {
                speed -= usable * destruction->ImpulseToBreak() / maxDestructionImpulse;
                destruction->Destroy();
                // No contact is stored for a broken object, so the ball flies straight on through
                // it.
                return;
            }
        }
    const RicochetCollider* own = mainRicochetCollider.Get();
    const Vector3 centre = own ? own->LastPhysicsUpdatePosition() : transform().position();
    // Points from the ball's centre towards the contact, that is into the obstacle, which is why
    // the push below uses it without a change of sign.
    const Vector2 n = UnitOrZero({info.contactPosition.x - centre.x, info.contactPosition.y - centre.y});
    if (Orvo::Rigidbody* pushed = other->Rigidbody()) {
        const float mass = mainBody ? mainBody->mass() : 0.0f;
        // A lower speed multiplier means a harder push: with 0.8, speed 10 and mass 1 the impulse
        // is 10 * 1.2 * 1 = 12.
        pushed->AddForceAtPosition(Flat(n) * speed * (2.0f - collisionSpeedMultiplier) * mass,
                                   info.contactPosition, Orvo::ForceMode::Impulse);
    }
    // The obstacle's side of the pair is stored, because Ricochet compares its collidedPart with
    // the object the plan expects to be hit.
    if (const auto* side = info.pair.GetInfo(other))
        contactsToHandle.push_back(*side);
    // The first contact starts the routine and later ones of the same frame only join the list.
    // Without this check a corner would bounce the ball twice.
    if (!ricochetRoutine)
        ricochetRoutine = StartRoutine(Ricochet());
    if (Core::AudioManager* audio = Core::AudioManager::Instance(); audio && !collisionSound.empty())
        audio->PlaySound(collisionSound[Orvo::Random::Range(0, static_cast<int>(collisionSound.size()))],
                         1.0f);
    Core::VfxPlayer::Play(ricochet.Get(), info.contactPosition, Orvo::Quaternion::identity());
}

Orvo::Routine RicochetProjectile::Ricochet() {
    co_await Orvo::AwaitFrameEnd{};
    secondsFromLastRicochet = 0.0f;
    std::optional<Vector2> d;
    // The number of bounces so far is the index into the plan, so the two stay in step only while
    // each bounce is a planned one.
    if (trajectory && ricochetsCount < static_cast<int>(trajectory->hitObjectsInfo.size())) {
        const auto& h = trajectory->hitObjectsInfo[ricochetsCount];
        auto it = std::find_if(contactsToHandle.begin(), contactsToHandle.end(),
                               [&](const auto& c) { return c.collidedPart.Get() == h.hitObject.Get(); });
        // The limit of 0.001 is held against a squared distance, so the obstacle may be off by
        // about 0.03 units. A planned direction of zero length is refused too, as it would stop
        // the ball.
        if (it != contactsToHandle.end() && it->collidedPart)
            if (auto* collider = it->collidedPart->GetComponent<RicochetCollider>())
                if ((collider->LastPhysicsUpdatePosition() - h.hitObjectPosition).SqrMagnitude() <
                        MaxDistanceFromExpectedPositionToRicochet &&
                    h.ricochetDirection.SqrMagnitude() > 0.0f) {
                    // The ball is put exactly where the plan bounced it, so small errors of the
                    // physics steps do not add up over several bounces.
                    transform().SetPosition(h.collisionPosition);
                    d = Vector2{h.ricochetDirection.x, h.ricochetDirection.y};
                }
    }
    // One bounce off the plan makes the rest of it worthless, so it is dropped and later bounces
    // are reflected as well.
    if (!d) {
        trajectory.reset();
        Vector2 sum{0.0f, 0.0f};
        for (const auto& c : contactsToHandle)
            sum = sum + Vector2{c.normal.x, c.normal.y};
        // In a corner with normals (-1, 0) and (0, -1) the joint normal is (-0.71, -0.71), and a
        // flight along (0.6, 0.8) leaves along (-0.8, -0.6).
        const Vector2 n = UnitOrZero(sum);
        d = flyingDirection - n * (2.0f * Vector2::Dot(flyingDirection, n));
    }
    // FixedUpdate rolls the ball about its local right axis. Half a turn about local up flips that
    // axis, so the roll reverses together with the horizontal direction.
    if (IsNegative(d->x) != IsNegative(flyingDirection.x))
        if (Orvo::Rigidbody* body = mainBody.Get())
            body->MoveRotation(body->rotation() * Orvo::Quaternion::AngleAxis(180.0f, Vector3::up()));
    flyingDirection = *d;
    // From speed 10 with a multiplier of 0.8 the slowed bounces give 8, 6.4, 5.12, 4.1 and 3.28,
    // so with a threshold of 4 the fifth makes the figure limp. It then leaves along the new
    // direction, which is already set above.
    if (shouldSlowDown)
        speed *= collisionSpeedMultiplier;
    if (speed < minSpeedToActivateTumblix)
        SetCurrentState(State::Tumblix);
    // Counted after the slowing, so with a limit of 3 the third bounce sets the flag and the
    // fourth is the first one it slows.
    ricochetsCount += 1;
    if (ricochetsCount >= ricochetsCountToStartSlowingDown)
        shouldSlowDown = true;
    // The empty list and the cleared handle let the next contact start a new bounce.
    contactsToHandle.clear();
    ricochetRoutine = {};
}

// A ball entering a trigger may be sent off its path, so the plan is given up and bounces are
// reflected from then on. While curling, the separate trigger body watches for obstacles: touching
// anything but the cannon makes the figure limp at once.
void RicochetProjectile::OnTriggerStarted(PhysicalSystem::TriggerInfo info) {
    if (currentState == State::Sphere) {
        if (info.pair.IsMember(physicalBody.Get()))
            trajectory.reset();
    } else if (currentState == State::TurningIntoSphere) {
        PhysicalSystem::PhysicalBody* own = triggerBody.Get();
        if (!own || !info.pair.IsMember(own))
            return;
        const PhysicalSystem::PhysicalBody* other = info.pair.GetTheOtherMember(own);
        if (!other || !other->HasTag(Tag::Cannon))
            SetCurrentState(State::Tumblix);
    }
}

void RicochetProjectile::OnLevelFinish(LevelEvents::FinishType type) {
    if (type == LevelEvents::FinishType::Victory)
        SetCurrentState(State::Tumblix);
}

void RicochetProjectile::ChangeDirection(Vector3 newDirection) {
    ProjectileBase::ChangeDirection(newDirection);
    flyingDirection = {newDirection.x, newDirection.y};
}

// A force on the ball's body would be wiped by the next step, so it changes the stored direction
// and speed instead, without regard to mass. Speed 6 along (1, 0) with an impulse of (0, 8)
// becomes speed 10 along (0.6, 0.8). The other two force modes throw while curled, and before
// launch the call is ignored.
void RicochetProjectile::AddForce(Vector3 force, Orvo::ForceMode forceMode, bool addToAllParts) {
    if (currentState == State::TurningIntoSphere || currentState == State::Sphere) {
        Vector2 v = flyingDirection * speed;
        if (forceMode == Orvo::ForceMode::Impulse)
            v = v + Vector2{force.x, force.y};
        else if (forceMode == Orvo::ForceMode::Acceleration)
            v = v + Vector2{force.x, force.y} * Orvo::Time::fixedDeltaTime();
        else
            throw std::logic_error(forceMode == Orvo::ForceMode::Force ? "Force" : "VelocityChange");
        speed = v.Magnitude();
        flyingDirection = UnitOrZero(v);
    } else if (currentState == State::Tumblix) {
        ProjectileBase::AddForce(force, forceMode, addToAllParts);
    }
}

// Collisions are ignored until the scheduler runs the delayed call, so contacts around the jump
// cause no bounce. A bounce still waiting for the frame end is dropped, as it would turn the
// flight after the exit.
void RicochetProjectile::Teleport(Vector3 newPosition, Vector3 exitDirection, float angle,
                                  bool needRotateteUpAxis) {
    ProjectileBase::Teleport(newPosition, exitDirection, angle, needRotateteUpAxis);
    canProcessCollisions = false;
    Modules::General::Scheduler::Instance().CallMethodWithDelay(
        this, Orvo::Delegate<void()>([this] { canProcessCollisions = true; }), 0.0f, false);
    StopRoutineIfRunning(ricochetRoutine);
}

// The sound is stopped first because that check needs the old state. The state is then written
// directly, and None lets the next FlyFromCannon enter the curl instead of being taken for a
// repeat.
void RicochetProjectile::FinishGame() {
    ProjectileBase::FinishGame();
    if (currentState == State::Sphere)
        if (Core::AudioManager* audio = Core::AudioManager::Instance(); audio && flyingSound)
            audio->StopAmbient(flyingSound);
    StopRoutineIfRunning(ricochetRoutine);
    StopRoutineIfRunning(turningRoutine);
    StopRoutineIfRunning(slowDownRoutine);
    contactsToHandle.clear();
    trajectory.reset();
    ricochetsCount = 0;
    secondsFromLastRicochet = 0.0f;
    shouldSlowDown = false;
    canProcessCollisions = true;
    currentState = State::None;
}

std::unique_ptr<LiveTrails> RicochetProjectile::CreateTrails(SkinConfig* skin) {
    FigureLook* look = FigureLook::Installed();
    if (!look)
        return nullptr;
    // Offsets are world-space differences from the root. A missing anchor keeps a zero offset, so
    // its trail sits at the root.
    Vector3 offsets[5] = {};
    // In the order the look takes its offsets: pelvis, feet, hands.
    const Orvo::Transform* anchors[5] = {trailsPlace.pelvis.Get(), trailsPlace.footLeft.Get(),
                                         trailsPlace.footRight.Get(), trailsPlace.handLeft.Get(),
                                         trailsPlace.handRight.Get()};
    const Vector3 root = transform().position();
    for (int i = 0; i < 5; ++i)
        if (anchors[i])
            offsets[i] = anchors[i]->position() - root;
    return look->PlayTrails(skin, trailsPlace, offsets);
}

// Straightens a nearly axis-aligned direction: (0.005, 1, 0) becomes (0, 1, 0). At most one axis
// is cleared, and the result is not normalised again.
Vector3 RicochetProjectile::ClipDirection(Vector3 direction) {
    if (std::abs(direction.x) < MinValueToClip)
        direction.x = 0.0f;
    else if (std::abs(direction.y) < MinValueToClip)
        direction.y = 0.0f;
    return direction;
}

// Gives each object with a collider a single position marker, even if it holds several colliders,
// and remembers the one on the main collider for the bounce normal in CollisionReaction.
void RicochetProjectile::Awake() {
    ProjectileBase::Awake();
    for (Orvo::Collider* c : sceneObject().GetComponentsInChildren<Orvo::Collider>(true)) {
        Orvo::SceneObject& owner = c->sceneObject();
        RicochetCollider* marker = owner.GetComponent<RicochetCollider>();
        if (!marker)
            marker = &owner.AddComponent<RicochetCollider>();
        if (mainCollider && &mainCollider->sceneObject() == &owner)
            mainRicochetCollider = Orvo::Ref<RicochetCollider>(marker);
    }
}

void RicochetProjectile::OnEnable() {
    ProjectileBase::OnEnable();
    PhysicalSystem::TriggerStarted::Subscribe({this, &RicochetProjectile::OnTriggerStarted});
    LevelEvents::EventFinish::Subscribe({this, &RicochetProjectile::OnLevelFinish});
}

void RicochetProjectile::OnDisable() {
    PhysicalSystem::TriggerStarted::Unsubscribe({this, &RicochetProjectile::OnTriggerStarted});
    LevelEvents::EventFinish::Unsubscribe({this, &RicochetProjectile::OnLevelFinish});
    ProjectileBase::OnDisable();
}

void RicochetProjectile::RegisterFields(Orvo::TypeRegistry& registry) {
    // This local is the type's table entry and hides the effect field of the same name, which is
    // still registered below through the member name.
    auto ricochet = registry.Register<RicochetProjectile>("RicochetProjectile");
    ProjectileBaseFields(ricochet)
        .ORVO_FIELD(RicochetProjectile, mainCollider)
        .ORVO_FIELD(RicochetProjectile, trigger)
        .ORVO_FIELD(RicochetProjectile, triggerBody)
        .ORVO_FIELD(RicochetProjectile, rotationSpeed)
        .ORVO_FIELD(RicochetProjectile, maxDestructionImpulse)
        .ORVO_FIELD(RicochetProjectile, collisionSpeedMultiplier)
        .ORVO_FIELD(RicochetProjectile, minSpeedToActivateTumblix)
        .ORVO_FIELD(RicochetProjectile, ricochetsCountToStartSlowingDown)
        .ORVO_FIELD(RicochetProjectile, secondsToStartSlowingDown)
        .ORVO_FIELD(RicochetProjectile, secondsWithoutRicochetToActivateTumblix)
        .ORVO_FIELD(RicochetProjectile, ricochet);
    Core::ClipField(ricochet, "flyingSound", &RicochetProjectile::flyingSound);
    Core::ClipsField(ricochet, "collisionSound", &RicochetProjectile::collisionSound);
}

// The obstacles' side of a planned bounce (it has no authored fields).
void RicochetCollider::RegisterFields(Orvo::TypeRegistry& registry) {
    registry.Register<RicochetCollider>("RicochetCollider");
}

} // namespace Tumblix::Level
