#pragma once

#include "engine/physics/PhysicsTypes.h"

#include <memory>
#include <optional>
#include <vector>

namespace Orvo {

// The rigid-body world, independent of scene objects. Bodies carry colliders; a collider without a body is
// static. Several solid colliders of one body form a compound whose children keep their own ids. Triggers
// never push; they report overlaps.
//
// Contacts are read from the solver's manifolds after each step and compared with the previous step:
// a collider pair that starts touching gives a begin, one that stops gives an end. Switching a collider or
// body off (or destroying it) ends its contacts with end reports, delivered with the next step's reports;
// switching on starts them fresh. Contacts need a dynamic body on one side; trigger overlaps need a body
// (dynamic or kinematic, awake or asleep) on one side.
//
// Main thread only.
class PhysicsWorld {
public:
    PhysicsWorld();
    ~PhysicsWorld();
    PhysicsWorld(const PhysicsWorld&) = delete;
    PhysicsWorld& operator=(const PhysicsWorld&) = delete;

    // World settings
    void SetGravity(Vector3 gravity);
    Vector3 Gravity() const;
    void SetQueriesHitTriggers(bool hit);
    bool QueriesHitTriggers() const;
    // The collision matrix: all layer pairs collide at first.
    void SetLayerCollision(int layerA, int layerB, bool collide);
    bool LayersCollide(int layerA, int layerB) const;
    // Solver passes per substep (default 10).
    void SetSolverIterations(int iterations);
    int SolverIterations() const;
    // Each Step is cut into this many equal substeps (default 4): joints of a fast figure and tall piles
    // hold far better with shorter substeps than with more solver passes.
    void SetSubsteps(int substeps);
    int Substeps() const;
    // A rig id no body of this world uses yet.
    std::uint32_t NewRig();

    // One world step of `dt` seconds: pending forces, velocity changes and moves are applied, the world is
    // stepped in `Substeps()` equal parts, then trigger and contact reports are rebuilt. A trigger that a
    // fast body's path crossed during the step reports a begin even when the body is past it at the end.
    void Step(float dt);
    const std::vector<TriggerReport>& TriggerReports() const;
    // The owners of the bodies the last Step moved: those awake at its end and those it stepped (one that
    // fell asleep in it included), in body order. Sleeping bodies the step left alone are not here.
    const std::vector<std::uint64_t>& MovedBodyOwners() const;
    const std::vector<ContactReport>& ContactReports() const;
    // Rebuilds the reports from the current manifolds (Step does it); exposed so a benchmark can time it.
    void CollectReports();
    std::size_t LiveContactCount() const;
    std::size_t LiveTriggerCount() const;

    // Bodies
    BodyId CreateBody(const BodyDesc& desc);
    // Joints on the body go; its colliders stay as static colliders where they are.
    void DestroyBody(BodyId body);
    bool IsValid(BodyId body) const;
    // Off: the body, its colliders and its joints leave the world (contacts end); on: they come back.
    void SetBodyEnabled(BodyId body, bool enabled);
    bool IsBodyEnabled(BodyId body) const;
    std::uint64_t BodyOwner(BodyId body) const;

    // Poses are the body's own frame (its centre of mass may sit elsewhere); velocities are the centre of
    // mass's.
    Pose GetPose(BodyId body) const;
    // Teleports: no velocity is derived.
    void SetPose(BodyId body, const Pose& pose);
    // Applied during the next step: the body gets the velocity that carries it there over the step, so what
    // rides on it or is jointed to it is carried along. A dynamic body can be blocked on the way and keeps
    // afterwards only the velocity it had before the move (plus what the step did to it).
    void MovePosition(BodyId body, Vector3 position);
    void MoveRotation(BodyId body, Quaternion rotation);

    Vector3 GetVelocity(BodyId body) const;
    void SetVelocity(BodyId body, Vector3 velocity);
    Vector3 GetAngularVelocity(BodyId body) const; // rad/s
    void SetAngularVelocity(BodyId body, Vector3 velocity);

