#pragma once

#include "engine/physics/PhysicsTypes.h"
#include "engine/scene/Behaviour.h"

#include <cstdint>

namespace Orvo {

class PhysicsWorld;
class TypeRegistry;

// A rigid body on its scene object. The colliders on this object and on its descendants (down to the next
// object with its own Rigidbody) make its shape. While enabled in an active object it is in the world;
// switched off it leaves (its contacts end), switched on it comes back at its transform's pose, at rest.
// Its transform follows the body after every physics step; moving the transform teleports the body.
class Rigidbody final : public Behaviour {
public:
    // Its field table entry; the module's registration calls it.
    static void RegisterFields(TypeRegistry& registry);

    float mass() const { return desc.mass; }
    void SetMass(float value);
    float drag() const { return desc.drag; }
    void SetDrag(float value);
    float angularDrag() const { return desc.angularDrag; }
    void SetAngularDrag(float value);
    bool useGravity() const { return desc.useGravity; }
    void SetUseGravity(bool value);
    bool isKinematic() const { return desc.isKinematic; }
    void SetIsKinematic(bool value);
    std::uint32_t constraints() const { return desc.constraints; }
    void SetConstraints(std::uint32_t value);
    float maxAngularVelocity() const { return desc.maxAngularVelocity; }
    void SetMaxAngularVelocity(float value);
    // Swept collision, for fast bodies such as the fired figure.
    bool continuousCollision() const { return desc.continuous; }
    void SetContinuousCollision(bool value);
    // Bodies sharing a non-zero rig (the limbs of one figure) never touch each other; take a fresh one from
    // PhysicsWorld::NewRig.
    std::uint32_t rig() const { return desc.rig; }
    void SetRig(std::uint32_t value);
    // Speeds (m/s, rad/s) under which the body may fall asleep.
    float sleepThreshold() const { return desc.sleepLinearThreshold; }
    float angularSleepThreshold() const { return desc.sleepAngularThreshold; }
    void SetSleepThresholds(float linear, float angular);

    Vector3 velocity() const;
    void SetVelocity(Vector3 value);
    Vector3 angularVelocity() const; // rad/s
    void SetAngularVelocity(Vector3 value);
    // The body's pose in the world (the transform's, between steps).
    Vector3 position() const;
    Quaternion rotation() const;

    void MovePosition(Vector3 position);
    void MoveRotation(Quaternion rotation);
    void AddForce(Vector3 force, ForceMode mode = ForceMode::Force);
    void AddTorque(Vector3 torque, ForceMode mode = ForceMode::Force);
    void AddForceAtPosition(Vector3 force, Vector3 position, ForceMode mode = ForceMode::Force);
    // The fall-off law is PhysicsWorld::AddExplosionForce's (docs/physics.md).
    void AddExplosionForce(float power, Vector3 center, float radius, float upwardsModifier = 0.0f,
                           ForceMode mode = ForceMode::Force);
    bool IsSleeping() const;
    void Sleep();
    void WakeUp();

    // The world's body while this is in a live PhysicsSystem, else invalid.
    BodyId bodyId() const;

    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    friend class PhysicsSystem;
    friend class Collider;
    friend class Joint;
    PhysicsWorld* World() const; // null without a live system or body
    void EnsureBody();
    void AdoptColliders();
    // Teleports the body to its transform when game code moved the transform since the last sync.
    void PullTransform();

    BodyDesc desc;
    BodyId body;
    std::uint64_t syncedVersion = 0;
};

} // namespace Orvo
