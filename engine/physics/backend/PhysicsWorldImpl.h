#pragma once

// The inside of PhysicsWorld, shared by its source files (bodies, colliders, joints, queries, contacts and
// the world's stepping). Bullet types live here and in those files only.

#include "engine/math/Maths.h"
#include "engine/physics/ContactTracker.h"
#include "engine/physics/HandlePool.h"
#include "engine/physics/PhysicsWorld.h"

#include <LinearMath/btTransformUtil.h>
#include <btBulletCollisionCommon.h>
#include <btBulletDynamicsCommon.h>

#include <algorithm>
#include <cmath>
#include <stdexcept>

namespace Orvo {

// Conversions and constants of the world's files.
namespace PhysicsInternal {

inline constexpr std::uint32_t None = 0xFFFFFFFFu;
// Bullet's default 0.04 rounds box corners visibly at plank sizes.
inline constexpr float ShapeMargin = 0.01f;
// Measured with an 11-limb figure fired at 30 m/s into a wall: at 4 substeps, 20 passes keep its joints
// within 5 cm at impact where 10 let them open to 9 cm.
inline constexpr int DefaultSolverIterations = 20;
// How much of a joint's positional error is corrected per substep. Bullet's 0.2 lets a fast figure's
// joints open visibly; 0.8 pulls them together within a few substeps without jitter.
inline constexpr float JointErrorCorrection = 0.8f;

enum class ObjectKind : int { Body = 1, Static = 2, Trigger = 3 };

inline btVector3 ToBt(Vector3 v) {
    return {v.x, v.y, v.z};
}
inline btQuaternion ToBt(Quaternion q) {
    return {q.x, q.y, q.z, q.w};
}
inline Vector3 FromBt(const btVector3& v) {
    return {v.x(), v.y(), v.z()};
}
inline Quaternion FromBt(const btQuaternion& q) {
    return {q.x(), q.y(), q.z(), q.w()};
}
inline btTransform ToBt(const Pose& p) {
    return btTransform(ToBt(p.rotation), ToBt(p.position));
}
inline Pose FromBt(const btTransform& t) {
    return {FromBt(t.getOrigin()), FromBt(t.getRotation())};
}

inline bool IsIdentity(const Pose& p) {
    return p.position.x == 0 && p.position.y == 0 && p.position.z == 0 && p.rotation.x == 0 &&
           p.rotation.y == 0 && p.rotation.z == 0 && p.rotation.w == 1;
}

// Friction and bounce of two touching materials: the average of the two.
inline btScalar CombineAverageFriction(const btCollisionObject* a, const btCollisionObject* b) {
    return (a->getFriction() + b->getFriction()) * 0.5f;
}
inline btScalar CombineAverageRestitution(const btCollisionObject* a, const btCollisionObject* b) {
    return (a->getRestitution() + b->getRestitution()) * 0.5f;
}

inline std::uint64_t PairKey(std::uint32_t a, std::uint32_t b) {
    return ContactTracker::Key(a, b);
}

inline void CheckLayer(int layer) {
    if (layer < 0 || layer >= PhysicsLayers::Count)
        throw std::out_of_range("physics layer out of range");
}

inline int ChildIndex(const btCollisionWorld::LocalShapeInfo* info) {
    return info ? info->m_triangleIndex : -1;
}

} // namespace PhysicsInternal
using namespace PhysicsInternal;

struct ColliderRec {
    std::uint32_t generation = 1;
    bool alive = false;
    ColliderDesc desc;
    bool enabled = true;
    std::uint32_t body = None;
    Pose pose;
    std::unique_ptr<btCollisionShape> shape;
    std::unique_ptr<btCollisionObject> object; // static or trigger colliders only
    bool inWorld = false;
};

struct BodyRec {
    std::uint32_t generation = 1;
    bool alive = false;
    BodyDesc desc;
    bool enabled = true;
    bool inWorld = false;
    std::unique_ptr<btRigidBody> rb;
    std::unique_ptr<btCompoundShape> compound;
    std::unique_ptr<btEmptyShape> empty;
    std::vector<std::uint32_t> colliders;      // every attached collider, attach order
    std::vector<std::uint32_t> childColliders; // compound child index -> collider
    std::uint32_t directCollider = None;       // the one solid collider used as the body's shape
    int solidCount = 0;
    btVector3 localCom{0, 0, 0}; // centre of mass in the body's frame; Bullet's body frame sits there
    std::vector<std::uint32_t> joints;

