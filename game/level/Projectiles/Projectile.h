#pragma once

#include "engine/physics/Collider.h"
#include "game/level/PhysicalSystem/CollisionNotifier.h"
#include "game/level/Projectiles/ProjectileBase.h"

namespace Orvo {
class TypeRegistry;
} // namespace Orvo

namespace Tumblix::Level {

// The hero of the gravity modes: leaves the cannon as one posed body playing a flight animation, goes limp
// at its first touch of anything but its cannon, tumbles, and reports itself at rest once it has stopped.
//
// While posed it flies on `mainBody`, whose solid colliders sit under the trigger object beside the flight
// trigger: they keep a fast figure from passing through thin planks before it goes limp, and are switched
// on only once the figure is out of every cannon (it is born inside one).
class Projectile : public ProjectileBase {
public:
    // Its field table entry; the layer's registration calls it.
    static void RegisterFields(Orvo::TypeRegistry& registry);

    static constexpr const char* FlightAnimationIndex = "FlightAnimationIndex";
    static constexpr const char* PoseIndex = "PoseIndex";
    static constexpr float MinVelocityMagnitudeSqr = 0.01f;
    static constexpr float TimeToStop = 0.2f;

    static inline int lastFlightAnimationIndex = -1;
    static inline int lastPoseIndex = -1;

    int animationsCount = 2;
    int posesCount = 2;
    Orvo::Ref<PhysicalSystem::CollisionNotifier> triggerNotitfier;
    Orvo::Ref<Orvo::SceneObject> trigger;

    bool HasStoppedCollidingWithCannon() const { return hasStoppedCollidingWithCannon; }
    float StopTimer() const { return stopTimer; }
    // Limp: the jointed limbs are on.
    bool IsLimp() const;

    Orvo::Vector2 FlyingDirection() const override;
    void FlyFromCannon(Orvo::Vector3 direction, float startingSpeed) override;
    void FinishGame() override;
    void CollisionReaction(const PhysicalSystem::CollisionStartInfo& info) override;
    std::unique_ptr<LiveTrails> CreateTrails(SkinConfig* skin) override;
    // Makes the figure limp.
    void SetPhysicBody();

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void FixedUpdate() override;
    void Update() override;

private:
    void OnTriggerStart(PhysicalSystem::CollisionNotifier& notifier, PhysicalSystem::PhysicalBody& body);
    void OnTriggerFinish(PhysicalSystem::CollisionNotifier& notifier, PhysicalSystem::PhysicalBody& body);
    void SetShellEnabled(bool value);
    bool TouchesCannon() const;

    bool hasStoppedCollidingWithCannon = false;
    float stopTimer = 0.0f;
    // The solid colliders of the posed body, and the physics steps since the launch while they are off.
    std::vector<Orvo::Ref<Orvo::Collider>> shell;
    int stepsInCannon = -1;
};

} // namespace Tumblix::Level
