#pragma once

#include "engine/physics/Collider.h"
#include "engine/scene/Routine.h"
#include "game/level/Levels/LevelEvents.h"
#include "game/level/Objects/CannonSeams.h"
#include "game/level/Projectiles/ProjectileBase.h"
#include "game/level/Projectiles/RicochetCollider.h"
#include "game/level/Trajectory/TrajectoryCalculator.h"
#include "game/runtime/Effects/Vfx.h"

#include <optional>
#include <vector>

namespace Orvo {
class TypeRegistry;
} // namespace Orvo

namespace Tumblix::Level {

// The figure of the ricochet mode: curls into a ball and flies straight without gravity, moved each physics
// step by a sweep of its sphere. All contacts of a frame make one bounce at the end of it: the planned one
// the player saw while the obstacle has not moved, else one off the contact normals. Fast enough it breaks
// through destructible objects; it slows down after a while and finally goes limp.
class RicochetProjectile : public ProjectileBase, public Objects::IRicochetPlanFollower {
public:
    // Its field table entry; the layer's registration calls it.
    static void RegisterFields(Orvo::TypeRegistry& registry);

    enum class State : std::int32_t { None = 0, TurningIntoSphere = 1, Sphere = 2, Tumblix = 3 };

    static constexpr float TimeToTurnIntoSphere = 0.15f;
    static constexpr float AdditionalDistanceForMovement = 0.01f;
    static constexpr float MaxDistanceFromExpectedPositionToRicochet = 0.001f;
    static constexpr float MinValueToClip = 0.01f;

    Orvo::Ref<Orvo::SphereCollider> mainCollider;
    Orvo::Ref<Orvo::SphereCollider> trigger;
    Orvo::Ref<PhysicalSystem::PhysicalBody> triggerBody;
    float rotationSpeed = 720.0f;
    float maxDestructionImpulse = 20.0f;
    float collisionSpeedMultiplier = 0.8f;
    float minSpeedToActivateTumblix = 4.0f;
    int ricochetsCountToStartSlowingDown = 3;
    float secondsToStartSlowingDown = 3.0f;
    float secondsWithoutRicochetToActivateTumblix = 4.0f;
    Orvo::Ref<Core::Vfx> ricochet;
    Core::AudioManager::Clip flyingSound;
    std::vector<Core::AudioManager::Clip> collisionSound;

    bool IsActive() const override { return isActive; }
    void SetTrajectory(const RicochetTrajectoryInfo& trajectoryInfo) override { trajectory = trajectoryInfo; }

    State CurrentState() const { return currentState; }
    void SetCurrentState(State value);
    float ColliderRadius() const;
    float TriggerRadius() const;
    float Speed() const { return speed; }
    float StartingSpeed() const { return startingSpeed; }
    int RicochetsCount() const { return ricochetsCount; }
    bool ShouldSlowDown() const { return shouldSlowDown; }
    bool CanProcessCollisions() const { return canProcessCollisions; }
    bool HasTrajectory() const { return trajectory.has_value(); }
    RicochetCollider* MainRicochetCollider() const { return mainRicochetCollider.Get(); }

    Orvo::Vector2 FlyingDirection() const override;
    void FlyFromCannon(Orvo::Vector3 direction, float startingSpeed) override;
    void Teleport(Orvo::Vector3 newPosition, Orvo::Vector3 exitDirection, float angle,
                  bool needRotateteUpAxis) override;
    void ChangeDirection(Orvo::Vector3 newDirection) override;
    void AddForce(Orvo::Vector3 force, Orvo::ForceMode forceMode, bool addToAllParts) override;
    void FinishGame() override;
    void CollisionReaction(const PhysicalSystem::CollisionStartInfo& info) override;
    std::unique_ptr<LiveTrails> CreateTrails(SkinConfig* skin) override;
    static Orvo::Vector3 ClipDirection(Orvo::Vector3 direction);

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void FixedUpdate() override;

private:
    void OnTriggerStarted(PhysicalSystem::TriggerInfo info);
    void OnLevelFinish(LevelEvents::FinishType type);
    Orvo::Routine TurnIntoSphere();
    Orvo::Routine StartSlowingDownLater();
    Orvo::Routine Ricochet();
    void StopRoutineIfRunning(Orvo::RoutineHandle& handle);

    float startingSpeed = 0.0f;
    float speed = 0.0f;
    Orvo::Vector2 flyingDirection;
    std::vector<PhysicalSystem::CollisionPair::BodyInfo> contactsToHandle;
    Orvo::RoutineHandle ricochetRoutine;
    Orvo::RoutineHandle turningRoutine;
    Orvo::RoutineHandle slowDownRoutine;
    std::optional<RicochetTrajectoryInfo> trajectory;
    Orvo::Ref<RicochetCollider> mainRicochetCollider;
    int ricochetsCount = 0;
    bool shouldSlowDown = false;
    float secondsFromLastRicochet = 0.0f;
    bool canProcessCollisions = true;
    State currentState = State::None;
};

} // namespace Tumblix::Level
