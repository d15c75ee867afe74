/*
 * Declares the call-out types and the behaviour that schedules them. Public fields hold the
 * scene's tuning and its players, and private members hold the running state. Events reach the
 * private handlers, which go through Play directly or by way of a routine, so Play is the common
 * gate for all call-outs.
 */
#pragma once

#include "engine/math/Vector2.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/Ref.h"
#include "engine/scene/Routine.h"
#include "engine/scene/Transform.h"
#include "game/level/Objects/CannonBase.h"
#include "game/level/PhysicalSystem/InteractionEvents.h"
#include "game/runtime/Announcers/AnnouncerPlayer.h"
#include "game/runtime/Audio/AudioManager.h"

#include <cstdint>
#include <string>
#include <vector>

namespace Orvo {
class TypeRegistry;
} // namespace Orvo

namespace Tumblix::Level {

// The numbers are written to and read from the players' field data, so existing values must not be
// renumbered.
enum class AnnouncerType : std::int32_t {
    None = 0,
    Hello = 1,
    Aiming = 2,
    Fly = 3,
    Collision = 4,
    Target = 5
};

std::string ToString(AnnouncerType type);

// The level scene's call-outs: a greeting while the hero waits in the cannon, an encouragement while the
// player aims, an exclamation at a hard hit, a celebration where the last target went. Keeps them from
// overlapping and plays a voice with each.
class AnnouncersManager : public Orvo::Behaviour {
public:
    // Its field table entry; the layer's registration calls it.
    static void RegisterFields(Orvo::TypeRegistry& registry);

    // Ties a type to the player that shows it; the reference may be empty.
    struct PlayerInfo {
        AnnouncerType type = AnnouncerType::None;
        Orvo::Ref<Core::AnnouncerPlayer> player;
    };

    // Order matters if a type occurs twice: the first entry with a live player is used.
    std::vector<PlayerInfo> announcerPlayers;
    // One is picked at random per shown call-out, whatever its type; an empty list means no sound.
    std::vector<Core::AudioManager::Clip> sounds;
    float volumeSound = 1.0f;
    // Seconds before another hard hit may be announced.
    float collisionAnnouncerCooldown = 4.0f;
    float minVelocityForCollisionAnnouncer = 6.0f;
    // Counted in shots, not seconds.
    int flightAnnouncerAttemptsCooldown = 3;
    float flightAnnouncerDelay = 0.5f;
    // The distance to the first obstacle must exceed this, so exactly 15 is not enough.
    float minDistanceToFirstObstacleForFlightAnnouncer = 15.0f;
    Orvo::Vector2 collisionWithTargetAnnouncerOffset{0.0f, 2.0f};
    // Added to the cannon or projectile position for Hello, Aiming and Fly. Collision uses the
    // bare contact point.
    Orvo::Vector2 announcersOffset{2.0f, 4.0f};
    float helloAnnouncerDelay = 1.3f;
    float helloAnnouncerReshowDelay = 3.0f;
    float aimingAnnouncerDelay = 0.5f;
    float aimingAnnouncerReshowDelay = 3.0f;
    // Master switch, also changed at run time by OnAnnouncersSwitched. Turning it off blocks new
    // call-outs but doesn't hide one already showing.
    bool canShow = true;

    void Play(AnnouncerType type, float delay, Orvo::Vector2 position);
    // Throws std::runtime_error "AnnouncerPlayer: <type> not found".
    Core::AnnouncerPlayer& GetPlayer(AnnouncerType type) const;

    bool CanShowCollisionAnnouncer() const { return canShowCollisionAnnouncer; }
    int CurrentFlightAnnouncerAttemptsCooldown() const { return currentFlightAnnouncerAttemptsCooldown; }

    void OnEnable() override;
    void OnDisable() override;

private:
    void OnCollisionStarted(PhysicalSystem::CollisionStartInfo info);
    void OnLastTargetDestruction(Orvo::Vector3 position);
    void OnCannonShot(Objects::ICannonProjectile* projectile, Objects::CannonBase::Trajectory trajectory);
    void Animator_OnIdle(Orvo::Ref<Orvo::Transform> zubboInCannon);
    void Animator_OnAiming(Orvo::Ref<Orvo::Transform> zubboInCannon);
    void Animator_OnHide();
    void OnAnnouncersSwitched(bool value) { canShow = value; }
    bool IsShowing(AnnouncerType type) const;
    void Forget(Orvo::RoutineHandle& handle);

    Orvo::Routine ShowHelloAnnouncer(Orvo::Ref<Orvo::Transform> zubboInCannon);
    Orvo::Routine ShowAimingAnnouncer(Orvo::Ref<Orvo::Transform> zubboInCannon);
    Orvo::Routine ShowFlightAnnouncer(Orvo::Ref<Orvo::Transform> projectile);
    Orvo::Routine CollisionAnnouncerCooldown();

    bool canShowCollisionAnnouncer = true;
    // Starts at zero, so the first shot of a level can already qualify.
    int currentFlightAnnouncerAttemptsCooldown = 0;
    // Kept so that a change of cannon animation or OnDisable can stop the endless loops.
    Orvo::RoutineHandle helloAnnouncerRoutine;
    Orvo::RoutineHandle aimingAnnouncerRoutine;
    Orvo::RoutineHandle cooldownRoutine;
};

} // namespace Tumblix::Level