    Vector3 pendingForce, pendingTorque, pendingDv, pendingDw;
    std::vector<std::pair<btVector3, btVector3>> pendingPointImpulses; // impulse, world point
    bool moveToPosition = false, moveToRotation = false;
    Vector3 movePosition;
    Quaternion moveRotation;
    Vector3 preStepVelocity;

    // This step's: forces re-applied in every substep, a kinematic move spread over the substeps, the
    // velocity that drives a moved dynamic body, and the pose the step started from (for sweeps).
    btVector3 stepForce{0, 0, 0}, stepTorque{0, 0, 0};
    bool kinematicMove = false, driven = false;
    btTransform moveFrom, moveTo;
    btVector3 driveV{0, 0, 0}, driveW{0, 0, 0}, keptV{0, 0, 0}, keptW{0, 0, 0};
    btTransform stepStart;
    float sweepDistance = 0; // moving farther than this in one step sweeps the body against triggers

    bool HasPending() const {
        return moveToPosition || moveToRotation || pendingForce != Vector3::zero() ||
               pendingTorque != Vector3::zero() || pendingDv != Vector3::zero() ||
               pendingDw != Vector3::zero() || !pendingPointImpulses.empty();
    }
};

struct JointRec {
    std::uint32_t generation = 1;
    bool alive = false;
    JointDesc desc;
    std::uint32_t bodyA = None, bodyB = None;
    std::unique_ptr<btTypedConstraint> constraint;
    bool inWorld = false;
    Pose connectedFrame;
};

using LivePair = ContactTracker::Pair;

struct PhysicsWorld::Impl {
    class Filter : public btOverlapFilterCallback {
    public:
        explicit Filter(Impl& impl) : impl(impl) {}
        bool needBroadphaseCollision(btBroadphaseProxy* p0, btBroadphaseProxy* p1) const override {
            return impl.ShouldPair(static_cast<const btCollisionObject*>(p0->m_clientObject),
                                   static_cast<const btCollisionObject*>(p1->m_clientObject));
        }
        Impl& impl;
    };

    struct ObjectInfo {
        ObjectKind kind;
        std::uint32_t slot;
        std::uint32_t body; // owning body slot or None
        int layer;
        bool trigger;
        bool dynamic;
    };

    btDefaultCollisionConfiguration configuration;
    btCollisionDispatcher dispatcher{&configuration};
    btDbvtBroadphase broadphase;
    btSequentialImpulseConstraintSolver solver;
    btDiscreteDynamicsWorld world{&dispatcher, &broadphase, &solver, &configuration};
    Filter filter{*this};

    HandlePool<BodyRec> bodies;
    HandlePool<ColliderRec> colliders;
    HandlePool<JointRec> joints;

    std::array<std::uint32_t, PhysicsLayers::Count> matrix{};
    bool queriesHitTriggers = true;
    Vector3 gravity{0, -9.81f, 0};
    std::vector<std::uint64_t> movedOwners; // the last step's, see MovedBodyOwners
    int substeps = 4;
    std::uint32_t lastRig = 0;
    int triggerObjects = 0; // triggers in the world: no sweeps without any

    ContactTracker tracker;
    std::vector<TriggerReport> triggerReports, pendingTriggerEnds;
    std::vector<ContactReport> contactReports, pendingContactEnds;
    using Seen = ContactTracker::Observation;
    std::vector<const btPersistentManifold*> observed; // an observation's tag names its manifold here
    // Normal impulse of the substeps before the last, for pairs not live yet (their begin reports it).
    std::vector<std::pair<std::uint64_t, float>> earlyImpulses;
    std::vector<std::uint32_t> stepBodies;   // bodies awake at the start of this step
    std::vector<std::uint32_t> dampedJoints; // joints with damping, by slot

    Impl();
    ~Impl();

    // ---- lookup ----

