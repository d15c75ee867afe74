/*
 * Implements the wheel, fan, tube and trampoline. Wheels turn a rigid body on each fixed step,
 * while the other three listen to shared trigger events and pick out the pairs that contain their
 * own body. Fans and tubes keep a list of bodies between the start and finish events: the fan
 * pushes its list on each fixed step, the tube from a timed routine. A trampoline acts once per
 * start event and keeps no list. Subscribing happens in OnEnable behind a flag, so the matching
 * unsubscribe has to clear that flag before the object can listen again.
 */
#include "game/level/Objects/Moving/PushingObjects.h"

#include "engine/base/Random.h"
#include "engine/math/Quaternion.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "engine/scene/TypeRegistry.h"
#include "engine/time/Time.h"
#include "game/level/Objects/ObjectFields.h"
#include "game/runtime/Audio/ClipField.h"
#include "game/runtime/Effects/VfxPlayer.h"

#include <limits>

namespace Tumblix::Level::Objects {

namespace {

// Empty text gives a default record instead of reaching the parser, so an object without extra
// settings gets the defaults: a wheel then has speed 0.
template <class Record>
Record ReadRecord(const std::string& text) {
    return text.empty() ? Record{} : Orvo::FromJsonText<Record>(text);
}

// Trigger events are not addressed to one object, so handlers use this to drop pairs that do not
// involve their own body. Null means there is nothing to act on: the own body is unset, it is not
// in the pair, or the pair has no other member.
PhysicalSystem::PhysicalBody* OtherOf(const PhysicalSystem::TriggerInfo& info,
                                      const Orvo::Ref<PhysicalSystem::PhysicalBody>& own) {
    PhysicalSystem::PhysicalBody* body = own.Get();
    if (!body || !info.pair.IsMember(body))
        return nullptr;
    return info.pair.GetTheOtherMember(body);
}

} // namespace

// Wheel

void Wheel::SetData(const Data& data) {
    LevelObject::SetData(data);
    // Overwrites the value from the field table, even when the settings text is empty.
    rotationSpeed = ReadRecord<SerializableData>(data.additionalInfo).rotationSpeed;
}

void Wheel::FixedUpdate() {
    Orvo::Rigidbody* body = rigidbody.Get();
    if (!body)
        return;
    // Scaling by the step length keeps the rate independent of the step: 90 degrees per second at
    // a 0.02 second step gives 1.8 degrees.
    float degrees = rotationSpeed * Orvo::Time::fixedDeltaTime();
    // The turn is multiplied on the right, so the axis is the body's own and follows any tilt the
    // wheel was placed with.
    body->MoveRotation(body->rotation() * Orvo::Quaternion::AngleAxis(degrees, Orvo::Vector3{0, 0, -1}));
}

// Fan

void Fan::SetData(const Data& data) {
    LevelObject::SetData(data);
    SerializableData record = ReadRecord<SerializableData>(data.additionalInfo);
    if (Orvo::BoxCollider* zone = activeZoneTrigger.Get()) {
        Orvo::Vector3 size = zone->size();
        zone->SetSize({size.x, record.activeZoneHeight, size.z});
        // Centring at half the height makes the zone start at the fan and reach upwards: a height
        // of 4 puts the centre at 2 and spans 0 to 4. The visual below gets the same placement so
        // that it matches the collider.
        zone->SetCenter({0.0f, record.activeZoneHeight / 2.0f, 0.0f});
        if (Orvo::Transform* visual = zoneVisual.Get()) {
            visual->SetLocalPosition({0.0f, record.activeZoneHeight / 2.0f, 0.0f});
            visual->SetLocalScale({size.x, record.activeZoneHeight, visual->localScale().z});
        }
    }
    // Set outside the collider check, so a fan without a zone collider still takes its force from
    // the settings.
    force = record.force;
}

// The flag makes repeated enabling harmless; a second subscription would list each entering body
// twice and double the push.
void Fan::OnEnable() {
    if (subscribed)
        return;
    subscribed = true;
    PhysicalSystem::TriggerStarted::Subscribe(onStarted);
    PhysicalSystem::TriggerFinished::Subscribe(onFinished);
}

void Fan::Unsubscribe() {
    if (!subscribed)
        return;
    subscribed = false;
    PhysicalSystem::TriggerStarted::Unsubscribe(onStarted);
    PhysicalSystem::TriggerFinished::Unsubscribe(onFinished);
}

// The list holds plain pointers, and after unsubscribing no finish event would remove them, so
// both steps belong together.
void Fan::FinishGame() {
    LevelObject::FinishGame();
    affectedBodies.clear();
    Unsubscribe();
}

void Fan::SetActivity(bool value) {
    LevelObject::SetActivity(value);
    if (Orvo::BoxCollider* zone = activeZoneTrigger.Get())
        zone->SetEnabled(value);
    // Off runs the switched-off step, which empties the list: only bodies entering afterwards are pushed.
    SetEnabled(value);
    if (Orvo::Renderer* indicator = indicatorMesh.Get()) {
        // An unset material leaves the indicator as it was.
        const std::shared_ptr<Orvo::Material>& m = value ? activeMaterial : deactiveMaterial;
        if (m)
            indicator->SetSharedMaterial(m);
    }
    if (particle)
        particle->sceneObject().SetActive(value);
    if (animator)
        animator->SetEnabled(value);
}

void Fan::FixedUpdate() {
    if (!isActive)
        return;
    Orvo::Vector3 position = transform().position();
    Orvo::Vector3 up = transform().up();
    // All targets get the same origin, direction and force; any weakening with distance is up to
    // the target, which is why the fan's position is passed along.
    for (IFanTarget* target : affectedBodies)
        target->AddForce(position, up, force);
}

void Fan::OnTriggerStarted(PhysicalSystem::TriggerInfo info) {
    PhysicalSystem::PhysicalBody* other = OtherOf(info, triggerBody);
    if (!other)
        return;
    if (auto* target = other->sceneObject().GetComponent<IFanTarget>())
        affectedBodies.push_back(target);
}

void Fan::OnTriggerFinished(PhysicalSystem::TriggerInfo info) {
    PhysicalSystem::PhysicalBody* other = OtherOf(info, triggerBody);
    if (!other)
        return;
    auto* target = other->sceneObject().GetComponent<IFanTarget>();
    // Takes out one entry per finish event, mirroring the one added per start event, so a target
    // listed twice stays until its second finish.
    auto it = std::find(affectedBodies.begin(), affectedBodies.end(), target);
    if (target && it != affectedBodies.end())
        affectedBodies.erase(it);
}

// Tube

void Tube::SetData(const Data& data) {
    LevelObject::SetData(data);
    location = ReadRecord<SerializableData>(data.additionalInfo).location;
    // A middle piece shows neither idle effect, since only the two ends of a tube match these
    // tests.
    if (enterIdleVfx)
        enterIdleVfx->sceneObject().SetActive(location == Location::Start);
    if (exitIdleVfx)
        exitIdleVfx->sceneObject().SetActive(location == Location::Finish);
}

void Tube::OnEnable() {
    if (subscribed)
        return;
    subscribed = true;
    PhysicalSystem::TriggerStarted::Subscribe(onStarted);
    PhysicalSystem::TriggerFinished::Subscribe(onFinished);
}

void Tube::OnSwitchedOff() {
    LevelObject::OnSwitchedOff();
    // Switching off ends the routine; a pooled tube starts it again for its next body.
    pushingRoutine.reset();
    if (!subscribed)
        return;
    subscribed = false;
    PhysicalSystem::TriggerStarted::Unsubscribe(onStarted);
    PhysicalSystem::TriggerFinished::Unsubscribe(onFinished);
}

void Tube::OnTriggerStarted(PhysicalSystem::TriggerInfo info) {
    PhysicalSystem::PhysicalBody* other = OtherOf(info, physicalBody);
    // The path check also guards the front and back calls below, which are undefined on an empty
    // vector.
    if (!other || other->IsStatic() || path.empty())
        return;
    Orvo::Vector3 position = other->transform().position();
    // Squared distances are enough to tell which end is nearer. With ends at x 0 and 10, a body at
    // 4 compares 16 with 36 and is taken in, while one at 7 compares 49 with 9 and is ignored; a
    // tie counts as the entry.
    if ((position - path.front()->position()).SqrMagnitude() >
        (position - path.back()->position()).SqrMagnitude())
        return; // taken in at the entry end only
    Orvo::Rigidbody* rigid = other->Rigidbody();
    if (rigid)
        rigid->SetVelocity(Orvo::Vector3::zero());
    // Comes after the velocity reset on purpose: tested earlier, the hero would keep its speed.
    if (other->HasTag(PhysicalSystem::Tag::Zubbo))
        return; // the hero is stopped and left to fall
    affectedBodies.push_back(
        {Orvo::Ref<PhysicalSystem::PhysicalBody>(other), Orvo::Ref<Orvo::Rigidbody>(rigid), 0});
    // One routine serves all carried bodies, so a later body joins the running one and gets its
    // first push at the next pass.
    if (!pushingRoutine)
        pushingRoutine = StartRoutine(Pushing());
    if (location == Location::Start && enterVfx && enterVfxPosition)
        Core::VfxPlayer::Play(enterVfx.Get(), enterVfxPosition->position(), Orvo::Quaternion::identity());
}

void Tube::OnTriggerFinished(PhysicalSystem::TriggerInfo info) {
    PhysicalSystem::PhysicalBody* own = physicalBody.Get();
    // OtherOf is not used here because its null would also cover a pair whose other member is
    // missing, and such a pair must still reach the check that stops the routine.
    if (!own || !info.pair.IsMember(own))
        return;
    PhysicalSystem::PhysicalBody* other = info.pair.GetTheOtherMember(own);
    if (other) {
        auto it = std::find_if(affectedBodies.begin(), affectedBodies.end(),
                               [other](const AffectedBody& r) { return r.body.Get() == other; });
        if (it != affectedBodies.end())
            affectedBodies.erase(it);
    }
    if (affectedBodies.empty() && pushingRoutine) {
        StopRoutine(*pushingRoutine);
        // The handle has to be cleared as well as stopped, because the next entering body starts a
        // routine only when none is held.
        pushingRoutine.reset();
    }
    if (location == Location::Finish && exitVfx && exitVfxPosition)
        Core::VfxPlayer::Play(exitVfx.Get(), exitVfxPosition->position(), Orvo::Quaternion::identity());
}

// Gives each carried body one push towards its current path point, or moves it on to the next
// point without a push. The point index only grows and stops at the last one, so it stays a valid
// index as long as the path is not shortened.
void Tube::PushOnce() {
    const std::int32_t last = static_cast<std::int32_t>(path.size()) - 1;
    for (AffectedBody& record : affectedBodies) {
        Orvo::Rigidbody* target = record.target.Get();
        if (!target || last < 0)
            continue;
        // Checked before the push, so the limit can be overshot once: with the defaults, a body at
        // 95 heading straight for its point goes to 108 and is then skipped until it slows. A
        // skipped body does not advance along the path either.
        if (target->velocity().Magnitude() > maxVelocity)
            continue;
        Orvo::Vector3 p = path[static_cast<size_t>(record.currentPathPoint)]->position();
        Orvo::Vector3 v = p - target->position();
        if (record.currentPathPoint < last) {
            Orvo::Vector3 s = path[static_cast<size_t>(record.currentPathPoint + 1)]->position() - p;
            float sqr = s.SqrMagnitude();
            // Projects the way to the current point onto the segment that follows it. With the
            // point at x 2, the next at 5 and the body at 1, the projection is 3 * (3 / 9) = 1, so
            // the point is still ahead. At 2.5 it is -0.5, so the point is passed. Coinciding
            // points would divide by zero; they give a zero projection and count as passed.
            Orvo::Vector3 projection = sqr < std::numeric_limits<float>::denorm_min()
                                           ? Orvo::Vector3::zero()
                                           : s * (Orvo::Vector3::Dot(v, s) / sqr);
            // Only the x component decides, as the tubes are laid out.
            if (!(projection.x > 0.0f)) {
                ++record.currentPathPoint;
                continue;
            }
        }
        // A body practically on the point has no usable direction, so it gets a zero push.
        Orvo::Vector3 direction = v.Magnitude() <= 1e-5f ? Orvo::Vector3::zero() : v.Normalized();
        // A velocity change ignores mass, so light and heavy bodies gain the same speed per pass.
        // The pass interval therefore matters too: 13 every 0.1 seconds is about 130 per second,
        // and a shorter cool-down pushes harder.
        target->AddForce(direction * acceleration, Orvo::ForceMode::VelocityChange);
    }
}

// Pushes before waiting, so the body that starts the routine is not left idle for a cool-down. The
// loop has no exit of its own and ends only from outside.
Orvo::Routine Tube::Pushing() {
    while (true) {
        PushOnce();
        co_await Orvo::AwaitSeconds{pushingCooldown};
    }
}

// Trampoline

void Trampoline::OnEnable() {
    // Only start events are needed, as a body is sprung once per contact and nothing is remembered
    // about it.
    if (subscribed)
        return;
    subscribed = true;
    PhysicalSystem::TriggerStarted::Subscribe(onStarted);
}

void Trampoline::OnSwitchedOff() {
    LevelObject::OnSwitchedOff();
    if (!subscribed)
        return;
    subscribed = false;
    PhysicalSystem::TriggerStarted::Unsubscribe(onStarted);
}

void Trampoline::OnTriggerStarted(PhysicalSystem::TriggerInfo info) {
    PhysicalSystem::PhysicalBody* other = OtherOf(info, triggerBody);
    if (!other)
        return;
    auto* target = other->sceneObject().GetComponent<ITrampolineTarget>();
    if (!target)
        return;
    target->Spring(transform().up(), additionalForce);
    if (animator)
        animator->SetTrigger(Activate);
    // With no sounds authored there is no index to pick, so the bounce stays silent.
    if (!useSounds.empty()) {
        int pick = Orvo::Random::Range(0, static_cast<int>(useSounds.size()));
        Core::AudioManager::Instance()->PlaySound(useSounds[static_cast<size_t>(pick)], 1.0f, 0.0f, false,
                                                  false);
    }
}

void Wheel::RegisterFields(Orvo::TypeRegistry& registry) {
    registry.Register<Wheel>("Wheel").Inherit<LevelObject>().ORVO_FIELD(Wheel, rotationSpeed);
}

void Fan::RegisterFields(Orvo::TypeRegistry& registry) {
    // The builder is kept in a variable because MaterialField takes it by non-const reference,
    // which a temporary cannot bind to.
    auto fan = registry.Register<Fan>("Fan").Inherit<LevelObject>();
    fan.ORVO_FIELD(Fan, triggerBody)
        .ORVO_FIELD(Fan, activeZoneTrigger)
        .ORVO_FIELD(Fan, indicatorMesh)
        .ORVO_FIELD(Fan, particle)
        .ORVO_FIELD(Fan, animator)
        .ORVO_FIELD(Fan, zoneVisual)
        .ORVO_FIELD(Fan, force);
    MaterialField(fan, "activeMaterial", &Fan::activeMaterial);
    MaterialField(fan, "deactiveMaterial", &Fan::deactiveMaterial);
}

void Tube::RegisterFields(Orvo::TypeRegistry& registry) {
    // The location is not in this table; it comes from the level settings through SetData.
    registry.Register<Tube>("Tube")
        .Inherit<LevelObject>()
        .ORVO_FIELD(Tube, maxVelocity)
        .ORVO_FIELD(Tube, acceleration)
        .ORVO_FIELD(Tube, pushingCooldown)
        .ORVO_FIELD(Tube, path)
        .ORVO_FIELD(Tube, enterIdleVfx)
        .ORVO_FIELD(Tube, exitIdleVfx)
        .ORVO_FIELD(Tube, enterVfxPosition)
        .ORVO_FIELD(Tube, enterVfx)
        .ORVO_FIELD(Tube, exitVfxPosition)
        .ORVO_FIELD(Tube, exitVfx);
}

void Trampoline::RegisterFields(Orvo::TypeRegistry& registry) {
    auto trampoline = registry.Register<Trampoline>("Trampoline").Inherit<LevelObject>();
    trampoline.ORVO_FIELD(Trampoline, additionalForce)
        .ORVO_FIELD(Trampoline, triggerBody)
        .ORVO_FIELD(Trampoline, animator);
    Core::ClipsField(trampoline, "useSounds", &Trampoline::useSounds);
}

} // namespace Tumblix::Level::Objects
