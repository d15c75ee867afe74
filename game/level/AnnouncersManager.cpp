/*
 * Decides when the level's call-outs appear and keeps conflicting ones apart. OnEnable subscribes
 * to collision, shot, target and cannon animation events. Their handlers either call Play directly
 * or start a routine that waits first, and Play makes the final decision before showing a player
 * and sounding a random clip. The greeting and aiming loops run until their handles are forgotten,
 * while collision and flight call-outs are rationed by a timed cooldown and a shot counter.
 * OnDisable must undo the subscriptions and reset the collision state.
 */
#include "game/level/AnnouncersManager.h"

#include "engine/base/Random.h"
#include "engine/scene/TypeRegistry.h"
#include "game/level/Dev/TumblixDevContent.h"
#include "game/level/Levels/LevelEvents.h"
#include "game/level/PhysicalSystem/PhysicalBodyPart.h"
#include "game/level/Projectiles/AnimatorZubboInCannon.h"
#include "game/runtime/Audio/ClipField.h"

#include <limits>
#include <stdexcept>

// The manager's players: [{"type": <AnnouncerType>, "player": {"ref": ...}}, ...].
template <>
struct Orvo::FieldCodec<std::vector<Tumblix::Level::AnnouncersManager::PlayerInfo>> {
    using Info = Tumblix::Level::AnnouncersManager::PlayerInfo;
    // The type is stored as its number, so the enum values are part of the saved data.
    static Json Write(const std::vector<Info>& value, FieldContext& context) {
        Json list = Json::array();
        for (const Info& info : value)
            list.push_back({{"type", static_cast<int>(info.type)},
                            {"player", FieldCodec<Ref<Core::AnnouncerPlayer>>::Write(info.player, context)}});
        return list;
    }
    // A missing type reads as 0, which is None, and a missing player leaves the reference empty;
    // GetPlayer and IsShowing skip such entries. The number isn't checked against the enum.
    static void Read(std::vector<Info>& value, const Json& json, FieldContext& context) {
        if (!json.is_array())
            throw JsonError("the announcer players must be an array");
        // Read into a separate vector, so an exception halfway leaves the old value untouched.
        std::vector<Info> result(json.size());
        for (size_t i = 0; i < json.size(); ++i) {
            result[i].type = static_cast<Tumblix::Level::AnnouncerType>(json[i].value("type", 0));
            if (json[i].contains("player"))
                FieldCodec<Ref<Core::AnnouncerPlayer>>::Read(result[i].player, json[i]["player"], context);
        }
        value = std::move(result);
    }
};