    BodyRec& Body(BodyId id) {
        if (!bodies.IsValid(id))
            throw std::invalid_argument("invalid physics body");
        return bodies[id.index];
    }
    const BodyRec& Body(BodyId id) const { return const_cast<Impl*>(this)->Body(id); }
    ColliderRec& Collider(ColliderId id) {
        if (!colliders.IsValid(id))
            throw std::invalid_argument("invalid physics collider");
        return colliders[id.index];
    }
    BodyId BodyHandle(std::uint32_t slot) const {
        return slot == None ? BodyId{} : bodies.Handle<BodyId>(slot);
    }
    ColliderId ColliderHandle(std::uint32_t slot) const { return colliders.Handle<ColliderId>(slot); }

    ObjectInfo Info(const btCollisionObject* o) const;

    bool ShouldPair(const btCollisionObject* o0, const btCollisionObject* o1) const;

    bool LayersCollide(int a, int b) const { return (matrix[a] >> b) & 1u; }

    // The collider that a manifold point's child index names on one object.
    std::uint32_t ColliderOf(const btCollisionObject* o, int childIndex) const;

    // ---- shapes ----

    std::unique_ptr<btCollisionShape> MakeShape(const ColliderDesc& d);

    // The shape's own transform: the pose and the centre offset together.
    btTransform LocalTransform(const ColliderRec& c) const {
        btTransform t = ToBt(c.pose);
        return t * btTransform(btQuaternion::getIdentity(), ToBt(c.desc.center));
    }

    bool IsSolidChild(const ColliderRec& c) const { return c.enabled && !c.desc.isTrigger; }

    // Bullet moves a body by its centre of mass; our poses are the body's own frame.
    static btTransform ComTransform(const BodyRec& b, const btTransform& bodyPose) {
        return bodyPose * btTransform(btQuaternion::getIdentity(), b.localCom);
    }
    static btTransform BodyTransform(const BodyRec& b) {
        return b.rb->getWorldTransform() * btTransform(btQuaternion::getIdentity(), -b.localCom);
    }

    static float Volume(const ColliderDesc& d);

    void AddBodyToWorld(BodyRec& b) {
        if (b.inWorld || !b.enabled)
            return;
        world.addRigidBody(b.rb.get(), 1, -1);
        b.inWorld = true;
    }
    void RemoveBodyFromWorld(BodyRec& b) {
        if (!b.inWorld)
            return;
        world.removeRigidBody(b.rb.get());
        b.inWorld = false;
    }

    void ApplyMassProps(BodyRec& b);

    void ApplyFlags(BodyRec& b);

    void ApplyContinuous(BodyRec& b);

    void ApplyMaterial(BodyRec& b);

    // Puts the body's solid colliders into its shape: one collider at the body origin is the shape itself,
    // anything else a compound. The body leaves and re-enters the world so pairs are rebuilt for the shape.
    void RebuildBody(std::uint32_t slot);

    // ---- static and trigger objects ----

    btTransform ColliderWorldTransform(const ColliderRec& c) const {
        if (c.body == None)
            return LocalTransform(c);
        return BodyTransform(bodies[c.body]) * LocalTransform(c);
    }

    bool ColliderActive(const ColliderRec& c) const {
        return c.alive && c.enabled && (c.body == None || bodies[c.body].enabled);
    }

    void RemoveColliderObject(ColliderRec& c);

    // Static colliders and triggers are objects of their own; solid colliders of a body live in its shape.
    void RefreshColliderObject(std::uint32_t slot);

    void SyncTriggerObject(ColliderRec& c);

    void SyncBodyTriggers(BodyRec& b) {
        for (std::uint32_t s : b.colliders)
            if (colliders[s].object)
                SyncTriggerObject(colliders[s]);
    }

    // ---- contact bookkeeping ----

    void FillSides(std::array<ColliderId, 2>& ids, std::array<BodyId, 2>& bodyIds,
                   std::array<std::uint64_t, 2>& cOwner, std::array<std::uint64_t, 2>& bOwner,
                   std::uint32_t a, std::uint32_t b) const;

    void MakeEnd(const LivePair& p, std::vector<TriggerReport>& triggers,
                 std::vector<ContactReport>& contacts);

