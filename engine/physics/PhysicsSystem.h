#pragma once

#include "engine/physics/PhysicsSettings.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/scene/FrameSystem.h"
#include "engine/scene/Ref.h"

#include <cstdint>
#include <vector>

namespace Orvo {

class Collider;
class Engine;
class Joint;
class Object;
class Rigidbody;

// The scene's physics: owns the PhysicsWorld, keeps Rigidbody and Collider components and their transforms in
// step with it, and delivers its reports to behaviours. Construct one beside the Engine; it registers as the
// Engine's physics stepper and as its `physics()`, which the physics components reach through their object's
// engine (and `Physics` through the current engine) while it lives.
//
// Inside each physics step the Engine runs FixedUpdate, then StepWorld (transforms that were moved are
// written into the world, one world step, poses written back to transforms), ReportTriggers, ReportContacts,
// then the routines waiting for the end of the step. Main thread only.
class PhysicsSystem final : public IPhysicsStepper {
public:
    explicit PhysicsSystem(Engine& engine);
    ~PhysicsSystem() override;
    PhysicsSystem(const PhysicsSystem&) = delete;
    PhysicsSystem& operator=(const PhysicsSystem&) = delete;

    PhysicsWorld& world() { return physicsWorld; }
    // Substeps and solver passes of every step from now on (values below 1 read as 1).
    void ApplySettings(const PhysicsSettings& settings);
    PhysicsSettings settings() const;

    void StepWorld(float dt) override;
    void ReportTriggers() override;
    void ReportContacts() override;

    // The opaque owner ids the world carries for components.
    static std::uint64_t OwnerId(const Object& object);
    static Collider* ColliderFromOwner(std::uint64_t owner);
    static Rigidbody* RigidbodyFromOwner(std::uint64_t owner);

    // For the physics components.
    void Add(Rigidbody& body);
    void Add(Collider& collider);
    void RequestJoint(Joint& joint);
    // Moves on whenever a Rigidbody comes or goes, so colliders know when to look for their body again.
    std::uint64_t bodyLayoutEpoch() const { return bodyEpoch; }
    void BodyLayoutChanged() { ++bodyEpoch; }

private:
    void SyncToWorld();
    void SyncFromWorld();
    void BuildPendingJoints();

    PhysicsSystem* previous = nullptr;
    Engine& engine;
    std::uint64_t bodyEpoch = 0;
    PhysicsWorld physicsWorld;
    std::vector<Ref<Rigidbody>> rigidbodies;
    std::vector<Ref<Collider>> colliders;
    std::vector<Ref<Joint>> pendingJoints;
    std::vector<std::pair<int, Rigidbody*>> writeOrder;
    // Set after a write-back when the next SyncToWorld would find nothing to do as long as no transform is
    // written (TransformWrites), no Rigidbody comes or goes and nothing joins the lists.
    bool quiet = false;
    std::uint64_t quietWrites = 0;
    std::uint64_t quietEpoch = 0;
};

} // namespace Orvo