namespace Tumblix::Level {

using PhysicalSystem::Tag;

std::string ToString(AnnouncerType type) {
    switch (type) {
    case AnnouncerType::None:
        return "None";
    case AnnouncerType::Hello:
        return "Hello";
    case AnnouncerType::Aiming:
        return "Aiming";
    case AnnouncerType::Fly:
        return "Fly";
    case AnnouncerType::Collision:
        return "Collision";
    case AnnouncerType::Target:
        return "Target";
    }
    // Reached for numbers outside the enum, which the field reader can let in: 9 becomes "9",
    // which then shows up in GetPlayer's error text.
    return std::to_string(static_cast<int>(type));
}

// The first entry with a matching type and a live player wins; an entry with an empty reference
// doesn't hide a later one of the same type.
Core::AnnouncerPlayer& AnnouncersManager::GetPlayer(AnnouncerType type) const {
    for (const PlayerInfo& info : announcerPlayers)
        if (info.type == type && info.player)
            return *info.player.Get();
    throw std::runtime_error("AnnouncerPlayer: " + ToString(type) + " not found");
}

// Unlike GetPlayer, a missing player simply counts as not showing. Play can therefore test a rival
// type that the scene doesn't provide.
bool AnnouncersManager::IsShowing(AnnouncerType type) const {
    for (const PlayerInfo& info : announcerPlayers)
        if (info.type == type)
            if (const Core::AnnouncerPlayer* player = info.player.Get())
                return player->IsShowing;
    return false;
}

// Shows the call-out unless announcers are off, its own player is still busy or a conflicting type
// is showing. A refused call is dropped, not queued. A type without a player throws, but only
// while canShow is set.
void AnnouncersManager::Play(AnnouncerType type, float delay, Orvo::Vector2 position) {
    if (!canShow)
        return;
    Core::AnnouncerPlayer& player = GetPlayer(type);
    if (player.IsShowing)
        return;
    bool correct = false;
    switch (type) {
    // Hello and Aiming exclude each other, as do Fly and Collision. Collision also gives way to
    // Target, while Target checks no other type and so may appear over any of them.
    case AnnouncerType::Hello:
        if (IsShowing(AnnouncerType::Aiming))
            return;
        break;
    case AnnouncerType::Aiming:
        if (IsShowing(AnnouncerType::Hello))
            return;
        break;
    case AnnouncerType::Fly:
        if (IsShowing(AnnouncerType::Collision))
            return;
        break;
    case AnnouncerType::Collision:
        if (IsShowing(AnnouncerType::Fly) || IsShowing(AnnouncerType::Target))
            return;
        break;
    case AnnouncerType::Target:
        // Lifts the text off the destroyed target: with the default offset, a target at (10, 3) is
        // announced at (10, 5).
        position = position + collisionWithTargetAnnouncerOffset;
        correct = true;
        break;
    case AnnouncerType::None:
        break;
    }
    player.Play(delay, position, correct);
    // Reached only when the call-out was really shown, so a refused one stays silent. The delay
    // goes to the player alone; the clip is requested at once.
    if (!sounds.empty())
        if (Core::AudioManager* audio = Core::AudioManager::Instance())
            audio->PlaySound(sounds[Orvo::Random::Range(0, static_cast<int>(sounds.size()))], volumeSound);
}

// Stops the routine if there is one and clears the handle, so calling it on an empty handle does
// nothing.
void AnnouncersManager::Forget(Orvo::RoutineHandle& handle) {
    if (handle)
        StopRoutine(handle);
    handle = {};
}

void AnnouncersManager::Animator_OnIdle(Orvo::Ref<Orvo::Transform> zubboInCannon) {
    // The greeting loop never ends by itself. Overwriting the handle without stopping the old
    // routine would leave two loops running, one of them out of reach.
    Forget(helloAnnouncerRoutine);
    helloAnnouncerRoutine = StartRoutine(ShowHelloAnnouncer(zubboInCannon));
    Forget(aimingAnnouncerRoutine);
}

void AnnouncersManager::Animator_OnAiming(Orvo::Ref<Orvo::Transform> zubboInCannon) {
    Forget(helloAnnouncerRoutine);
    Forget(aimingAnnouncerRoutine);
    aimingAnnouncerRoutine = StartRoutine(ShowAimingAnnouncer(zubboInCannon));
}

void AnnouncersManager::Animator_OnHide() {
    Forget(helloAnnouncerRoutine);
    Forget(aimingAnnouncerRoutine);
}

namespace {

// Drops z, since call-outs are placed in the plane. An empty reference gives the origin.
Orvo::Vector2 Flat(const Orvo::Ref<Orvo::Transform>& t) {
    const Orvo::Transform* at = t.Get();
    const Orvo::Vector3 p = at ? at->position() : Orvo::Vector3::zero();
    return {p.x, p.y};
}

} // namespace

// With the default timings it tries at 1.3 seconds, then every 3 seconds. The position is read
// anew each time, so the text follows a moving cannon.
Orvo::Routine AnnouncersManager::ShowHelloAnnouncer(Orvo::Ref<Orvo::Transform> zubboInCannon) {
    co_await Orvo::AwaitSeconds(helloAnnouncerDelay);
    for (;;) {
        Play(AnnouncerType::Hello, 0.0f, Flat(zubboInCannon) + announcersOffset);
        co_await Orvo::AwaitSeconds(helloAnnouncerReshowDelay);
    }
}

Orvo::Routine AnnouncersManager::ShowAimingAnnouncer(Orvo::Ref<Orvo::Transform> zubboInCannon) {
    co_await Orvo::AwaitSeconds(aimingAnnouncerDelay);
    for (;;) {
        Play(AnnouncerType::Aiming, 0.0f, Flat(zubboInCannon) + announcersOffset);
        co_await Orvo::AwaitSeconds(aimingAnnouncerReshowDelay);
    }
}

// The reference is tested after the wait because the projectile may be destroyed meanwhile, and
// Flat would then place the text near the origin.
Orvo::Routine AnnouncersManager::ShowFlightAnnouncer(Orvo::Ref<Orvo::Transform> projectile) {
    co_await Orvo::AwaitSeconds(flightAnnouncerDelay);
    // A long free flight earns its call-out where the figure is by then.
    if (projectile)
        Play(AnnouncerType::Fly, 0.0f, Flat(projectile) + announcersOffset);
}

Orvo::Routine AnnouncersManager::CollisionAnnouncerCooldown() {
    co_await Orvo::AwaitSeconds(collisionAnnouncerCooldown);
    canShowCollisionAnnouncer = true;
    // Clears its own handle, so OnDisable doesn't try to stop a routine that has already finished.
    cooldownRoutine = {};
}

void AnnouncersManager::OnCollisionStarted(PhysicalSystem::CollisionStartInfo info) {
    PhysicalSystem::PhysicalBody* zubbo = info.pair.GetBodyWithTag(Tag::Zubbo);
    if (!zubbo)
        return;
    const PhysicalSystem::PhysicalBody* other = info.pair.GetTheOtherMember(zubbo);
    // Hits between two Zubbo bodies don't count, and target hits are left out here.
    if (!other || other->HasTag(Tag::Zubbo) || other->HasTag(Tag::Target))
        return;
    // Weak hits return before the cooldown starts: at the default threshold 5.9 is ignored and
    // uses nothing up, while 6.0 passes.
    if (!canShowCollisionAnnouncer || info.velocityMagnitude < minVelocityForCollisionAnnouncer)
        return;
    // The cooldown begins before Play is asked, so it runs even when Play refuses because Fly or
    // Target is showing.
    canShowCollisionAnnouncer = false;
    cooldownRoutine = StartRoutine(CollisionAnnouncerCooldown());
    Play(AnnouncerType::Collision, 0.0f, {info.contactPosition.x, info.contactPosition.y});
}

void AnnouncersManager::OnLastTargetDestruction(Orvo::Vector3 position) {
    Play(AnnouncerType::Target, 0.0f, {position.x, position.y});
}

void AnnouncersManager::OnCannonShot(Objects::ICannonProjectile* projectile,
                                     Objects::CannonBase::Trajectory trajectory) {
    // Counts shots down and allows a flight call-out at zero or below. With the default of 3, an
    // announced shot is followed by two that return here (2, then 1), and the third may qualify
    // again.
    currentFlightAnnouncerAttemptsCooldown -= 1;
    if (currentFlightAnnouncerAttemptsCooldown > 0)
        return;
    // The projectile interface is cast across to Component to reach its transform; a null
    // projectile or one of another kind ends here.
    auto* figure = dynamic_cast<Orvo::Component*>(projectile);
    if (!figure)
        return;
    const Orvo::Vector3 from = figure->transform().position();
    // Stays infinite when there is no trajectory or no first hit, so an unobstructed shot always
    // passes the distance test.
    float distance = std::numeric_limits<float>::infinity();
    if (trajectory)
        if (const PhysicalSystem::PhysicalBodyPart* hit = trajectory->firstHitObject.Get()) {
            const Orvo::Vector3 to = hit->transform().position();
            distance = Orvo::Vector2::Distance({from.x, from.y}, {to.x, to.y});
        }
    // Only a qualifying shot resets the counter. After a short one it stays at or below zero, so
    // the very next shot is tried again.
    if (distance > minDistanceToFirstObstacleForFlightAnnouncer) {
        StartRoutine(ShowFlightAnnouncer(Orvo::Ref<Orvo::Transform>(&figure->transform())));
        currentFlightAnnouncerAttemptsCooldown = flightAnnouncerAttemptsCooldown;
    }
}

void AnnouncersManager::OnEnable() {
    PhysicalSystem::CollisionStarted::Subscribe({this, &AnnouncersManager::OnCollisionStarted});
    LevelEvents::EventLastTargetDestruction::Subscribe({this, &AnnouncersManager::OnLastTargetDestruction});
    Objects::CannonBase::EventShotEnd::Subscribe({this, &AnnouncersManager::OnCannonShot});
    AnimatorZubboInCannon::EventIdle::Subscribe({this, &AnnouncersManager::Animator_OnIdle});
    AnimatorZubboInCannon::EventAiming::Subscribe({this, &AnnouncersManager::Animator_OnAiming});
    AnimatorZubboInCannon::EventHide::Subscribe({this, &AnnouncersManager::Animator_OnHide});
    TumblixDevContent::EventAnnoncers::Subscribe({this, &AnnouncersManager::OnAnnouncersSwitched});
}

// Each pair must match its counterpart in OnEnable; a handler added there needs its removal here.
void AnnouncersManager::OnDisable() {
    PhysicalSystem::CollisionStarted::Unsubscribe({this, &AnnouncersManager::OnCollisionStarted});
    LevelEvents::EventLastTargetDestruction::Unsubscribe({this, &AnnouncersManager::OnLastTargetDestruction});
    Objects::CannonBase::EventShotEnd::Unsubscribe({this, &AnnouncersManager::OnCannonShot});
    AnimatorZubboInCannon::EventIdle::Unsubscribe({this, &AnnouncersManager::Animator_OnIdle});
    AnimatorZubboInCannon::EventAiming::Unsubscribe({this, &AnnouncersManager::Animator_OnAiming});
    AnimatorZubboInCannon::EventHide::Unsubscribe({this, &AnnouncersManager::Animator_OnHide});
    TumblixDevContent::EventAnnoncers::Unsubscribe({this, &AnnouncersManager::OnAnnouncersSwitched});
    Forget(helloAnnouncerRoutine);
    Forget(aimingAnnouncerRoutine);
    Forget(cooldownRoutine);
    // Stopping the cooldown also stops the only code that would set this flag again, so without
    // this line collision call-outs would stay off after re-enabling.
    canShowCollisionAnnouncer = true;
}

// Only tunable fields are registered; the counters, flags and routine handles that change during
// play are not. The players list goes through the FieldCodec specialisation above.
void AnnouncersManager::RegisterFields(Orvo::TypeRegistry& registry) {
    auto manager = registry.Register<AnnouncersManager>("AnnouncersManager");
    manager.ORVO_FIELD(AnnouncersManager, announcerPlayers)
        .ORVO_FIELD(AnnouncersManager, volumeSound)
        .ORVO_FIELD(AnnouncersManager, collisionAnnouncerCooldown)
        .ORVO_FIELD(AnnouncersManager, minVelocityForCollisionAnnouncer)
        .ORVO_FIELD(AnnouncersManager, flightAnnouncerAttemptsCooldown)
        .ORVO_FIELD(AnnouncersManager, flightAnnouncerDelay)
        .ORVO_FIELD(AnnouncersManager, minDistanceToFirstObstacleForFlightAnnouncer)
        .ORVO_FIELD(AnnouncersManager, collisionWithTargetAnnouncerOffset)
        .ORVO_FIELD(AnnouncersManager, announcersOffset)
        .ORVO_FIELD(AnnouncersManager, helloAnnouncerDelay)
        .ORVO_FIELD(AnnouncersManager, helloAnnouncerReshowDelay)
        .ORVO_FIELD(AnnouncersManager, aimingAnnouncerDelay)
        .ORVO_FIELD(AnnouncersManager, aimingAnnouncerReshowDelay)
        .ORVO_FIELD(AnnouncersManager, canShow);
    Core::ClipsField(manager, "sounds", &AnnouncersManager::sounds);
}

} // namespace Tumblix::Level