    // Ends every live pair of the given colliders, with end reports delivered with the next step's.
    void EndPairsOf(const std::vector<std::uint32_t>& slots) {
        tracker.EndPairsOf(slots,
                           [&](const LivePair& p) { MakeEnd(p, pendingTriggerEnds, pendingContactEnds); });
    }

    Vector3 PreStepVelocity(std::uint32_t colliderSlot) const {
        std::uint32_t b = colliders[colliderSlot].body;
        return b == None ? Vector3() : bodies[b].preStepVelocity;
    }

    // The world object a collider lives in: its body's for a solid child, else its own.
    const btCollisionObject* ObjectOf(std::uint32_t slot) const {
        const ColliderRec& c = colliders[slot];
        return c.body != None && !c.desc.isTrigger ? bodies[c.body].rb.get() : c.object.get();
    }
    // Whether the object behind a collider is simulated this step (not asleep, not static).
    bool SlotAwake(std::uint32_t slot) const {
        const btCollisionObject* o = ObjectOf(slot);
        return o && o->isActive();
    }

    float EarlyImpulse(std::uint64_t key) const;

    ContactReport MakeBegin(const Seen* first, const Seen* last, std::uint32_t a, std::uint32_t b) const;

    static bool IsTriggerObject(const btCollisionObject* o) {
        return o->getUserIndex() == static_cast<int>(ObjectKind::Trigger);
    }

    // Feeds the tracker the collider pairs of every manifold that was simulated this step. Manifolds between
    // two objects at rest are not looked at: their pairs carry on as they were.
    void ObserveManifolds();

    void CollectReports();

    // Between substeps: the normal impulses of pairs that are not live yet, so that a begin reports what
    // the whole step did.
    void KeepEarlyImpulses();

    // ---- stepping ----

    void ClampAngular(BodyRec& b);

    void ApplyPending(BodyRec& b, float dt);

    // Before substep `i` of `n`: forces act again (the world clears them after each substep) and a kinematic
    // move advances by its share.
    void BeforeSubstep(BodyRec& b, int i, int n);

    // Joint damping: the two bodies' relative turning decays at the joint's rate, by equal and opposite
    // angular impulses (momentum is kept).
    void DampJoints(float h);

    void AfterStep(BodyRec& b);

    void Step(float dt);

    // ---- swept triggers ----

    std::vector<std::pair<std::uint32_t, std::uint32_t>> sweptTriggers; // (collider, trigger) met on the way

    void SweepFastBodies();

    // ---- filtering without re-insertion ----

    void WakeObject(const btCollisionObject* o);

    // Wakes the bodies on the other side of a collider's live pairs.
    void WakePartners(std::uint32_t slot);

    // After a filter change (layer matrix, a layer, a rig): drops the broadphase pairs the filter now
    // refuses and adds those it now accepts. Every other pair keeps its manifold, so sleeping bodies keep
    // their contacts; only bodies of a new pair wake, to look at it.
    void Refilter();

    // ---- joints ----

    bool JointCanBeInWorld(const JointRec& j) const {
        auto ready = [&](std::uint32_t s) { return s == None || bodies[s].inWorld; };
        return j.alive && ready(j.bodyA) && ready(j.bodyB);
    }

    void RefreshJoint(JointRec& j);

    void RefreshJointsOf(BodyRec& b) {
        for (std::uint32_t s : b.joints)
            RefreshJoint(joints[s]);
    }

    btTransform JointFrame(const JointDesc& d) const;

    static btVector3 btPlaneSpace1Vector(const btVector3& n) {
        btVector3 p, q;
        btPlaneSpace1(n, p, q);
        return p;
    }

    // ---- queries ----

    bool HitsTriggers(QueryTriggers t) const {
        return t == QueryTriggers::Collide || (t == QueryTriggers::UseGlobal && queriesHitTriggers);
    }

    bool QueryAccepts(std::uint32_t colliderSlot, std::uint32_t mask, bool triggers) const;

    PhysicsHit MakeHit(std::uint32_t slot, Vector3 point, Vector3 normal, float distance) const;

    std::vector<std::uint32_t> Overlaps(Vector3 center, float radius, std::uint32_t mask,
                                        bool triggers) const;
};

} // namespace Orvo