    bool IsKinematic(BodyId body) const;
    void SetKinematic(BodyId body, bool kinematic);
    float GetMass(BodyId body) const;
    void SetMass(BodyId body, float mass);
    bool GetUseGravity(BodyId body) const;
    void SetUseGravity(BodyId body, bool use);
    float GetDrag(BodyId body) const;
    void SetDrag(BodyId body, float drag);
    float GetAngularDrag(BodyId body) const;
    void SetAngularDrag(BodyId body, float drag);
    // Speeds (m/s, rad/s) under which the body may fall asleep.
    void SetSleepThresholds(BodyId body, float linear, float angular);
    float GetMaxAngularVelocity(BodyId body) const;
    void SetMaxAngularVelocity(BodyId body, float radiansPerSecond);
    std::uint32_t GetConstraints(BodyId body) const;
    void SetConstraints(BodyId body, std::uint32_t constraints);
    void SetContinuous(BodyId body, bool continuous);
    int GetBodyLayer(BodyId body) const;
    void SetBodyLayer(BodyId body, int layer);
    // Bodies of one non-zero rig never touch each other (0: no rig).
    std::uint32_t GetBodyRig(BodyId body) const;
    void SetBodyRig(BodyId body, std::uint32_t rig);

    void AddForce(BodyId body, Vector3 force, ForceMode mode = ForceMode::Force);
    void AddTorque(BodyId body, Vector3 torque, ForceMode mode = ForceMode::Force);
    void AddForceAtPosition(BodyId body, Vector3 force, Vector3 worldPoint,
                            ForceMode mode = ForceMode::Force);
    // Pushes the body away from `center`. With d the distance from `center` to the body's centre of mass:
    // nothing when radius > 0 and d > radius; else the magnitude is power * (1 - d / radius) (power alone
    // when radius is 0), along the direction from (center - up * upwardsModifier) to the centre of mass,
    // applied there in `mode`.
    void AddExplosionForce(BodyId body, float power, Vector3 center, float radius,
                           float upwardsModifier = 0.0f, ForceMode mode = ForceMode::Force);

    bool IsSleeping(BodyId body) const;
    void Sleep(BodyId body);
    void WakeUp(BodyId body);

    // Colliders. With a body, `pose` is relative to the body; without, it is the collider's world pose.
    ColliderId CreateCollider(const ColliderDesc& desc, BodyId body = {}, const Pose& pose = {});
    void DestroyCollider(ColliderId collider);
    bool IsValid(ColliderId collider) const;
    // Changes shape, size, centre, trigger flag, layer or materials.
    void UpdateCollider(ColliderId collider, const ColliderDesc& desc);
    const ColliderDesc& GetColliderDesc(ColliderId collider) const;
    void SetColliderPose(ColliderId collider, const Pose& pose);
    // Moves a collider onto a body (pose relative to it) or off every body (world pose).
    void AttachCollider(ColliderId collider, BodyId body, const Pose& pose);
    BodyId ColliderBody(ColliderId collider) const;
    void SetColliderEnabled(ColliderId collider, bool enabled);
    bool IsColliderEnabled(ColliderId collider) const;
    std::uint64_t ColliderOwner(ColliderId collider) const;

    // Joints
    JointId CreateJoint(const JointDesc& desc);
    void DestroyJoint(JointId joint);
    bool IsValid(JointId joint) const;
    // Where the joint's frame sits on the connected body (in its frame; the world's without one).
    Pose GetJointConnectedFrame(JointId joint) const;

    // Queries. `direction` need not be unit length; a zero direction or distance finds nothing.
    // A ray starting inside a collider does not hit that collider.
    std::optional<PhysicsHit> Raycast(Vector3 origin, Vector3 direction, float maxDistance,
                                      std::uint32_t layerMask = PhysicsLayers::DefaultQueryMask,
                                      QueryTriggers triggers = QueryTriggers::UseGlobal) const;
    // Nearest hit of a swept sphere; colliders it overlaps at the start are ignored.
    std::optional<PhysicsHit> SphereCast(Vector3 origin, float radius, Vector3 direction, float maxDistance,
                                         std::uint32_t layerMask = PhysicsLayers::DefaultQueryMask,
                                         QueryTriggers triggers = QueryTriggers::UseGlobal) const;
    // Every collider the sweep meets, nearest first; those overlapping at the start come first at distance
    // 0, point at `origin`, normal against `direction`.
    std::vector<PhysicsHit> SphereCastAll(Vector3 origin, float radius, Vector3 direction, float maxDistance,
                                          std::uint32_t layerMask = PhysicsLayers::DefaultQueryMask,
                                          QueryTriggers triggers = QueryTriggers::UseGlobal) const;
    // Colliders touching the sphere, ordered by id.
    std::vector<ColliderId> OverlapSphere(Vector3 center, float radius,
                                          std::uint32_t layerMask = PhysicsLayers::DefaultQueryMask,
                                          QueryTriggers triggers = QueryTriggers::UseGlobal) const;

    struct Impl;

private:
    std::unique_ptr<Impl> impl;
};

} // namespace Orvo
