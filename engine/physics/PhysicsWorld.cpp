/*
 * Runs a rigid-body simulation on Bullet behind handles and turns Bullet's contact manifolds into
 * begin and end reports. Bodies, colliders and joints are records in slot pools of one Impl; a
 * Bullet object in the world carries its kind and slot in its user indices, so filters, manifolds
 * and query callbacks can find the record again. RebuildBody folds a body's solid colliders into
 * one shape, while static colliders and triggers are world objects of their own. Step applies
 * queued forces and moves, runs the substeps, sweeps fast bodies against triggers and collects the
 * reports, which stay readable until the next collection. Destroying, disabling or re-attaching
 * between steps queues end reports for that collection.
 */
#include "engine/physics/PhysicsWorld.h"

#include "engine/math/Mathf.h"
#include "engine/physics/ContactTracker.h"
#include "engine/physics/HandlePool.h"

#include <LinearMath/btTransformUtil.h>
#include <btBulletCollisionCommon.h>
#include <btBulletDynamicsCommon.h>

#include <algorithm>
#include <cmath>
#include <stdexcept>

namespace Orvo {

namespace {

// Marks an absent slot: a collider without a body, a joint tied to the world, or a shape child
// that could not be resolved. It must be tested before a slot is used as a pool index.
constexpr std::uint32_t None = 0xFFFFFFFFu;
// Bullet's default 0.04 rounds box corners visibly at plank sizes.
constexpr float ShapeMargin = 0.01f;
// Measured with an 11-limb figure fired at 30 m/s into a wall: at 4 substeps, 20 passes keep its joints
// within 5 cm at impact where 10 let them open to 9 cm.
constexpr int DefaultSolverIterations = 20;
// How much of a joint's positional error is corrected per substep. Bullet's 0.2 lets a fast figure's
// joints open visibly; 0.8 pulls them together within a few substeps without jitter.
constexpr float JointErrorCorrection = 0.8f;

// Stored in a Bullet object's first user index, with the slot in the second. The kind decides
// which pool the slot belongs to: Body means `bodies`, Static and Trigger mean `colliders`.
enum class ObjectKind : int { Body = 1, Static = 2, Trigger = 3 };

btVector3 ToBt(Vector3 v) {
    return {v.x, v.y, v.z};
}
btQuaternion ToBt(Quaternion q) {
    return {q.x, q.y, q.z, q.w};
}
Vector3 FromBt(const btVector3& v) {
    return {v.x(), v.y(), v.z()};
}
Quaternion FromBt(const btQuaternion& q) {
    return {q.x(), q.y(), q.z(), q.w()};
}
btTransform ToBt(const Pose& p) {
    return btTransform(ToBt(p.rotation), ToBt(p.position));
}
Pose FromBt(const btTransform& t) {
    return {FromBt(t.getOrigin()), FromBt(t.getRotation())};
}

// Compares exactly, with no tolerance. A rotation of (0, 0, 0, -1) turns nothing either but fails
// the test; RebuildBody then merely wraps the collider in a compound, which gives the same
// geometry.
bool IsIdentity(const Pose& p) {
    return p.position.x == 0 && p.position.y == 0 && p.position.z == 0 && p.rotation.x == 0 &&
           p.rotation.y == 0 && p.rotation.z == 0 && p.rotation.w == 1;
}

// Friction and bounce of two touching materials: the average of the two.
btScalar CombineAverageFriction(const btCollisionObject* a, const btCollisionObject* b) {
    // Friction 0.6 against 0.2 gives 0.4, where Bullet's own product rule would give 0.12.
    return (a->getFriction() + b->getFriction()) * 0.5f;
}
btScalar CombineAverageRestitution(const btCollisionObject* a, const btCollisionObject* b) {
    return (a->getRestitution() + b->getRestitution()) * 0.5f;
}

// Has to be the tracker's own key: MakeBegin compares it with an observation's key, and
// KeepEarlyImpulses asks the tracker with it whether a pair is live.
std::uint64_t PairKey(std::uint32_t a, std::uint32_t b) {
    return ContactTracker::Key(a, b);
}

// Layers index the 32-entry matrix and serve as shift counts, and the code that uses them so does
// not check again. Setters therefore call this before they store or acquire anything, so a throw
// leaves the world as it was.
void CheckLayer(int layer) {
    if (layer < 0 || layer >= PhysicsLayers::Count)
        throw std::out_of_range("physics layer out of range");
}

} // namespace

// One collider. A solid collider on a body has a shape but no Bullet object, because the body's
// shape refers to it; a static collider or a trigger also gets `object`.
struct ColliderRec {
    std::uint32_t generation = 1;
    bool alive = false;
    ColliderDesc desc;
    bool enabled = true;
    std::uint32_t body = None;
    // In the frame of `body` while attached, in world space while `body` is None. DestroyBody
    // converts from the first to the second. The shape's own centre offset comes on top, see
    // LocalTransform.
    Pose pose;
    // The body's shape, or its compound, holds a raw pointer to this, so it may be freed only
    // after the body has been rebuilt without it.
    std::unique_ptr<btCollisionShape> shape;
    std::unique_ptr<btCollisionObject> object; // static or trigger colliders only
    bool inWorld = false;
};

// One body with everything queued for its next step. Bullet holds raw pointers to `rb` and to its
// current shape, so the record must leave the world before these are reset.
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

    // Sums of what was asked for since the last step, in world axes. ApplyPending uses them up and
    // clears them, also for a kinematic body, which ignores them.
    Vector3 pendingForce, pendingTorque, pendingDv, pendingDw;
    std::vector<std::pair<btVector3, btVector3>> pendingPointImpulses; // impulse, world point
    bool moveToPosition = false, moveToRotation = false;
    Vector3 movePosition;
    Quaternion moveRotation;
    // Velocity at the start of the step, after queued impulses and moves were applied but before
    // the solver changed it. Contact begins compute their relative velocity from it.
    Vector3 preStepVelocity;

    // This step's: forces re-applied in every substep, a kinematic move spread over the substeps, the
    // velocity that drives a moved dynamic body, and the pose the step started from (for sweeps).
    btVector3 stepForce{0, 0, 0}, stepTorque{0, 0, 0};
    // A move request sets one of these for the length of a step: kinematicMove for a kinematic
    // body, whose pose is interpolated, and driven for a dynamic one, which is pushed by velocity.
    bool kinematicMove = false, driven = false;
    btTransform moveFrom, moveTo;
    btVector3 driveV{0, 0, 0}, driveW{0, 0, 0}, keptV{0, 0, 0}, keptW{0, 0, 0};
    btTransform stepStart;
    float sweepDistance = 0; // moving farther than this in one step sweeps the body against triggers

    // Lets Step handle a body that is asleep but has work queued, for example after AddForce
    // followed by Sleep. Without this test the queue would wait until something else woke the
    // body.
    bool HasPending() const {
        return moveToPosition || moveToRotation || pendingForce != Vector3::zero() ||
               pendingTorque != Vector3::zero() || pendingDv != Vector3::zero() ||
               pendingDw != Vector3::zero() || !pendingPointImpulses.empty();
    }
};

// One joint. bodyA is the body the joint belongs to and bodyB the connected one, None for the
// world; Bullet gets them in the opposite order, see CreateJoint.
struct JointRec {
    std::uint32_t generation = 1;
    bool alive = false;
    JointDesc desc;
    std::uint32_t bodyA = None, bodyB = None;
    std::unique_ptr<btTypedConstraint> constraint;
    bool inWorld = false;
    // The joint frame in the connected body's own frame, or in world space without one. It is
    // handed out so that a joint can be rebuilt with the same rest pose.
    Pose connectedFrame;
};

using LivePair = ContactTracker::Pair;

// All state of the world. The public methods resolve handles and check arguments, then work on
// these records directly.
struct PhysicsWorld::Impl {
    class Filter : public btOverlapFilterCallback {
    public:
        explicit Filter(Impl& impl) : impl(impl) {}
        // With this callback set, Bullet asks it instead of comparing collision groups and masks,
        // so the group and mask values given when objects are added have no say in which pairs
        // form.
        bool needBroadphaseCollision(btBroadphaseProxy* p0, btBroadphaseProxy* p1) const override {
            return impl.ShouldPair(static_cast<const btCollisionObject*>(p0->m_clientObject),
                                   static_cast<const btCollisionObject*>(p1->m_clientObject));
        }
        Impl& impl;
    };

    // What the filter needs to know about one world object, gathered from its record.
    struct ObjectInfo {
        ObjectKind kind;
        std::uint32_t slot;
        std::uint32_t body; // owning body slot or None
        int layer;
        bool trigger;
        bool dynamic;
    };

    // The order of these members matters: each Bullet part is built from the ones above it and
    // destroyed before them. The pools come after the world, so their objects are freed while it
    // still exists; the destructor takes them out of it first.
    btDefaultCollisionConfiguration configuration;
    btCollisionDispatcher dispatcher{&configuration};
    btDbvtBroadphase broadphase;
    btSequentialImpulseConstraintSolver solver;
    btDiscreteDynamicsWorld world{&dispatcher, &broadphase, &solver, &configuration};
    Filter filter{*this};

    HandlePool<BodyRec> bodies;
    HandlePool<ColliderRec> colliders;
    HandlePool<JointRec> joints;

    // Bit b of row a says whether layers a and b collide. SetLayerCollision writes both halves, so
    // the table stays symmetric and the filter can look a pair up in either order.
    std::array<std::uint32_t, PhysicsLayers::Count> matrix{};
    bool queriesHitTriggers = true;
    Vector3 gravity{0, -9.81f, 0};
    int substeps = 4;
    // The highest rig number handed out or seen on a body. Zero is kept for bodies without a rig.
    std::uint32_t lastRig = 0;
    int triggerObjects = 0; // triggers in the world: no sweeps without any

    ContactTracker tracker;
    // The pending lists hold ends caused between steps, by a destroy or a disable for instance.
    // CollectReports moves them to the front of the next reports.
    std::vector<TriggerReport> triggerReports, pendingTriggerEnds;
    std::vector<ContactReport> contactReports, pendingContactEnds;
    using Seen = ContactTracker::Observation;
    std::vector<const btPersistentManifold*> observed; // an observation's tag names its manifold here
    // Normal impulse of the substeps before the last, for pairs not live yet (their begin reports it).
    std::vector<std::pair<std::uint64_t, float>> earlyImpulses;
    std::vector<std::uint32_t> stepBodies;   // bodies awake at the start of this step
    std::vector<std::uint32_t> dampedJoints; // joints with damping, by slot

    Impl() {
        matrix.fill(PhysicsLayers::All);
        world.setGravity(ToBt(gravity));
        // Bullet then refreshes the bounding boxes of active objects only. A sleeping static
        // object that is moved needs its own updateSingleAabb, or the broadphase keeps it at its
        // old place.
        world.setForceUpdateAllAabbs(false);
        world.getSolverInfo().m_numIterations = DefaultSolverIterations;
        // Penetration deeper than 1 cm is pushed out without adding velocity. Bullet's 4 cm leaves the
        // correction of a landing box to velocity, and at short substeps that makes it hop off the floor
        // and touch down again; below 1 cm the velocity correction keeps tall piles from creeping.
        world.getSolverInfo().m_splitImpulsePenetrationThreshold = -0.01f;
        broadphase.getOverlappingPairCache()->setOverlapFilterCallback(&filter);
        // These two hooks are global to the process, not to this world: any other Bullet world in
        // the program combines materials the same way.
        gCalculateCombinedFrictionCallback = &CombineAverageFriction;
        gCalculateCombinedRestitutionCallback = &CombineAverageRestitution;
    }

    ~Impl() {
        // Joints go first because they refer to bodies. The world keeps raw pointers, so
        // everything must be out of it before the pools free the Bullet objects.
        for (auto& j : joints)
            if (j.inWorld)
                world.removeConstraint(j.constraint.get());
        for (auto& b : bodies)
            if (b.inWorld)
                world.removeRigidBody(b.rb.get());
        for (auto& c : colliders)
            if (c.inWorld)
                world.removeCollisionObject(c.object.get());
        // The filter is declared after the broadphase and so is destroyed before it. Clearing the
        // pointer keeps the cache from calling a filter that is gone.
        broadphase.getOverlappingPairCache()->setOverlapFilterCallback(nullptr);
    }

    // ---- lookup ----

    BodyRec& Body(BodyId id) {
        // Stops a stale handle here with an exception instead of letting it reach whatever now
        // occupies its slot. The public body methods all resolve their handle through this.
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
    // Builds a handle from the slot's current generation, so it is right only while the record is
    // still in use. None becomes the invalid handle that reports and hits show for a static
    // collider.
    BodyId BodyHandle(std::uint32_t slot) const {
        return slot == None ? BodyId{} : BodyId{slot, bodies[slot].generation};
    }
    ColliderId ColliderHandle(std::uint32_t slot) const { return {slot, colliders[slot].generation}; }

    ObjectInfo Info(const btCollisionObject* o) const {
        auto kind = static_cast<ObjectKind>(o->getUserIndex());
        auto slot = static_cast<std::uint32_t>(o->getUserIndex2());
        if (kind == ObjectKind::Body) {
            const BodyRec& b = bodies[slot];
            // A body is filtered by its own layer, not by those of its solid colliders. A
            // kinematic body counts as not dynamic, which is what keeps it from pairing with
            // static objects.
            return {kind, slot, slot, b.desc.layer, false, !b.desc.isKinematic};
        }
        const ColliderRec& c = colliders[slot];
        return {kind, slot, c.body, c.desc.layer, kind == ObjectKind::Trigger, false};
    }

    // Decides whether two world objects may touch at all, for the broadphase, Refilter and the
    // trigger sweep alike. It reads the body's rig, solidCount and kinematic state, so a change to
    // any of these needs the pairs rebuilt, either by re-entering the world or by Refilter.
    bool ShouldPair(const btCollisionObject* o0, const btCollisionObject* o1) const {
        ObjectInfo a = Info(o0), b = Info(o1);
        // A body must not touch its own triggers, which sit inside or around it.
        if (a.body != None && a.body == b.body)
            return false;
        if (a.body != None && b.body != None && bodies[a.body].desc.rig != 0 &&
            bodies[a.body].desc.rig == bodies[b.body].desc.rig)
            return false;
        // A body without solid colliders has an empty shape, so a pair with it could never produce
        // a contact. Its triggers are separate objects and still pair.
        if ((a.kind == ObjectKind::Body && bodies[a.slot].solidCount == 0) ||
            (b.kind == ObjectKind::Body && bodies[b.slot].solidCount == 0))
            return false;
        if (!LayersCollide(a.layer, b.layer))
            return false;
        // A trigger pair needs a body on at least one side, kinematic or not. A trigger on a
        // moving body sees a static wall, while a loose trigger and a static wall are not
        // compared.
        if (a.trigger || b.trigger)
            return a.body != None || b.body != None;
        // One side has to be able to react: dynamic against static pairs, kinematic against static
        // or kinematic does not.
        return a.dynamic || b.dynamic;
    }

    // Does not check its arguments; callers pass layers that went through CheckLayer.
    bool LayersCollide(int a, int b) const { return (matrix[a] >> b) & 1u; }

    // The collider that a manifold point's child index names on one object.
    std::uint32_t ColliderOf(const btCollisionObject* o, int childIndex) const {
        auto kind = static_cast<ObjectKind>(o->getUserIndex());
        auto slot = static_cast<std::uint32_t>(o->getUserIndex2());
        if (kind != ObjectKind::Body)
            return slot;
        const BodyRec& b = bodies[slot];
        // When the shape is a single collider there are no children, and the index from Bullet
        // says nothing about which collider was meant.
        if (b.directCollider != None)
            return b.directCollider;
        if (childIndex >= 0 && static_cast<std::size_t>(childIndex) < b.childColliders.size())
            return b.childColliders[childIndex];
        // An index of -1 or one beyond the list falls back to the first child. A body with no
        // solid colliders gives None, which callers have to handle.
        return b.childColliders.empty() ? None : b.childColliders.front();
    }

    // ---- shapes ----

    std::unique_ptr<btCollisionShape> MakeShape(const ColliderDesc& d) {
        std::unique_ptr<btCollisionShape> shape;
        switch (d.shape) {
        case ColliderShape::Box: {
            // Negative sizes, as from a mirrored scale, count by their magnitude.
            Vector3 half(std::fabs(d.size.x) * 0.5f, std::fabs(d.size.y) * 0.5f, std::fabs(d.size.z) * 0.5f);
            auto box = std::make_unique<btBoxShape>(ToBt(half));
            float smallest = std::min({half.x, half.y, half.z});
            // Bullet takes the margin off the half extents to get the box's core, so a margin
            // above the smallest half extent would turn the core negative. A box of size (2, 0.01,
            // 1) has halves 1, 0.005 and 0.5 and gets a margin of 0.005 instead of 0.01.
            box->setMargin(std::min(ShapeMargin, smallest));
            shape = std::move(box);
            break;
        }
        case ColliderShape::Sphere:
            shape = std::make_unique<btSphereShape>(std::max(d.radius, 1e-4f));
            break;
        case ColliderShape::Capsule: {
            float r = std::max(d.radius, 1e-4f);
            // The description gives the full height, while Bullet wants the distance between the
            // centres of the caps. Height 2 with radius 0.5 gives 1; height 1 with radius 1 would
            // give -1, is held at 0 and makes a sphere.
            float h = std::max(d.height - 2.0f * r, 0.0f);
            if (d.direction == 0)
                shape = std::make_unique<btCapsuleShapeX>(r, h);
            else if (d.direction == 2)
                shape = std::make_unique<btCapsuleShapeZ>(r, h);
            else
                shape = std::make_unique<btCapsuleShape>(r, h);
            break;
        }
        case ColliderShape::Convex: {
            // CreateCollider and UpdateCollider build the shape before they change any record, so
            // this throw leaves the world untouched.
            if (d.points.empty())
                throw std::invalid_argument("convex collider needs points");
            auto hull = std::make_unique<btConvexHullShape>();
            // The flag asks Bullet to recompute the hull's bounds, which is needed once, after the
            // last point.
            for (std::size_t i = 0; i < d.points.size(); ++i)
                hull->addPoint(ToBt(d.points[i]), i + 1 == d.points.size());
            hull->setMargin(ShapeMargin);
            shape = std::move(hull);
            break;
        }
        }
        return shape;
    }

    // The shape's own transform: the pose and the centre offset together.
    btTransform LocalTransform(const ColliderRec& c) const {
        btTransform t = ToBt(c.pose);
        // The centre offset is turned by the pose. With a pose at (1, 0, 0) rotated 90 degrees
        // about +y, a centre of (0, 0, 1) ends up at (2, 0, 0). The result is relative to the
        // body, or in world space for a collider without one.
        return t * btTransform(btQuaternion::getIdentity(), ToBt(c.desc.center));
    }

    // Whether the collider contributes to its body's shape, mass distribution and material. A
    // disabled one stays in the body's list but is left out of all three.
    bool IsSolidChild(const ColliderRec& c) const { return c.enabled && !c.desc.isTrigger; }

    // Bullet moves a body by its centre of mass; our poses are the body's own frame.
    static btTransform ComTransform(const BodyRec& b, const btTransform& bodyPose) {
        // With localCom at (0, 1, 0), an unrotated body at the origin has its Bullet body at (0,
        // 1, 0). BodyTransform undoes exactly this shift, so both must see the same localCom.
        return bodyPose * btTransform(btQuaternion::getIdentity(), b.localCom);
    }
    static btTransform BodyTransform(const BodyRec& b) {
        return b.rb->getWorldTransform() * btTransform(btQuaternion::getIdentity(), -b.localCom);
    }

    // Weights the colliders when RebuildBody looks for the centre of mass; the mass itself comes
    // from the description. With a single solid collider the value cancels out.
    static float Volume(const ColliderDesc& d) {
        constexpr float pi = 3.14159265f;
        switch (d.shape) {
        case ColliderShape::Box:
            return std::fabs(d.size.x * d.size.y * d.size.z);
        case ColliderShape::Sphere:
            return 4.0f / 3.0f * pi * d.radius * d.radius * d.radius;
        case ColliderShape::Capsule: {
            // A cylinder plus the two caps as one sphere. Radius 0.5 and full height 2 leave a
            // cylinder of height 1: about 0.785 + 0.524 = 1.309.
            float r = d.radius, h = std::max(d.height - 2 * r, 0.0f);
            return pi * r * r * h + 4.0f / 3.0f * pi * r * r * r;
        }
        case ColliderShape::Convex: {
            // The volume of the box around the points stands in for the hull's, so a slim diagonal
            // hull weighs more here than it would by its true volume. No points give zero, which
            // RebuildBody raises to a tiny weight.
            Vector3 lo = d.points.empty() ? Vector3() : d.points[0], hi = lo;
            for (Vector3 p : d.points) {
                lo = Vector3::Min(lo, p);
                hi = Vector3::Max(hi, p);
            }
            Vector3 e = hi - lo;
            return e.x * e.y * e.z;
        }
        }
        return 0;
    }

    void AddBodyToWorld(BodyRec& b) {
        // A disabled body stays out, so callers may call this without checking. The same goes for
        // a body that is already in, which must not be added twice.
        if (b.inWorld || !b.enabled)
            return;
        world.addRigidBody(b.rb.get(), 1, -1);
        b.inWorld = true;
    }
    void RemoveBodyFromWorld(BodyRec& b) {
        if (!b.inWorld)
            return;
        // Takes the body's broadphase pairs and manifolds along. Joints are not touched here; a
        // caller that keeps the body out must refresh them.
        world.removeRigidBody(b.rb.get());
        b.inWorld = false;
    }

    void ApplyMassProps(BodyRec& b) {
        btRigidBody& rb = *b.rb;
        if (b.desc.isKinematic) {
            // Zero mass is Bullet's way of saying that nothing can push the body.
            rb.setMassProps(0, btVector3(0, 0, 0));
        } else {
            // A mass of zero or less is raised to a tiny positive one, since zero would make a
            // dynamic body immovable.
            float mass = std::max(b.desc.mass, 1e-6f);
            // An empty shape has no usable inertia. This substitute lets a body without solid
            // colliders still turn under torque; with at least one solid collider the shape's own
            // values replace it.
            btVector3 inertia(mass * 0.1f, mass * 0.1f, mass * 0.1f);
            if (b.solidCount > 0)
                rb.getCollisionShape()->calculateLocalInertia(mass, inertia);
            rb.setMassProps(mass, inertia);
        }
        // Recomputes the world-space inverse inertia from the new values. AddTorque and DampJoints
        // read it directly.
        rb.updateInertiaTensor();
    }

    void ApplyFlags(BodyRec& b) {
        btRigidBody& rb = *b.rb;
        int flags = rb.getCollisionFlags() & ~(btCollisionObject::CF_KINEMATIC_OBJECT);
        if (b.desc.isKinematic) {
            rb.setCollisionFlags(flags | btCollisionObject::CF_KINEMATIC_OBJECT);
            // A kinematic body has to stay active, because Bullet does not let it fall asleep and
            // wake by contact the way a dynamic one does.
            rb.setActivationState(DISABLE_DEACTIVATION);
        } else {
            rb.setCollisionFlags(flags);
            // A plain setActivationState is ignored by Bullet while the state is
            // DISABLE_DEACTIVATION, so a body that was kinematic would stay awake for good. As a
            // side effect, calling ApplyFlags wakes a dynamic body.
            rb.forceActivationState(ACTIVE_TAG);
            rb.setDeactivationTime(0);
        }
        // Keeps Bullet from overwriting the body's gravity with the world's, both when the world's
        // gravity changes and when the body is added. It must therefore be set before the body
        // enters the world, or useGravity = false would be lost.
        rb.setFlags(BT_DISABLE_WORLD_GRAVITY);
        rb.setGravity(b.desc.useGravity && !b.desc.isKinematic ? ToBt(gravity) : btVector3(0, 0, 0));
        const std::uint32_t c = b.desc.constraints;
        // A factor of 0 cancels forces and impulses along that world axis, 1 lets them through.
        rb.setLinearFactor(
            btVector3(c & FreezePositionX ? 0 : 1, c & FreezePositionY ? 0 : 1, c & FreezePositionZ ? 0 : 1));
        rb.setAngularFactor(
            btVector3(c & FreezeRotationX ? 0 : 1, c & FreezeRotationY ? 0 : 1, c & FreezeRotationZ ? 0 : 1));
        rb.setDamping(Mathf::Clamp01(b.desc.drag), Mathf::Clamp01(b.desc.angularDrag));
        ApplyContinuous(b);
    }

    void ApplyContinuous(BodyRec& b) {
        btRigidBody& rb = *b.rb;
        // A threshold of zero switches Bullet's continuous collision off for the body. An empty
        // shape has no extent to derive a sphere from.
        if (!b.desc.continuous || b.solidCount == 0) {
            rb.setCcdMotionThreshold(0);
            rb.setCcdSweptSphereRadius(0);
            return;
        }
        btVector3 lo, hi;
        rb.getCollisionShape()->getAabb(btTransform::getIdentity(), lo, hi);
        btVector3 ext = (hi - lo) * 0.5f;
        float smallest = std::min({ext.x(), ext.y(), ext.z()});
        // With a smallest half extent of 0.1 m the sweep starts once the body moves more than 0.05
        // m in a substep, and it uses a sphere of radius 0.08 m, which stays inside the shape.
        // Both depend on the shape, so RebuildBody sets them again.
        rb.setCcdMotionThreshold(smallest * 0.5f);
        rb.setCcdSweptSphereRadius(smallest * 0.8f);
    }

    // Bullet keeps one friction and one bounce per body, so the solid colliders share their
    // average: frictions of 0.2 and 0.6 make the whole body 0.4. Without any solid collider the
    // ColliderDesc defaults apply.
    void ApplyMaterial(BodyRec& b) {
        float friction = 0, bounce = 0;
        int n = 0;
        for (std::uint32_t s : b.colliders)
            if (IsSolidChild(colliders[s])) {
                friction += colliders[s].desc.friction;
                bounce += colliders[s].desc.bounciness;
                ++n;
            }
        b.rb->setFriction(n ? friction / n : 0.6f);
        b.rb->setRestitution(n ? bounce / n : 0.0f);
    }

    // Puts the body's solid colliders into its shape: one collider at the body origin is the shape itself,
    // anything else a compound. The body leaves and re-enters the world so pairs are rebuilt for the shape.
    void RebuildBody(std::uint32_t slot) {
        BodyRec& b = bodies[slot];
        bool wasIn = b.inWorld;
        RemoveBodyFromWorld(b);
        // Must be read before localCom changes below. The Bullet transform is that of the old
        // centre of mass, and the new offset would turn it into a different body pose.
        const btTransform bodyPose = BodyTransform(b);
        std::vector<std::uint32_t> solids;
        for (std::uint32_t s : b.colliders)
            if (IsSolidChild(colliders[s]))
                solids.push_back(s);
        // Uniform density: the centre of mass is the volume-weighted centre of the solid colliders.
        btVector3 com(0, 0, 0);
        float volume = 0;
        for (std::uint32_t s : solids) {
            // The floor keeps flat colliders from having no weight at all, so the division below
            // has a volume to work with whenever there is a solid collider. Volume 1 at the body
            // origin and volume 3 at (0, 4, 0) put the centre at (0, 3, 0).
            float v = std::max(Volume(colliders[s].desc), 1e-9f);
            com += LocalTransform(colliders[s]).getOrigin() * v;
            volume += v;
        }
        b.localCom = volume > 0 ? com / volume : btVector3(0, 0, 0);
        const btTransform shift(btQuaternion::getIdentity(), -b.localCom);
        b.solidCount = static_cast<int>(solids.size());
        b.childColliders.clear();
        b.directCollider = None;
        // Held until the end of the method, because the Bullet body still points to the old
        // compound until setCollisionShape replaces it.
        std::unique_ptr<btCompoundShape> oldCompound = std::move(b.compound);
        btCollisionShape* shape = nullptr;
        if (solids.empty()) {
            if (!b.empty)
                b.empty = std::make_unique<btEmptyShape>();
            shape = b.empty.get();
        } else if (solids.size() == 1 && IsIdentity(colliders[solids[0]].pose) &&
                   colliders[solids[0]].desc.center == Vector3::zero()) {
            // Allowed only with an identity pose and no centre offset: the centre of mass is then
            // the body origin and the shape needs no shift. It also lets Bullet use its direct
            // algorithms instead of walking a compound.
            b.directCollider = solids[0];
            shape = colliders[solids[0]].shape.get();
        } else {
            // With more than 8 children the compound gets a bounding volume tree, so a contact
            // does not have to test every child.
            b.compound =
                std::make_unique<btCompoundShape>(solids.size() > 8, static_cast<int>(solids.size()));
            for (std::uint32_t s : solids) {
                // Children are placed relative to the centre of mass, where the compound's origin
                // sits. The push into childColliders must stay in step, since Bullet reports a
                // child by its position in that order.
                b.compound->addChildShape(shift * LocalTransform(colliders[s]), colliders[s].shape.get());
                b.childColliders.push_back(s);
            }
            shape = b.compound.get();
        }
        b.rb->setCollisionShape(shape);
        // The body's own pose stays where it was; the Bullet transform moves with the new centre
        // of mass. Setting the interpolation transform too keeps this shift from being taken for
        // motion.
        const btTransform comPose = ComTransform(b, bodyPose);
        b.rb->setWorldTransform(comPose);
        b.rb->setInterpolationWorldTransform(comPose);
        ApplyMassProps(b);
        ApplyMaterial(b);
        ApplyContinuous(b);
        // Used while there is no solid collider, when the body can still carry triggers.
        b.sweepDistance = 0.05f;
        if (!solids.empty()) {
            btVector3 lo, hi;
            shape->getAabb(btTransform::getIdentity(), lo, hi);
            btVector3 ext = (hi - lo) * 0.5f;
            // Half of the smallest half extent: a body 0.4 m thick has 0.2 and is swept once it
            // moves more than 0.1 m in a step.
            b.sweepDistance = std::min({ext.x(), ext.y(), ext.z()}) * 0.5f;
        }
        if (wasIn || b.enabled)
            AddBodyToWorld(b);
        // Its manifolds went with the old shape: awake, it finds its contacts again in the next step
        // instead of losing them while asleep.
        if (b.inWorld && !b.desc.isKinematic)
            b.rb->activate(true);
        for (std::uint32_t s : b.colliders)
            SyncTriggerObject(colliders[s]);
    }

    // ---- static and trigger objects ----

    btTransform ColliderWorldTransform(const ColliderRec& c) const {
        // The body's transform is read at the time of the call, so a trigger on a body has to be
        // synced again whenever the body moves.
        if (c.body == None)
            return LocalTransform(c);
        return BodyTransform(bodies[c.body]) * LocalTransform(c);
    }

    // A collider drops out of the world and of queries when its body is disabled, while its own
    // enabled flag stays as the caller set it.
    bool ColliderActive(const ColliderRec& c) const {
        return c.alive && c.enabled && (c.body == None || bodies[c.body].enabled);
    }

    void RemoveColliderObject(ColliderRec& c) {
        if (!c.inWorld)
            return;
        world.removeCollisionObject(c.object.get());
        c.inWorld = false;
        // Asks the object, not the description: the object's kind is what it was added as, and by
        // the time RefreshColliderObject gets here the description may already say something else.
        if (IsTriggerObject(c.object.get()))
            --triggerObjects;
    }

    // Static colliders and triggers are objects of their own; solid colliders of a body live in its shape.
    void RefreshColliderObject(std::uint32_t slot) {
        // Brings a collider's own world object in line with its record, by taking it out and
        // adding it again if it should be there. Safe to repeat; for an enabled static collider or
        // trigger it drops the existing pairs, which are then found anew.
        ColliderRec& c = colliders[slot];
        bool ownObject = c.body == None || c.desc.isTrigger;
        RemoveColliderObject(c);
        if (!ownObject) {
            // A solid collider on a body is represented by the body alone. Keeping an object as
            // well would put it in the world twice.
            c.object.reset();
            return;
        }
        if (!c.object)
            c.object = std::make_unique<btCollisionObject>();
        btCollisionObject& o = *c.object;
        o.setCollisionShape(c.shape.get());
        // Kind and slot must be set before the object is added, because adding can already ask the
        // filter about it.
        o.setUserIndex(static_cast<int>(c.desc.isTrigger ? ObjectKind::Trigger : ObjectKind::Static));
        o.setUserIndex2(static_cast<int>(slot));
        int flags = btCollisionObject::CF_STATIC_OBJECT;
        if (c.desc.isTrigger)
            flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
        o.setCollisionFlags(flags);
        o.setFriction(c.desc.friction);
        o.setRestitution(c.desc.bounciness);
        o.setWorldTransform(ColliderWorldTransform(c));
        if (ColliderActive(c)) {
            world.addCollisionObject(&o, 1, -1);
            c.inWorld = true;
            if (c.desc.isTrigger)
                ++triggerObjects;
            // Triggers stay awake so that they see sleeping bodies; plain static objects sleep.
            if (c.desc.isTrigger)
                o.forceActivationState(DISABLE_DEACTIVATION);
            else
                o.forceActivationState(ISLAND_SLEEPING);
        }
    }

    void SyncTriggerObject(ColliderRec& c) {
        // Leaves static colliders alone: they have an object but no body to follow.
        if (!c.object || c.body == None)
            return;
        c.object->setWorldTransform(ColliderWorldTransform(c));
        if (c.inWorld)
            world.updateSingleAabb(c.object.get());
    }

    // Called before the substeps, between them and after the last, so triggers are where their
    // body is whenever Bullet looks for overlaps.
    void SyncBodyTriggers(BodyRec& b) {
        for (std::uint32_t s : b.colliders)
            if (colliders[s].object)
                SyncTriggerObject(colliders[s]);
    }

    // ---- contact bookkeeping ----

    void FillSides(std::array<ColliderId, 2>& ids, std::array<BodyId, 2>& bodyIds,
                   std::array<std::uint64_t, 2>& cOwner, std::array<std::uint64_t, 2>& bOwner,
                   std::uint32_t a, std::uint32_t b) const {
        // Reads the records as they are now, so ends have to be made while both colliders and
        // their body links still exist. Side 0 is the collider in slot a.
        const std::uint32_t s[2] = {a, b};
        for (int i = 0; i < 2; ++i) {
            const ColliderRec& c = colliders[s[i]];
            ids[i] = ColliderHandle(s[i]);
            bodyIds[i] = BodyHandle(c.body);
            cOwner[i] = c.desc.owner;
            bOwner[i] = c.body == None ? 0 : bodies[c.body].desc.owner;
        }
    }

    // Ends are written to the lists passed in: the pending ones between steps, the current ones
    // during CollectReports.
    void MakeEnd(const LivePair& p, std::vector<TriggerReport>& triggers,
                 std::vector<ContactReport>& contacts) {
        if (p.trigger) {
            TriggerReport r;
            r.begin = false;
            FillSides(r.collider, r.body, r.colliderOwner, r.bodyOwner, p.a, p.b);
            triggers.push_back(r);
        } else {
            ContactReport r;
            r.begin = false;
            FillSides(r.collider, r.body, r.colliderOwner, r.bodyOwner, p.a, p.b);
            contacts.push_back(r);
        }
    }

    // Ends every live pair of the given colliders, with end reports delivered with the next step's.
    void EndPairsOf(const std::vector<std::uint32_t>& slots) {
        tracker.EndPairsOf(slots,
                           [&](const LivePair& p) { MakeEnd(p, pendingTriggerEnds, pendingContactEnds); });
    }

    // A static collider counts as standing still.
    Vector3 PreStepVelocity(std::uint32_t colliderSlot) const {
        std::uint32_t b = colliders[colliderSlot].body;
        return b == None ? Vector3() : bodies[b].preStepVelocity;
    }

    // The world object a collider lives in: its body's for a solid child, else its own.
    const btCollisionObject* ObjectOf(std::uint32_t slot) const {
        const ColliderRec& c = colliders[slot];
        // Refers to the present attachment and trigger flag; null when the collider has no object
        // of its own.
        return c.body != None && !c.desc.isTrigger ? bodies[c.body].rb.get() : c.object.get();
    }
    // Whether the object behind a collider is simulated this step (not asleep, not static).
    bool SlotAwake(std::uint32_t slot) const {
        const btCollisionObject* o = ObjectOf(slot);
        return o && o->isActive();
    }

    float EarlyImpulse(std::uint64_t key) const {
        // Needs the list sorted by key, which Step sees to before it collects. A pair can have
        // several entries, one per point and substep: (7, 1.5), (7, 0.5) and (9, 2) give 2 for key
        // 7.
        auto [lo, hi] = std::equal_range(earlyImpulses.begin(), earlyImpulses.end(), std::pair(key, 0.0f),
                                         [](const auto& x, const auto& y) { return x.first < y.first; });
        float sum = 0;
        for (auto it = lo; it != hi; ++it)
            sum += it->second;
        return sum;
    }

    // Builds a begin report from all observations of one pair, as side 0 sees it. Bullet may hold
    // the pair in several manifolds, and one manifold may hold points of several pairs, so every
    // point is checked against the key.
    ContactReport MakeBegin(const Seen* first, const Seen* last, std::uint32_t a, std::uint32_t b) const {
        ContactReport r;
        FillSides(r.collider, r.body, r.colliderOwner, r.bodyOwner, a, b);
        float impulse = EarlyImpulse(first->key);
        Vector3 normalSum;
        for (const Seen* s = first; s != last; ++s) {
            const btPersistentManifold* m = observed[s->tag];
            bool flip = s->a != a; // manifold's body0 side is not side 0
            for (int i = 0; i < m->getNumContacts(); ++i) {
                const btManifoldPoint& pt = m->getContactPoint(i);
                std::uint32_t ca = ColliderOf(m->getBody0(), pt.m_index0);
                std::uint32_t cb = ColliderOf(m->getBody1(), pt.m_index1);
                // A compound body shares one manifold among its children; points of other children
                // belong to other reports.
                if (PairKey(ca, cb) != s->key)
                    continue;
                // normalWorldOnB points from body1 toward body0.
                Vector3 n = FromBt(pt.m_normalWorldOnB);
                // Normals must point toward side 0. When the manifold has its objects the other
                // way round, the sign changes.
                if (flip)
                    n = -n;
                impulse += pt.getAppliedImpulse();
                normalSum += n;
                // Four samples are kept. Points beyond them still count in the impulse and in the
                // average normal.
                if (r.pointCount < static_cast<int>(r.points.size())) {
                    ContactPoint& cp = r.points[r.pointCount++];
                    cp.point = FromBt((pt.getPositionWorldOnA() + pt.getPositionWorldOnB()) * 0.5f);
                    cp.normal = n;
                    cp.separation = pt.getDistance();
                }
            }
        }
        // The fallback for normals that cancel out, as when side 0 is squeezed between two
        // opposite faces: the first point's normal is used, or zero if there were no points.
        Vector3 n = r.pointCount ? r.points[0].normal : Vector3();
        if (normalSum.SqrMagnitude() > 1e-12f)
            n = normalSum.Normalized();
        // The sizes of the impulses are added and applied along the average normal. An early
        // impulse of 1 and points with 1.5 and 0.5, all facing up, give (0, 3, 0).
        r.impulse = n * impulse;
        r.relativeVelocity = PreStepVelocity(b) - PreStepVelocity(a);
        return r;
    }

    static bool IsTriggerObject(const btCollisionObject* o) {
        return o->getUserIndex() == static_cast<int>(ObjectKind::Trigger);
    }

    // Feeds the tracker the collider pairs of every manifold that was simulated this step. Manifolds between
    // two objects at rest are not looked at: their pairs carry on as they were.
    void ObserveManifolds() {
        const int manifolds = dispatcher.getNumManifolds();
        for (int m = 0; m < manifolds; ++m) {
            const btPersistentManifold* manifold = dispatcher.getManifoldByIndexInternal(m);
            const int n = manifold->getNumContacts();
            if (n == 0)
                continue;
            const btCollisionObject* o0 = manifold->getBody0();
            const btCollisionObject* o1 = manifold->getBody1();
            if (!o0->isActive() && !o1->isActive())
                continue;
            bool trigger = IsTriggerObject(o0) || IsTriggerObject(o1);
            std::uint64_t lastKey = ~0ull;
            for (int i = 0; i < n; ++i) {
                const btManifoldPoint& pt = manifold->getContactPoint(i);
                // A trigger counts only real overlap, not the solver's margin of anticipation.
                if (trigger && pt.getDistance() > 0)
                    continue;
                std::uint32_t a = ColliderOf(o0, pt.m_index0);
                std::uint32_t b = ColliderOf(o1, pt.m_index1);
                if (a == None || b == None || a == b)
                    continue;
                std::uint64_t key = PairKey(a, b);
                // Neighbouring points mostly belong to the same pair, so this spares the tracker
                // repeated observations of it.
                if (key == lastKey)
                    continue;
                lastKey = key;
                // Each manifold is listed once, when its first usable point turns up, and its
                // index becomes the tag with which MakeBegin finds it again.
                if (observed.empty() || observed.back() != manifold)
                    observed.push_back(manifold);
                tracker.Observe(a, b, trigger, static_cast<std::uint32_t>(observed.size() - 1));
            }
        }
    }

    void CollectReports() {
        triggerReports.clear();
        contactReports.clear();
        // The reports were just cleared, so the swap delivers the queued ends and empties the
        // pending lists in one go. Those ends come before anything this step adds.
        triggerReports.swap(pendingTriggerEnds);
        contactReports.swap(pendingContactEnds);
        tracker.Clear();
        observed.clear();
        ObserveManifolds();
        // Pairs met on the sweep have no manifold, hence the None tag. They are trigger pairs, and
        // those never reach MakeBegin, which would look the tag up.
        for (auto [body, trigger] : sweptTriggers)
            tracker.Observe(body, trigger, true, None);
        sweptTriggers.clear();
        // The first function says which unseen pairs live on: those with both sides at rest, whose
        // manifolds were not looked at. The second reports pairs that are new, the third pairs
        // that are over.
        tracker.Finish([&](const LivePair& p) { return !SlotAwake(p.a) && !SlotAwake(p.b); },
                       [&](const LivePair& p, const Seen* first, const Seen* last) {
                           if (p.trigger) {
                               TriggerReport r;
                               FillSides(r.collider, r.body, r.colliderOwner, r.bodyOwner, p.a, p.b);
                               triggerReports.push_back(r);
                           } else {
                               contactReports.push_back(MakeBegin(first, last, p.a, p.b));
                           }
                       },
                       [&](const LivePair& p) { MakeEnd(p, triggerReports, contactReports); });
        earlyImpulses.clear();
    }

    // Between substeps: the normal impulses of pairs that are not live yet, so that a begin reports what
    // the whole step did.
    void KeepEarlyImpulses() {
        const int manifolds = dispatcher.getNumManifolds();
        for (int m = 0; m < manifolds; ++m) {
            const btPersistentManifold* manifold = dispatcher.getManifoldByIndexInternal(m);
            const int n = manifold->getNumContacts();
            const btCollisionObject* o0 = manifold->getBody0();
            const btCollisionObject* o1 = manifold->getBody1();
            // Bullet's applied impulse is that of the current substep, so it has to be saved
            // before the next one runs. Triggers push nothing and are left out.
            if (n == 0 || (!o0->isActive() && !o1->isActive()) || IsTriggerObject(o0) || IsTriggerObject(o1))
                continue;
            for (int i = 0; i < n; ++i) {
                const btManifoldPoint& pt = manifold->getContactPoint(i);
                if (pt.getAppliedImpulse() == 0)
                    continue;
                std::uint32_t a = ColliderOf(o0, pt.m_index0);
                std::uint32_t b = ColliderOf(o1, pt.m_index1);
                if (a == None || b == None || a == b)
                    continue;
                std::uint64_t key = PairKey(a, b);
                // A live pair already had its begin report, so its impulses are no longer needed.
                if (!tracker.IsLive(key))
                    earlyImpulses.emplace_back(key, pt.getAppliedImpulse());
            }
        }
    }

    // ---- stepping ----

    void ClampAngular(BodyRec& b) {
        btVector3 w = b.rb->getAngularVelocity();
        float max = std::max(b.desc.maxAngularVelocity, 0.0f);
        float len2 = w.length2();
        // Scales the spin without changing its axis: a limit of 7 turns (0, 14, 0) into (0, 7, 0).
        // A body at rest never gets here, so there is no division by zero.
        if (len2 > max * max)
            b.rb->setAngularVelocity(w * (max / std::sqrt(len2)));
    }

    // Turns everything queued since the last step into velocities, per-substep forces or a move,
    // and empties the queue. Runs once per step for each body that is awake or has something
    // queued.
    void ApplyPending(BodyRec& b, float dt) {
        btRigidBody& rb = *b.rb;
        b.kinematicMove = b.driven = false;
        b.stepForce = b.stepTorque = btVector3(0, 0, 0);
        btVector3 moveV(0, 0, 0), moveW(0, 0, 0);
        bool moved = false;
        if (b.moveToPosition || b.moveToRotation) {
            // Starts from the present pose, so that asking for a position alone keeps the rotation
            // and the other way round.
            btTransform pose = BodyTransform(b);
            if (b.moveToPosition)
                pose.setOrigin(ToBt(b.movePosition));
            if (b.moveToRotation)
                pose.setRotation(ToBt(b.moveRotation.Normalized()));
            const btTransform target = ComTransform(b, pose);
            b.moveToPosition = b.moveToRotation = false;
            rb.activate(true);
            if (dt > 0) {
                // The velocity that covers the whole way in dt: 0.1 m in 0.02 s makes 5 m/s.
                btTransformUtil::calculateVelocity(rb.getWorldTransform(), target, dt, moveV, moveW);
                moved = true;
                if (b.desc.isKinematic) {
                    // Spread over the substeps, so the solver sees the move's own speed throughout.
                    b.kinematicMove = true;
                    b.moveFrom = rb.getWorldTransform();
                    b.moveTo = target;
                }
            } else {
                // Without time there is no velocity to move by, so the body is put at the target
                // directly.
                rb.setWorldTransform(target);
                rb.setInterpolationWorldTransform(target);
            }
        }
        if (!b.desc.isKinematic) {
            const btVector3 lf = rb.getLinearFactor();
            const btVector3 af = rb.getAngularFactor();
            if (b.pendingDv != Vector3::zero() || b.pendingDw != Vector3::zero()) {
                // Multiplying by the factors keeps queued velocity changes off locked axes.
                rb.setLinearVelocity(rb.getLinearVelocity() + ToBt(b.pendingDv) * lf);
                rb.setAngularVelocity(rb.getAngularVelocity() + ToBt(b.pendingDw) * af);
            }
            // The lever arm is taken from the centre of mass at this moment, which is why the
            // world point was stored rather than a torque.
            for (auto& [impulse, point] : b.pendingPointImpulses)
                rb.applyImpulse(impulse, point - rb.getCenterOfMassPosition());
            b.stepForce = ToBt(b.pendingForce);
            b.stepTorque = ToBt(b.pendingTorque);
            // Comes after the impulses, as they may have pushed the spin over the limit.
            ClampAngular(b);
            if (moved) {
                // Driven over the step by the velocity that reaches the target; afterwards the body keeps
                // the velocity it had, plus what the step did to it.
                b.driven = true;
                b.keptV = rb.getLinearVelocity();
                b.keptW = rb.getAngularVelocity();
                b.driveV = moveV;
                b.driveW = moveW;
                rb.setLinearVelocity(moveV);
                rb.setAngularVelocity(moveW);
            }
            // Read after a move has set its velocity, so a contact during the move reports the
            // speed the body really came in with.
            b.preStepVelocity = FromBt(rb.getLinearVelocity());
        } else {
            b.preStepVelocity = moved ? FromBt(moveV) : Vector3();
        }
        b.pendingForce = b.pendingTorque = b.pendingDv = b.pendingDw = Vector3();
        b.pendingPointImpulses.clear();
    }

    // Before substep `i` of `n`: forces act again (the world clears them after each substep) and a kinematic
    // move advances by its share.
    void BeforeSubstep(BodyRec& b, int i, int n) {
        btRigidBody& rb = *b.rb;
        if (!b.stepForce.isZero())
            rb.applyCentralForce(b.stepForce);
        if (!b.stepTorque.isZero())
            rb.applyTorque(b.stepTorque);
        if (b.kinematicMove) {
            // With four substeps the body is placed at 0.25, 0.5, 0.75 and 1 of the way. Bullet
            // derives a kinematic body's velocity from how far it was moved since the last
            // substep.
            float t = static_cast<float>(i + 1) / static_cast<float>(n);
            btTransform pose(b.moveFrom.getRotation().slerp(b.moveTo.getRotation(), t),
                             b.moveFrom.getOrigin().lerp(b.moveTo.getOrigin(), t));
            // Uses the target itself for the last substep, so rounding in the interpolation cannot
            // leave the body slightly off.
            if (i + 1 == n)
                pose = b.moveTo;
            rb.setWorldTransform(pose);
        }
    }

    // Joint damping: the two bodies' relative turning decays at the joint's rate, by equal and opposite
    // angular impulses (momentum is kept).
    void DampJoints(float h) {
        for (std::uint32_t s : dampedJoints) {
            JointRec& j = joints[s];
            if (!j.inWorld)
                continue;
            // Here `b` is the joint's own body and `a` the connected one, null for the world. The
            // world takes part with zero inverse inertia, meaning it cannot be turned.
            btRigidBody* a = j.bodyB == None ? nullptr : bodies[j.bodyB].rb.get();
            btRigidBody* b = bodies[j.bodyA].rb.get();
            if (!b->isActive() && !(a && a->isActive()))
                continue;
            const btMatrix3x3 zero(0, 0, 0, 0, 0, 0, 0, 0, 0);
            const btMatrix3x3 invA = a ? a->getInvInertiaTensorWorld() : zero;
            const btMatrix3x3 invB = b->getInvInertiaTensorWorld();
            const btMatrix3x3 sum = invA + invB;
            // Neither side can turn, as with two kinematic bodies, and the matrix has no inverse.
            if (std::fabs(sum.determinant()) < 1e-12f)
                continue;
            const btVector3 relative =
                b->getAngularVelocity() - (a ? a->getAngularVelocity() : btVector3(0, 0, 0));
            // The exponential makes the result independent of the substep count: four shares over
            // h remove as much as one over 4h. Damping 2 at h = 0.005 removes about 1 percent per
            // substep.
            const float share = 1.0f - std::exp(-j.desc.damping * h);
            // Chosen so that both changes together remove exactly `share` of the relative turning.
            // With inverse inertias 3 for b and 1 for a, a relative speed of 4 and a share of 0.5,
            // the impulse is 0.5: b loses 1.5, a gains 0.5, and 2 remain.
            const btVector3 impulse = sum.inverse() * (relative * share);
            b->setAngularVelocity(b->getAngularVelocity() - invB * impulse);
            if (a)
                a->setAngularVelocity(a->getAngularVelocity() + invA * impulse);
        }
    }

    void AfterStep(BodyRec& b) {
        btRigidBody& rb = *b.rb;
        if (b.driven) {
            // Takes the driving velocity out and puts the old one back, leaving what the step
            // itself changed. A body with (2, 0, 0), driven at (0, 5, 0) and slowed by gravity to
            // (0, 4.8, 0), continues with (2, -0.2, 0).
            rb.setLinearVelocity(rb.getLinearVelocity() - b.driveV + b.keptV);
            rb.setAngularVelocity(rb.getAngularVelocity() - b.driveW + b.keptW);
            b.driven = false;
        }
        b.kinematicMove = false;
        ClampAngular(b);
        SyncBodyTriggers(b);
    }

    // One full step. The order is fixed: queued input, substeps, velocity clean-up, trigger sweep,
    // sorting, reports. With dt of 0 the substeps are skipped, but queued moves are still carried
    // out and reports collected.
    void Step(float dt) {
        stepBodies.clear();
        earlyImpulses.clear();
        sweptTriggers.clear();
        for (std::uint32_t i = 0; i < bodies.size(); ++i) {
            BodyRec& b = bodies[i];
            if (!b.alive || !b.inWorld)
                continue;
            // A sleeping island costs nothing here.
            if (!b.rb->isActive() && !b.HasPending()) {
                // So that something hitting this body in the coming step reports against a body at
                // rest and not against its last waking velocity.
                b.preStepVelocity = Vector3();
                continue;
            }
            ApplyPending(b, dt);
            SyncBodyTriggers(b);
            // Taken after ApplyPending, so a jump made with dt of 0 does not count as a path to
            // sweep.
            b.stepStart = b.rb->getWorldTransform();
            stepBodies.push_back(i);
        }
        if (dt > 0) {
            const int n = std::max(substeps, 1);
            const float h = dt / static_cast<float>(n);
            for (int i = 0; i < n; ++i) {
                for (std::uint32_t s : stepBodies)
                    BeforeSubstep(bodies[s], i, n);
                DampJoints(h);
                // Zero as the maximum makes Bullet advance by exactly h in a single step, without
                // collecting leftover time or interpolating.
                world.stepSimulation(h, 0, h);
                // The last substep is left out because MakeBegin reads its impulses straight from
                // the manifolds.
                if (i + 1 < n) {
                    KeepEarlyImpulses();
                    for (std::uint32_t s : stepBodies)
                        SyncBodyTriggers(bodies[s]);
                }
            }
        }
        for (std::uint32_t s : stepBodies)
            if (bodies[s].alive && bodies[s].inWorld)
                AfterStep(bodies[s]);
        // Must come before CollectReports, which takes over and clears the list the sweep fills.
        if (triggerObjects > 0)
            SweepFastBodies();
        std::sort(earlyImpulses.begin(), earlyImpulses.end(),
                  [](const auto& x, const auto& y) { return x.first < y.first; });
        CollectReports();
    }

    // ---- swept triggers ----

    std::vector<std::pair<std::uint32_t, std::uint32_t>> sweptTriggers; // (collider, trigger) met on the way

    void SweepFastBodies();

    // ---- filtering without re-insertion ----

    void WakeObject(const btCollisionObject* o) {
        if (o->getUserIndex() == static_cast<int>(ObjectKind::Body)) {
            BodyRec& b = bodies[static_cast<std::uint32_t>(o->getUserIndex2())];
            if (b.inWorld && !b.desc.isKinematic)
                b.rb->activate(true);
        }
    }

    // Wakes the bodies on the other side of a collider's live pairs.
    void WakePartners(std::uint32_t slot) {
        // Runs before a collider's shape is replaced: the partners lose their manifold with it,
        // and a sleeping one would otherwise hang on to a contact that may no longer be there.
        for (const LivePair& p : tracker.Live()) {
            if (p.a != slot && p.b != slot)
                continue;
            std::uint32_t other = colliders[p.a == slot ? p.b : p.a].body;
            if (other != None && bodies[other].inWorld && !bodies[other].desc.isKinematic)
                bodies[other].rb->activate(true);
        }
    }

    // After a filter change (layer matrix, a layer, a rig): drops the broadphase pairs the filter now
    // refuses and adds those it now accepts. Every other pair keeps its manifold, so sleeping bodies keep
    // their contacts; only bodies of a new pair wake, to look at it.
    void Refilter() {
        struct Drop : btOverlapCallback {
            Impl& impl;
            explicit Drop(Impl& impl) : impl(impl) {}
            std::vector<std::pair<const btCollisionObject*, const btCollisionObject*>> dropped;
            // Returning true makes Bullet remove the pair together with its manifold. The two
            // objects are noted first, so the live collider pairs behind them can be ended
            // afterwards.
            bool processOverlap(btBroadphasePair& pair) override {
                auto* o0 = static_cast<const btCollisionObject*>(pair.m_pProxy0->m_clientObject);
                auto* o1 = static_cast<const btCollisionObject*>(pair.m_pProxy1->m_clientObject);
                if (impl.ShouldPair(o0, o1))
                    return false;
                dropped.emplace_back(o0, o1);
                return true;
            }
        } drop(*this);
        btOverlappingPairCache* cache = broadphase.getOverlappingPairCache();
        cache->processAllOverlappingPairs(&drop, &dispatcher);
        if (!drop.dropped.empty()) {
            // Their manifolds are gone; the pairs end rather than linger as asleep.
            tracker.EndPairsWhere(
                [&](const LivePair& p) {
                    const btCollisionObject *a = ObjectOf(p.a), *b = ObjectOf(p.b);
                    // Either object may be first in the broadphase pair, so both orders are
                    // compared. Dropping one pair of bodies can end several collider pairs, since
                    // a body may hold many colliders.
                    return std::any_of(drop.dropped.begin(), drop.dropped.end(), [&](const auto& d) {
                        return (d.first == a && d.second == b) || (d.first == b && d.second == a);
                    });
                },
                [&](const LivePair& p) { MakeEnd(p, pendingTriggerEnds, pendingContactEnds); });
        }

        struct Add : btBroadphaseAabbCallback {
            Impl& impl;
            btBroadphaseProxy* self = nullptr;
            explicit Add(Impl& impl) : impl(impl) {}
            bool process(const btBroadphaseProxy* proxy) override {
                auto* other = const_cast<btBroadphaseProxy*>(proxy);
                // An object's own box always overlaps itself.
                if (other == self)
                    return true;
                auto* o0 = static_cast<const btCollisionObject*>(self->m_clientObject);
                auto* o1 = static_cast<const btCollisionObject*>(other->m_clientObject);
                btOverlappingPairCache* cache = impl.broadphase.getOverlappingPairCache();
                // Each pair comes up twice, once from either side; the second time findPair
                // already knows it. The same test leaves existing pairs and their manifolds alone.
                if (!impl.ShouldPair(o0, o1) || cache->findPair(self, other))
                    return true;
                cache->addOverlappingPair(self, other);
                impl.WakeObject(o0);
                impl.WakeObject(o1);
                return true;
            }
        } add(*this);
        btCollisionObjectArray& objects = world.getCollisionObjectArray();
        for (int i = 0; i < objects.size(); ++i) {
            // Objects without a broadphase proxy have no box to test.
            add.self = objects[i]->getBroadphaseHandle();
            if (add.self)
                broadphase.aabbTest(add.self->m_aabbMin, add.self->m_aabbMax, add);
        }
    }

    // ---- joints ----

    bool JointCanBeInWorld(const JointRec& j) const {
        // A joint may be in the world only while its bodies are, because Bullet would otherwise
        // solve against a body it does not simulate. The fixed world side, None, is always ready.
        auto ready = [&](std::uint32_t s) { return s == None || bodies[s].inWorld; };
        return j.alive && ready(j.bodyA) && ready(j.bodyB);
    }

    // Compares what should be with what is and changes only the difference, so it can be called
    // after any change to either body.
    void RefreshJoint(JointRec& j) {
        bool want = JointCanBeInWorld(j);
        if (want && !j.inWorld) {
            world.addConstraint(j.constraint.get(), !j.desc.enableCollision);
            j.inWorld = true;
        } else if (!want && j.inWorld) {
            world.removeConstraint(j.constraint.get());
            j.inWorld = false;
        }
    }

    void RefreshJointsOf(BodyRec& b) {
        for (std::uint32_t s : b.joints)
            RefreshJoint(joints[s]);
    }

    // Builds the joint frame in the body's own frame: x along the axis, y as near to swingAxis as
    // a right angle allows, and z across both.
    btTransform JointFrame(const JointDesc& d) const {
        btVector3 x = ToBt(d.axis.Normalized());
        if (x.length2() < 1e-8f)
            x = btVector3(1, 0, 0);
        btVector3 y = ToBt(d.swingAxis);
        // Removes the part of swingAxis that runs along the axis: for axis (1, 0, 0), a swingAxis
        // of (1, 1, 0) becomes (0, 1, 0). If nothing is left, the two were parallel and any
        // perpendicular direction is taken.
        y = y - x * x.dot(y);
        if (y.length2() < 1e-8f)
            y = btPlaneSpace1Vector(x);
        y.normalize();
        btVector3 z = x.cross(y);
        // Bullet's constructor takes rows, so x, y and z are written as the columns.
        btMatrix3x3 basis(x.x(), y.x(), z.x(), x.y(), y.y(), z.y(), x.z(), y.z(), z.z());
        return btTransform(basis, ToBt(d.anchor));
    }

    static btVector3 btPlaneSpace1Vector(const btVector3& n) {
        btVector3 p, q;
        btPlaneSpace1(n, p, q);
        return p;
    }

    // ---- queries ----

    bool HitsTriggers(QueryTriggers t) const {
        return t == QueryTriggers::Collide || (t == QueryTriggers::UseGlobal && queriesHitTriggers);
    }

    // Filters by the collider's own layer, whereas contacts of a solid collider go by its body's
    // layer. The two can differ.
    bool QueryAccepts(std::uint32_t colliderSlot, std::uint32_t mask, bool triggers) const {
        if (colliderSlot == None)
            return false;
        const ColliderRec& c = colliders[colliderSlot];
        if (!ColliderActive(c))
            return false;
        if (c.desc.isTrigger && !triggers)
            return false;
        return (mask >> c.desc.layer) & 1u;
    }

    PhysicsHit MakeHit(std::uint32_t slot, Vector3 point, Vector3 normal, float distance) const {
        const ColliderRec& c = colliders[slot];
        PhysicsHit h;
        h.collider = ColliderHandle(slot);
        h.body = BodyHandle(c.body);
        h.colliderOwner = c.desc.owner;
        h.bodyOwner = c.body == None ? 0 : bodies[c.body].desc.owner;
        h.point = point;
        h.normal = normal;
        h.distance = distance;
        return h;
    }

    std::vector<std::uint32_t> Overlaps(Vector3 center, float radius, std::uint32_t mask,
                                        bool triggers) const;
};

namespace {

int ChildIndex(const btCollisionWorld::LocalShapeInfo* info) {
    // For a compound shape Bullet passes the child's index in the triangle field. Without the info
    // the result is -1, which ColliderOf resolves to the single or first collider.
    return info ? info->m_triangleIndex : -1;
}

// Keeps the nearest accepted collider along a ray.
struct RayCallback : btCollisionWorld::RayResultCallback {
    const PhysicsWorld::Impl& impl;
    std::uint32_t mask;
    bool triggers;
    btVector3 from, to;
    std::uint32_t bestCollider = 0xFFFFFFFFu;
    btVector3 normal;

    RayCallback(const PhysicsWorld::Impl& impl, std::uint32_t mask, bool triggers, btVector3 from,
                btVector3 to)
        : impl(impl), mask(mask), triggers(triggers), from(from), to(to) {}

    // Lets every object through, since one body can hold colliders on different layers and the
    // mask can be applied only once the collider is known.
    bool needsCollision(btBroadphaseProxy*) const override { return true; }

    btScalar addSingleResult(btCollisionWorld::LocalRayResult& r, bool normalInWorldSpace) override {
        std::uint32_t slot = impl.ColliderOf(r.m_collisionObject, ChildIndex(r.m_localShapeInfo));
        // Returning the present fraction unchanged lets the ray carry on through a collider the
        // query does not want.
        if (!impl.QueryAccepts(slot, mask, triggers))
            return m_closestHitFraction;
        btVector3 n = normalInWorldSpace
                          ? r.m_hitNormalLocal
                          : r.m_collisionObject->getWorldTransform().getBasis() * r.m_hitNormalLocal;
        // A ray that starts inside a collider meets its surface from within: that is not a hit.
        if (r.m_hitFraction <= 0 || n.dot(to - from) > 0)
            return m_closestHitFraction;
        // Lowering the closest fraction makes Bullet skip whatever lies farther away, so later
        // results are nearer ones.
        m_closestHitFraction = r.m_hitFraction;
        m_collisionObject = r.m_collisionObject;
        bestCollider = slot;
        normal = n;
        return r.m_hitFraction;
    }
};

// Collects colliders in contact with a temporary query object. One collider can be listed several
// times, once per contact point; Overlaps removes the repeats.
struct OverlapCallback : btCollisionWorld::ContactResultCallback {
    const PhysicsWorld::Impl& impl;
    const btCollisionObject* query;
    std::uint32_t mask;
    bool triggers;
    std::vector<std::uint32_t> found;

    OverlapCallback(const PhysicsWorld::Impl& impl, const btCollisionObject* query, std::uint32_t mask,
                    bool triggers)
        : impl(impl), query(query), mask(mask), triggers(triggers) {}

    bool needsCollision(btBroadphaseProxy*) const override { return true; }

    btScalar addSingleResult(btManifoldPoint&, const btCollisionObjectWrapper* w0, int, int index0,
                             const btCollisionObjectWrapper* w1, int, int index1) override {
        // Bullet may put the query object on either side.
        bool firstIsQuery = w0->getCollisionObject() == query;
        const btCollisionObject* other = firstIsQuery ? w1->getCollisionObject() : w0->getCollisionObject();
        std::uint32_t slot = impl.ColliderOf(other, firstIsQuery ? index1 : index0);
        if (impl.QueryAccepts(slot, mask, triggers))
            found.push_back(slot);
        return 0;
    }
};

struct SweepCallback : btCollisionWorld::ConvexResultCallback {
    const PhysicsWorld::Impl& impl;
    std::uint32_t mask;
    bool triggers;
    // A reference: the list must live as long as the callback. It holds what the shape already
    // overlapped at the start, which the sweep is not to report.
    const std::vector<std::uint32_t>& skip;
    struct Hit {
        std::uint32_t slot;
        float fraction;
        btVector3 point, normal;
    };
    std::vector<Hit> hits; // nearest per collider
    // When set, the sweep is not cut short and every collider on the way is kept. Otherwise each
    // hit shortens it, as only the nearest matters.
    bool all;

    SweepCallback(const PhysicsWorld::Impl& impl, std::uint32_t mask, bool triggers,
                  const std::vector<std::uint32_t>& skip, bool all)
        : impl(impl), mask(mask), triggers(triggers), skip(skip), all(all) {}

    bool needsCollision(btBroadphaseProxy*) const override { return true; }

    btScalar addSingleResult(btCollisionWorld::LocalConvexResult& r, bool normalInWorldSpace) override {
        std::uint32_t slot = impl.ColliderOf(r.m_hitCollisionObject, ChildIndex(r.m_localShapeInfo));
        if (!impl.QueryAccepts(slot, mask, triggers) ||
            std::find(skip.begin(), skip.end(), slot) != skip.end())
            return m_closestHitFraction;
        btVector3 n = normalInWorldSpace
                          ? r.m_hitNormalLocal
                          : r.m_hitCollisionObject->getWorldTransform().getBasis() * r.m_hitNormalLocal;
        // A collider can be hit more than once, so an existing entry is replaced only by an
        // earlier hit.
        auto it = std::find_if(hits.begin(), hits.end(), [&](const Hit& h) { return h.slot == slot; });
        if (it == hits.end())
            hits.push_back({slot, r.m_hitFraction, r.m_hitPointLocal, n});
        else if (r.m_hitFraction < it->fraction)
            *it = {slot, r.m_hitFraction, r.m_hitPointLocal, n};
        if (!all)
            m_closestHitFraction = std::min(m_closestHitFraction, r.m_hitFraction);
        return all ? m_closestHitFraction : r.m_hitFraction;
    }
};

// Every trigger a swept shape meets (or, swept from a trigger, every solid collider it meets).
struct PathSweep : btCollisionWorld::ConvexResultCallback {
    const PhysicsWorld::Impl& impl;
    const btCollisionObject* mover;
    bool wantTriggers;
    std::vector<std::uint32_t> found;

    PathSweep(const PhysicsWorld::Impl& impl, const btCollisionObject* mover, bool wantTriggers)
        : impl(impl), mover(mover), wantTriggers(wantTriggers) {}

    // Applies the same filter as real contacts, so a sweep cannot report a trigger that the
    // layers, the rig or the body itself rule out.
    bool needsCollision(btBroadphaseProxy* proxy) const override {
        auto* o = static_cast<const btCollisionObject*>(proxy->m_clientObject);
        return o != mover && PhysicsWorld::Impl::IsTriggerObject(o) == wantTriggers &&
               impl.ShouldPair(mover, o);
    }
    btScalar addSingleResult(btCollisionWorld::LocalConvexResult& r, bool) override {
        found.push_back(impl.ColliderOf(r.m_hitCollisionObject, ChildIndex(r.m_localShapeInfo)));
        return m_closestHitFraction; // keep going: everything on the way counts
    }
};

} // namespace

// A body that moved farther in the step than half its smallest extent is swept from where the step started
// to where it ended, so a trigger it passed right through still sees it.
void PhysicsWorld::Impl::SweepFastBodies() {
    for (std::uint32_t s : stepBodies) {
        BodyRec& b = bodies[s];
        if (!b.alive || !b.inWorld)
            continue;
        const btTransform end = b.rb->getWorldTransform();
        // Compares squares to avoid a root. The path is a straight line between the two
        // centre-of-mass positions, so pure turning does not trigger a sweep.
        if ((end.getOrigin() - b.stepStart.getOrigin()).length2() <= b.sweepDistance * b.sweepDistance)
            continue;
        // The recorded transforms are those of the centre of mass; this leads from there back to
        // the body's frame, in which the collider poses are given.
        const btTransform toBody(btQuaternion::getIdentity(), -b.localCom);
        for (std::uint32_t slot : b.colliders) {
            ColliderRec& c = colliders[slot];
            if (!ColliderActive(c) || !c.shape->isConvex())
                continue;
            const btTransform local = toBody * LocalTransform(c);
            const bool trigger = c.desc.isTrigger;
            if (trigger && !c.inWorld)
                continue;
            // A solid collider looks for triggers and moves as its body; a trigger looks for solid
            // objects and moves as itself. Two triggers passing through each other are not swept.
            PathSweep cb(*this, trigger ? c.object.get() : b.rb.get(), !trigger);
            world.convexSweepTest(static_cast<const btConvexShape*>(c.shape.get()), b.stepStart * local,
                                  end * local, cb, 0);
            // The mover comes first in the pair, whether it is the trigger or not, and the pair is
            // observed as a trigger overlap in either case.
            for (std::uint32_t other : cb.found)
                if (other != None && other != slot)
                    sweptTriggers.emplace_back(slot, other);
        }
    }
}

std::vector<std::uint32_t> PhysicsWorld::Impl::Overlaps(Vector3 center, float radius, std::uint32_t mask,
                                                        bool triggers) const {
    btSphereShape sphere(std::max(radius, 1e-4f));
    // Lives only for this call and is never added to the world, so it neither disturbs the
    // simulation nor turns up in other queries.
    btCollisionObject query;
    query.setCollisionShape(&sphere);
    query.setWorldTransform(btTransform(btQuaternion::getIdentity(), ToBt(center)));
    OverlapCallback cb(*this, &query, mask, triggers);
    const_cast<btDiscreteDynamicsWorld&>(world).contactTest(&query, cb);
    // Sorting lets unique remove repeats and also gives results in slot order, the same from one
    // call to the next.
    std::sort(cb.found.begin(), cb.found.end());
    cb.found.erase(std::unique(cb.found.begin(), cb.found.end()), cb.found.end());
    return cb.found;
}

// Swaps the sides and negates everything that has a direction. Where a box on the floor sees a
// normal of (0, 1, 0), the floor sees (0, -1, 0); points and separations hold for both.
ContactReport ContactReport::Flipped() const {
    ContactReport r = *this;
    std::swap(r.collider[0], r.collider[1]);
    std::swap(r.body[0], r.body[1]);
    std::swap(r.colliderOwner[0], r.colliderOwner[1]);
    std::swap(r.bodyOwner[0], r.bodyOwner[1]);
    for (int i = 0; i < r.pointCount; ++i)
        r.points[i].normal = -r.points[i].normal;
    r.relativeVelocity = -r.relativeVelocity;
    r.impulse = -r.impulse;
    return r;
}

// ---------------------------------------------------------------------------------------------------------

PhysicsWorld::PhysicsWorld() : impl(std::make_unique<Impl>()) {}
// Defined here because the smart pointer needs the complete Impl type to delete it.
PhysicsWorld::~PhysicsWorld() = default;

void PhysicsWorld::SetGravity(Vector3 gravity) {
    impl->gravity = gravity;
    impl->world.setGravity(ToBt(gravity));
    // Bodies do not follow the world's gravity by themselves, as ApplyFlags opts them out, so the
    // new value goes to each one. Sleeping ones are woken, or they would keep resting under the
    // old gravity.
    for (BodyRec& b : impl->bodies)
        if (b.alive) {
            b.rb->setGravity(b.desc.useGravity && !b.desc.isKinematic ? ToBt(gravity) : btVector3(0, 0, 0));
            if (b.inWorld && !b.desc.isKinematic)
                b.rb->activate(true);
        }
}
Vector3 PhysicsWorld::Gravity() const {
    return impl->gravity;
}
void PhysicsWorld::SetQueriesHitTriggers(bool hit) {
    impl->queriesHitTriggers = hit;
}
bool PhysicsWorld::QueriesHitTriggers() const {
    return impl->queriesHitTriggers;
}

void PhysicsWorld::SetLayerCollision(int layerA, int layerB, bool collide) {
    CheckLayer(layerA);
    CheckLayer(layerB);
    // Nothing changes, so the walk over all objects in Refilter is spared.
    if (impl->LayersCollide(layerA, layerB) == collide)
        return;
    // Called for both orders to keep the matrix symmetric. For a layer against itself it sets the
    // same bit twice.
    auto set = [&](int a, int b) {
        if (collide)
            impl->matrix[a] |= 1u << b;
        else
            impl->matrix[a] &= ~(1u << b);
    };
    set(layerA, layerB);
    set(layerB, layerA);
    impl->Refilter();
}
bool PhysicsWorld::LayersCollide(int layerA, int layerB) const {
    CheckLayer(layerA);
    CheckLayer(layerB);
    return impl->LayersCollide(layerA, layerB);
}
void PhysicsWorld::SetSolverIterations(int iterations) {
    impl->world.getSolverInfo().m_numIterations = std::max(1, iterations);
}
int PhysicsWorld::SolverIterations() const {
    return impl->world.getSolverInfo().m_numIterations;
}
void PhysicsWorld::SetSubsteps(int substeps) {
    impl->substeps = std::max(1, substeps);
}
int PhysicsWorld::Substeps() const {
    return impl->substeps;
}
std::uint32_t PhysicsWorld::NewRig() {
    // The first result is 1, as 0 means no rig. CreateBody and SetBodyRig raise the counter too:
    // after a body was given rig 7, the next fresh one is 8.
    return ++impl->lastRig;
}

void PhysicsWorld::Step(float dt) {
    impl->Step(dt);
}
const std::vector<TriggerReport>& PhysicsWorld::TriggerReports() const {
    return impl->triggerReports;
}
const std::vector<ContactReport>& PhysicsWorld::ContactReports() const {
    return impl->contactReports;
}
// Collects without stepping, for instance to receive ends queued by a destroy. The previous
// reports are replaced.
void PhysicsWorld::CollectReports() {
    impl->CollectReports();
}
std::size_t PhysicsWorld::LiveContactCount() const {
    return impl->tracker.Count(false);
}
std::size_t PhysicsWorld::LiveTriggerCount() const {
    return impl->tracker.Count(true);
}

// ---- bodies ----

BodyId PhysicsWorld::CreateBody(const BodyDesc& desc) {
    // Checked before a slot is acquired, so a bad layer leaves no half-made record.
    CheckLayer(desc.layer);
    const std::uint32_t slot = impl->bodies.Acquire();
    BodyRec& b = impl->bodies[slot];
    b.desc = desc;
    b.empty = std::make_unique<btEmptyShape>();
    // Starts with zero mass; RebuildBody sets the real mass and inertia through ApplyMassProps.
    btRigidBody::btRigidBodyConstructionInfo info(0, nullptr, b.empty.get());
    b.rb = std::make_unique<btRigidBody>(info);
    // The filter and the manifold code identify the body by these, so they must be in place before
    // RebuildBody adds it to the world.
    b.rb->setUserIndex(static_cast<int>(ObjectKind::Body));
    b.rb->setUserIndex2(static_cast<int>(slot));
    b.rb->setSleepingThresholds(desc.sleepLinearThreshold, desc.sleepAngularThreshold);
    impl->lastRig = std::max(impl->lastRig, desc.rig);
    btTransform t = ToBt(Pose{desc.pose.position, desc.pose.rotation.Normalized()});
    b.rb->setWorldTransform(t);
    b.rb->setInterpolationWorldTransform(t);
    // Before RebuildBody, because the gravity flag has to be set when the body is added.
    impl->ApplyFlags(b);
    impl->RebuildBody(slot);
    return {slot, b.generation};
}

void PhysicsWorld::DestroyBody(BodyId id) {
    BodyRec& b = impl->Body(id);
    // Iterates over a copy, since DestroyJoint removes itself from b.joints.
    for (std::uint32_t j : std::vector<std::uint32_t>(b.joints))
        DestroyJoint({j, impl->joints[j].generation});
    // Done while the colliders still point to the body, so the end reports name it.
    impl->EndPairsOf(b.colliders);
    impl->RemoveBodyFromWorld(b);
    // Read now, because the Bullet body that holds the pose is freed below.
    btTransform world = Impl::BodyTransform(b);
    for (std::uint32_t s : b.colliders) {
        ColliderRec& c = impl->colliders[s];
        // The colliders outlive the body and become static where they are: their poses change from
        // the body's frame to world space.
        c.pose = FromBt(world * ToBt(c.pose));
        c.body = None;
    }
    std::vector<std::uint32_t> orphans = std::move(b.colliders);
    b.rb.reset();
    b.compound.reset();
    b.empty.reset();
    impl->bodies.Release(id.index);
    // Comes after the body is gone; the solid ones get a world object of their own for the first
    // time here.
    for (std::uint32_t s : orphans)
        impl->RefreshColliderObject(s);
}

bool PhysicsWorld::IsValid(BodyId id) const {
    return impl->bodies.IsValid(id);
}

void PhysicsWorld::SetBodyEnabled(BodyId id, bool enabled) {
    BodyRec& b = impl->Body(id);
    if (b.enabled == enabled)
        return;
    b.enabled = enabled;
    if (!enabled) {
        // The ends are queued first, then the body leaves, and only then are the joints refreshed,
        // because they check whether their bodies are in the world. Enabling follows the same
        // logic: body first, joints after.
        impl->EndPairsOf(b.colliders);
        impl->RemoveBodyFromWorld(b);
        impl->RefreshJointsOf(b);
    } else {
        impl->AddBodyToWorld(b);
        b.rb->activate(true);
        impl->RefreshJointsOf(b);
    }
    // Triggers on the body enter or leave the world with it.
    for (std::uint32_t s : b.colliders)
        impl->RefreshColliderObject(s);
}
bool PhysicsWorld::IsBodyEnabled(BodyId id) const {
    return impl->Body(id).enabled;
}
std::uint64_t PhysicsWorld::BodyOwner(BodyId id) const {
    return impl->Body(id).desc.owner;
}

Pose PhysicsWorld::GetPose(BodyId id) const {
    return FromBt(Impl::BodyTransform(impl->Body(id)));
}

void PhysicsWorld::SetPose(BodyId id, const Pose& pose) {
    BodyRec& b = impl->Body(id);
    btTransform t = Impl::ComTransform(b, ToBt(Pose{pose.position, pose.rotation.Normalized()}));
    b.rb->setWorldTransform(t);
    // Without this Bullet could read the jump as movement.
    b.rb->setInterpolationWorldTransform(t);
    // A teleport overrides a move requested earlier in the frame. Queued forces and the velocity
    // stay.
    b.moveToPosition = b.moveToRotation = false;
    if (b.inWorld) {
        impl->world.updateSingleAabb(b.rb.get());
        b.rb->activate(true);
    }
    impl->SyncBodyTriggers(b);
}

void PhysicsWorld::MovePosition(BodyId id, Vector3 position) {
    BodyRec& b = impl->Body(id);
    // Carried out in the next Step; a later call before that replaces the target.
    b.moveToPosition = true;
    b.movePosition = position;
    b.rb->activate(true);
}
void PhysicsWorld::MoveRotation(BodyId id, Quaternion rotation) {
    BodyRec& b = impl->Body(id);
    b.moveToRotation = true;
    b.moveRotation = rotation;
    b.rb->activate(true);
}

Vector3 PhysicsWorld::GetVelocity(BodyId id) const {
    return FromBt(impl->Body(id).rb->getLinearVelocity());
}
void PhysicsWorld::SetVelocity(BodyId id, Vector3 v) {
    BodyRec& b = impl->Body(id);
    // Takes effect at once, not at the next step, with locked axes left at zero.
    b.rb->setLinearVelocity(ToBt(v) * b.rb->getLinearFactor());
    b.rb->activate(true);
}
Vector3 PhysicsWorld::GetAngularVelocity(BodyId id) const {
    return FromBt(impl->Body(id).rb->getAngularVelocity());
}
void PhysicsWorld::SetAngularVelocity(BodyId id, Vector3 w) {
    BodyRec& b = impl->Body(id);
    b.rb->setAngularVelocity(ToBt(w) * b.rb->getAngularFactor());
    impl->ClampAngular(b);
    b.rb->activate(true);
}

bool PhysicsWorld::IsKinematic(BodyId id) const {
    return impl->Body(id).desc.isKinematic;
}
void PhysicsWorld::SetKinematic(BodyId id, bool kinematic) {
    BodyRec& b = impl->Body(id);
    if (b.desc.isKinematic == kinematic)
        return;
    bool wasIn = b.inWorld;
    // The filter treats kinematic and dynamic bodies differently, so the body leaves the world and
    // re-enters to have its pairs decided again.
    impl->RemoveBodyFromWorld(b);
    b.desc.isKinematic = kinematic;
    if (kinematic) {
        // Otherwise the last dynamic velocity would still be there while the body is moved by
        // poses.
        b.rb->setLinearVelocity(btVector3(0, 0, 0));
        b.rb->setAngularVelocity(btVector3(0, 0, 0));
    }
    b.rb->setInterpolationWorldTransform(b.rb->getWorldTransform());
    impl->ApplyFlags(b);
    impl->ApplyMassProps(b);
    if (wasIn)
        impl->AddBodyToWorld(b);
    b.rb->activate(true);
}
float PhysicsWorld::GetMass(BodyId id) const {
    return impl->Body(id).desc.mass;
}
void PhysicsWorld::SetMass(BodyId id, float mass) {
    BodyRec& b = impl->Body(id);
    // Keeps the value as given, so GetMass returns it; ApplyMassProps raises it to a usable
    // minimum for Bullet.
    b.desc.mass = mass;
    impl->ApplyMassProps(b);
}
bool PhysicsWorld::GetUseGravity(BodyId id) const {
    return impl->Body(id).desc.useGravity;
}
void PhysicsWorld::SetUseGravity(BodyId id, bool use) {
    BodyRec& b = impl->Body(id);
    b.desc.useGravity = use;
    b.rb->setGravity(use && !b.desc.isKinematic ? ToBt(impl->gravity) : btVector3(0, 0, 0));
    if (b.inWorld)
        b.rb->activate(true);
}
float PhysicsWorld::GetDrag(BodyId id) const {
    return impl->Body(id).desc.drag;
}
float PhysicsWorld::GetAngularDrag(BodyId id) const {
    return impl->Body(id).desc.angularDrag;
}
void PhysicsWorld::SetSleepThresholds(BodyId id, float linear, float angular) {
    BodyRec& b = impl->Body(id);
    b.desc.sleepLinearThreshold = std::max(linear, 0.0f);
    b.desc.sleepAngularThreshold = std::max(angular, 0.0f);
    b.rb->setSleepingThresholds(b.desc.sleepLinearThreshold, b.desc.sleepAngularThreshold);
}
void PhysicsWorld::SetDrag(BodyId id, float drag) {
    BodyRec& b = impl->Body(id);
    b.desc.drag = drag;
    // Bullet takes both dampings in one call, so the other one is passed again. The stored values
    // stay unclamped.
    b.rb->setDamping(Mathf::Clamp01(b.desc.drag), Mathf::Clamp01(b.desc.angularDrag));
}
void PhysicsWorld::SetAngularDrag(BodyId id, float drag) {
    BodyRec& b = impl->Body(id);
    b.desc.angularDrag = drag;
    b.rb->setDamping(Mathf::Clamp01(b.desc.drag), Mathf::Clamp01(b.desc.angularDrag));
}
float PhysicsWorld::GetMaxAngularVelocity(BodyId id) const {
    return impl->Body(id).desc.maxAngularVelocity;
}
void PhysicsWorld::SetMaxAngularVelocity(BodyId id, float w) {
    BodyRec& b = impl->Body(id);
    b.desc.maxAngularVelocity = w;
    impl->ClampAngular(b);
}
std::uint32_t PhysicsWorld::GetConstraints(BodyId id) const {
    return impl->Body(id).desc.constraints;
}
void PhysicsWorld::SetConstraints(BodyId id, std::uint32_t constraints) {
    BodyRec& b = impl->Body(id);
    b.desc.constraints = constraints;
    // Also wakes a dynamic body, so one that was resting against a released axis begins to move.
    impl->ApplyFlags(b);
    // A newly locked axis stops moving at once.
    b.rb->setLinearVelocity(b.rb->getLinearVelocity() * b.rb->getLinearFactor());
    b.rb->setAngularVelocity(b.rb->getAngularVelocity() * b.rb->getAngularFactor());
    if (b.desc.isKinematic)
        b.rb->setActivationState(DISABLE_DEACTIVATION);
}
void PhysicsWorld::SetContinuous(BodyId id, bool continuous) {
    BodyRec& b = impl->Body(id);
    b.desc.continuous = continuous;
    impl->ApplyContinuous(b);
}
int PhysicsWorld::GetBodyLayer(BodyId id) const {
    return impl->Body(id).desc.layer;
}
void PhysicsWorld::SetBodyLayer(BodyId id, int layer) {
    CheckLayer(layer);
    BodyRec& b = impl->Body(id);
    if (b.desc.layer == layer)
        return;
    // Affects the body's solid shape only; its triggers and all queries go by the colliders' own
    // layers.
    b.desc.layer = layer;
    // A body outside the world has no pairs, and they are decided with the new layer when it
    // enters.
    if (b.inWorld)
        impl->Refilter();
}
std::uint32_t PhysicsWorld::GetBodyRig(BodyId id) const {
    return impl->Body(id).desc.rig;
}
void PhysicsWorld::SetBodyRig(BodyId id, std::uint32_t rig) {
    BodyRec& b = impl->Body(id);
    if (b.desc.rig == rig)
        return;
    b.desc.rig = rig;
    impl->lastRig = std::max(impl->lastRig, rig);
    if (b.inWorld)
        impl->Refilter();
}

void PhysicsWorld::AddForce(BodyId id, Vector3 force, ForceMode mode) {
    BodyRec& b = impl->Body(id);
    if (b.desc.isKinematic)
        return;
    float mass = std::max(b.desc.mass, 1e-6f);
    // The four modes end up as two sums. With mass 2, an acceleration of 5 adds a force of 10, and
    // an impulse of 10 adds a velocity of 5.
    switch (mode) {
    case ForceMode::Force:
        b.pendingForce += force;
        break;
    case ForceMode::Acceleration:
        b.pendingForce += force * mass;
        break;
    case ForceMode::Impulse:
        b.pendingDv += force / mass;
        break;
    case ForceMode::VelocityChange:
        b.pendingDv += force;
        break;
    }
    b.rb->activate(true);
}

void PhysicsWorld::AddTorque(BodyId id, Vector3 torque, ForceMode mode) {
    BodyRec& b = impl->Body(id);
    if (b.desc.isKinematic)
        return;
    switch (mode) {
    case ForceMode::Force:
        b.pendingTorque += torque;
        break;
    case ForceMode::Acceleration: {
        // Angular acceleration regardless of inertia: torque = I * alpha, in world axes.
        btVector3 t = b.rb->getInvInertiaTensorWorld().inverse() * ToBt(torque);
        b.pendingTorque += FromBt(t);
        break;
    }
    case ForceMode::Impulse:
        // Uses the inertia for the orientation at the time of the call, not at the start of the
        // step.
        b.pendingDw += FromBt(b.rb->getInvInertiaTensorWorld() * ToBt(torque));
        break;
    case ForceMode::VelocityChange:
        b.pendingDw += torque;
        break;
    }
    b.rb->activate(true);
}

void PhysicsWorld::AddForceAtPosition(BodyId id, Vector3 force, Vector3 point, ForceMode mode) {
    BodyRec& b = impl->Body(id);
    if (b.desc.isKinematic)
        return;
    float mass = std::max(b.desc.mass, 1e-6f);
    // The arm runs from the centre of mass, so a force through it causes no turning.
    Vector3 r = point - FromBt(b.rb->getCenterOfMassPosition());
    switch (mode) {
    case ForceMode::Force:
    case ForceMode::Acceleration: {
        Vector3 f = mode == ForceMode::Force ? force : force * mass;
        b.pendingForce += f;
        // An arm of (1, 0, 0) and a force of (0, 2, 0) give a torque of (0, 0, 2). It is fixed now
        // and does not follow the body as it turns during the step.
        b.pendingTorque += Vector3::Cross(r, f);
        break;
    }
    case ForceMode::Impulse:
    case ForceMode::VelocityChange: {
        // A velocity change is converted to the impulse that produces it in the centre of mass, so
        // both modes share one queue.
        Vector3 j = mode == ForceMode::Impulse ? force : force * mass;
        b.pendingPointImpulses.emplace_back(ToBt(j), ToBt(point));
        break;
    }
    }
    b.rb->activate(true);
}

void PhysicsWorld::AddExplosionForce(BodyId id, float power, Vector3 center, float radius,
                                     float upwardsModifier, ForceMode mode) {
    BodyRec& b = impl->Body(id);
    Vector3 position = FromBt(b.rb->getCenterOfMassPosition());
    float distance = Vector3::Distance(position, center);
    if (radius > 0 && distance > radius)
        return;
    // Lowering the origin tilts the push upward, while the falloff still uses the real centre. A
    // body exactly at the lowered origin has no direction and is pushed straight up.
    Vector3 from = center - Vector3::up() * upwardsModifier;
    Vector3 direction = (position - from).Normalized();
    if (direction == Vector3::zero())
        direction = Vector3::up();
    // Fades linearly: power 100 and radius 4 at distance 1 leave 75, and the edge gets nothing. A
    // radius of 0 or less means no limit and no fading.
    float falloff = radius > 0 ? 1.0f - distance / radius : 1.0f;
    AddForce(id, direction * (power * falloff), mode);
}

bool PhysicsWorld::IsSleeping(BodyId id) const {
    const BodyRec& b = impl->Body(id);
    return !b.desc.isKinematic && b.rb->getActivationState() == ISLAND_SLEEPING;
}
void PhysicsWorld::Sleep(BodyId id) {
    BodyRec& b = impl->Body(id);
    if (b.desc.isKinematic)
        return;
    // The velocities are cleared first, so the body does not carry on with the old motion when it
    // is woken.
    b.rb->setLinearVelocity(btVector3(0, 0, 0));
    b.rb->setAngularVelocity(btVector3(0, 0, 0));
    b.rb->setActivationState(ISLAND_SLEEPING);
}
void PhysicsWorld::WakeUp(BodyId id) {
    impl->Body(id).rb->activate(true);
}

// ---- colliders ----

ColliderId PhysicsWorld::CreateCollider(const ColliderDesc& desc, BodyId body, const Pose& pose) {
    CheckLayer(desc.layer);
    std::uint32_t bodySlot = None;
    if (body) {
        // Called for its check alone: a stale handle throws before anything has been created.
        impl->Body(body);
        bodySlot = body.index;
    }
    // Building the shape can throw, so it comes before the slot is acquired.
    auto shape = impl->MakeShape(desc);
    const std::uint32_t slot = impl->colliders.Acquire();
    ColliderRec& c = impl->colliders[slot];
    c.desc = desc;
    c.pose = Pose{pose.position, pose.rotation.Normalized()};
    c.shape = std::move(shape);
    c.body = bodySlot;
    if (bodySlot != None) {
        impl->bodies[bodySlot].colliders.push_back(slot);
        // A trigger does not change the body's shape or mass, so the body is spared a rebuild and
        // stays asleep if it was.
        if (!desc.isTrigger)
            impl->RebuildBody(bodySlot);
    }
    impl->RefreshColliderObject(slot);
    return {slot, c.generation};
}

void PhysicsWorld::DestroyCollider(ColliderId id) {
    ColliderRec& c = impl->Collider(id);
    // Has to come first, as the end reports read the collider's record and its body link.
    impl->EndPairsOf({id.index});
    impl->RemoveColliderObject(c);
    std::uint32_t bodySlot = c.body;
    bool solid = !c.desc.isTrigger;
    if (bodySlot != None) {
        auto& list = impl->bodies[bodySlot].colliders;
        list.erase(std::remove(list.begin(), list.end(), id.index), list.end());
    }
    c.body = None;
    // Replaces the body's shape while this collider's shape still exists; freeing it below would
    // otherwise leave the body with a dangling pointer.
    if (bodySlot != None && solid)
        impl->RebuildBody(bodySlot);
    c.object.reset();
    c.shape.reset();
    impl->colliders.Release(id.index);
}

bool PhysicsWorld::IsValid(ColliderId id) const {
    return impl->colliders.IsValid(id);
}

void PhysicsWorld::UpdateCollider(ColliderId id, const ColliderDesc& desc) {
    CheckLayer(desc.layer);
    ColliderRec& c = impl->Collider(id);
    // A reference to the stored description, not a copy: once c.desc is assigned, `was` shows the
    // new values. That is why layerChanged is worked out before the assignment.
    const ColliderDesc& was = c.desc;
    const bool sameShape = was.shape == desc.shape && was.center == desc.center && was.size == desc.size &&
                           was.radius == desc.radius && was.height == desc.height &&
                           was.direction == desc.direction && was.points == desc.points;
    if (sameShape && was.isTrigger == desc.isTrigger) {
        // Materials, layer and owner change in place: pairs and manifolds stay, so a sleeping body keeps
        // its contacts and nothing wakes.
        const bool layerChanged = was.layer != desc.layer;
        c.desc = desc;
        if (c.body != None && !desc.isTrigger)
            impl->ApplyMaterial(impl->bodies[c.body]);
        if (c.object) {
            c.object->setFriction(desc.friction);
            c.object->setRestitution(desc.bounciness);
        }
        // A solid collider on a body is never inWorld itself. Its layer matters to queries alone,
        // which read it directly, so no pairs have to be redone.
        if (layerChanged && c.inWorld)
            impl->Refilter();
        return;
    }
    // Before any change, so an invalid shape leaves the collider as it was.
    auto shape = impl->MakeShape(desc);
    // Switching between solid and trigger changes the kind of report, so the live pairs end as
    // what they were and may begin anew as the other.
    if (desc.isTrigger != c.desc.isTrigger)
        impl->EndPairsOf({id.index});
    else
        impl->WakePartners(id.index); // their manifolds with the old shape go; they must look again
    bool wasSolidOnBody = c.body != None && !c.desc.isTrigger;
    impl->RemoveColliderObject(c);
    c.desc = desc;
    // Keeps the old shape alive until the body and the collider's object have been pointed at the
    // new one.
    std::unique_ptr<btCollisionShape> old = std::move(c.shape);
    c.shape = std::move(shape);
    // Covers a solid that stays solid, one that becomes a trigger and has to leave the body's
    // shape, and a trigger that becomes solid and has to join it.
    if (c.body != None && (wasSolidOnBody || !desc.isTrigger))
        impl->RebuildBody(c.body);
    impl->RefreshColliderObject(id.index);
}

const ColliderDesc& PhysicsWorld::GetColliderDesc(ColliderId id) const {
    return const_cast<Impl&>(*impl).Collider(id).desc;
}

void PhysicsWorld::SetColliderPose(ColliderId id, const Pose& pose) {
    ColliderRec& c = impl->Collider(id);
    c.pose = Pose{pose.position, pose.rotation.Normalized()};
    // Moving a solid collider shifts the centre of mass and the inertia, so the body is rebuilt
    // and, if dynamic and in the world, woken. A trigger or static collider simply has its object
    // moved.
    if (c.body != None && !c.desc.isTrigger) {
        impl->RebuildBody(c.body);
        return;
    }
    if (c.object) {
        c.object->setWorldTransform(impl->ColliderWorldTransform(c));
        if (c.inWorld)
            impl->world.updateSingleAabb(c.object.get());
    }
}

void PhysicsWorld::AttachCollider(ColliderId id, BodyId body, const Pose& pose) {
    ColliderRec& c = impl->Collider(id);
    std::uint32_t target = None;
    if (body) {
        // Both handles are checked before the collider is taken off its old body.
        impl->Body(body);
        target = body.index;
    }
    impl->EndPairsOf({id.index});
    impl->RemoveColliderObject(c);
    std::uint32_t old = c.body;
    if (old != None) {
        auto& list = impl->bodies[old].colliders;
        list.erase(std::remove(list.begin(), list.end(), id.index), list.end());
    }
    c.body = target;
    // Given in the new body's frame, or in world space when there is none; the old pose is not
    // converted.
    c.pose = Pose{pose.position, pose.rotation.Normalized()};
    if (target != None)
        impl->bodies[target].colliders.push_back(id.index);
    // Both bodies change shape and mass when a solid collider moves over. The old one goes first,
    // so its shape no longer refers to the collider.
    if (old != None && !c.desc.isTrigger)
        impl->RebuildBody(old);
    if (target != None && !c.desc.isTrigger)
        impl->RebuildBody(target);
    impl->RefreshColliderObject(id.index);
}

BodyId PhysicsWorld::ColliderBody(ColliderId id) const {
    return impl->BodyHandle(const_cast<Impl&>(*impl).Collider(id).body);
}

void PhysicsWorld::SetColliderEnabled(ColliderId id, bool enabled) {
    ColliderRec& c = impl->Collider(id);
    if (c.enabled == enabled)
        return;
    // Ended before the flag changes, while the collider still counts as present.
    if (!enabled)
        impl->EndPairsOf({id.index});
    c.enabled = enabled;
    if (c.body != None && !c.desc.isTrigger)
        impl->RebuildBody(c.body);
    impl->RefreshColliderObject(id.index);
}
bool PhysicsWorld::IsColliderEnabled(ColliderId id) const {
    return const_cast<Impl&>(*impl).Collider(id).enabled;
}
std::uint64_t PhysicsWorld::ColliderOwner(ColliderId id) const {
    return const_cast<Impl&>(*impl).Collider(id).desc.owner;
}

// ---- joints ----

JointId PhysicsWorld::CreateJoint(const JointDesc& desc) {
    BodyRec& a = impl->Body(desc.body);
    BodyRec* b = desc.connectedBody ? &impl->Body(desc.connectedBody) : nullptr;
    if (b == &a)
        throw std::invalid_argument("a joint needs two different bodies");
    // Frames are kept relative to each body's centre of mass, where Bullet's body frames sit.
    btTransform bodyFrame = impl->JointFrame(desc);
    // The same frame in world space, from which both sides are derived.
    btTransform worldFrame = Impl::BodyTransform(a) * bodyFrame;
    btTransform frameA = a.rb->getWorldTransform().inverse() * worldFrame;
    // By default both sides coincide, so the bodies' present arrangement is the joint's rest pose.
    // A given connected frame replaces this, and the joint then pulls the bodies toward the
    // earlier arrangement.
    btTransform connectedWorld = worldFrame;
    if (desc.hasConnectedFrame) {
        btTransform given =
            ToBt(Pose{desc.connectedFrame.position, desc.connectedFrame.rotation.Normalized()});
        connectedWorld = b ? Impl::BodyTransform(*b) * given : given;
    }
    btTransform frameB = b ? b->rb->getWorldTransform().inverse() * connectedWorld : connectedWorld;
    // Stored relative to the body's own frame and not its centre of mass, so it keeps its meaning
    // when colliders change later.
    Pose connectedFrame = FromBt(b ? Impl::BodyTransform(*b).inverse() * connectedWorld : connectedWorld);

    // Bullet measures limits of its second body relative to its first: the connected side goes first, so
    // limits read as our body's motion relative to what it is joined to.
    btRigidBody& rbFirst = b ? *b->rb : btTypedConstraint::getFixedBody();
    btRigidBody& rbSecond = *a.rb;
    std::unique_ptr<btTypedConstraint> constraint;
    constexpr float d2r = Mathf::Deg2Rad;
    switch (desc.kind) {
    case JointKind::Fixed:
        constraint = std::make_unique<btFixedConstraint>(rbFirst, rbSecond, frameB, frameA);
        break;
    case JointKind::Hinge: {
        // Bullet hinges turn about the frame's z; ours about its x.
        btTransform turn(btQuaternion(btVector3(0, 1, 0), SIMD_HALF_PI));
        auto hinge = std::make_unique<btHingeConstraint>(rbFirst, rbSecond, frameB * turn, frameA * turn);
        if (desc.useLimits)
            hinge->setLimit(desc.lowAngle * d2r, desc.highAngle * d2r,
                            Mathf::Clamp01(desc.limitSoftness) * 0.9f);
        hinge->setParam(BT_CONSTRAINT_ERP, JointErrorCorrection);
        constraint = std::move(hinge);
        break;
    }
    case JointKind::ConeTwist: {
        auto cone = std::make_unique<btConeTwistConstraint>(rbFirst, rbSecond, frameB, frameA);
        cone->setLimit(desc.swing1 * d2r, desc.swing2 * d2r, desc.twist * d2r,
                       Mathf::Clamp01(desc.limitSoftness));
        // Axes 0 to 2 are the positional ones, which are what lets the joint open.
        for (int axis = 0; axis < 3; ++axis)
            cone->setParam(BT_CONSTRAINT_ERP, JointErrorCorrection, axis);
        constraint = std::move(cone);
        break;
    }
    case JointKind::SixDof: {
        auto six = std::make_unique<btGeneric6DofSpring2Constraint>(rbFirst, rbSecond, frameB, frameA);
        six->setLinearLowerLimit(ToBt(desc.linearLower));
        six->setLinearUpperLimit(ToBt(desc.linearUpper));
        // The limits come in degrees and Bullet wants radians.
        six->setAngularLowerLimit(ToBt(desc.angularLower * d2r));
        six->setAngularUpperLimit(ToBt(desc.angularUpper * d2r));
        constraint = std::move(six);
        break;
    }
    }

    // The slot is acquired after everything that can throw.
    const std::uint32_t slot = impl->joints.Acquire();
    JointRec& j = impl->joints[slot];
    j.desc = desc;
    j.bodyA = desc.body.index;
    j.bodyB = b ? desc.connectedBody.index : None;
    j.constraint = std::move(constraint);
    j.connectedFrame = connectedFrame;
    // Both bodies list the joint, so that enabling, disabling or destroying either one reaches it.
    a.joints.push_back(slot);
    if (b)
        b->joints.push_back(slot);
    if (desc.damping > 0)
        impl->dampedJoints.push_back(slot);
    // Adds the joint only if both bodies are in the world; otherwise enabling the missing one does
    // it later.
    impl->RefreshJoint(j);
    a.rb->activate(true);
    if (b)
        b->rb->activate(true);
    return {slot, j.generation};
}

void PhysicsWorld::DestroyJoint(JointId id) {
    if (!IsValid(id))
        throw std::invalid_argument("invalid physics joint");
    JointRec& j = impl->joints[id.index];
    // The world holds a raw pointer to the constraint, so it is taken out before the reset below.
    if (j.inWorld)
        impl->world.removeConstraint(j.constraint.get());
    j.inWorld = false;
    std::erase(impl->dampedJoints, id.index);
    for (std::uint32_t s : {j.bodyA, j.bodyB}) {
        if (s == None)
            continue;
        BodyRec& b = impl->bodies[s];
        b.joints.erase(std::remove(b.joints.begin(), b.joints.end(), id.index), b.joints.end());
        // A body that was held by the joint has to wake, or it would go on hanging where it was.
        if (b.inWorld)
            b.rb->activate(true);
    }
    j.constraint.reset();
    impl->joints.Release(id.index);
}

Pose PhysicsWorld::GetJointConnectedFrame(JointId id) const {
    if (!IsValid(id))
        throw std::invalid_argument("invalid physics joint");
    return impl->joints[id.index].connectedFrame;
}

bool PhysicsWorld::IsValid(JointId id) const {
    return impl->joints.IsValid(id);
}

// ---- queries ----

std::optional<PhysicsHit> PhysicsWorld::Raycast(Vector3 origin, Vector3 direction, float maxDistance,
                                                std::uint32_t layerMask, QueryTriggers triggers) const {
    Vector3 dir = direction.Normalized();
    // Written as a negation so that NaN is refused along with zero and negative distances.
    if (!(maxDistance > 0) || dir == Vector3::zero())
        return std::nullopt;
    // An infinite end point would make the fractions meaningless, so the ray is given a very long
    // finite length.
    if (std::isinf(maxDistance))
        maxDistance = 1e6f;
    btVector3 from = ToBt(origin), to = ToBt(origin + dir * maxDistance);
    RayCallback cb(*impl, layerMask, impl->HitsTriggers(triggers), from, to);
    impl->world.rayTest(from, to, cb);
    if (cb.bestCollider == None)
        return std::nullopt;
    // The fraction counts from 0 to 1 along the ray: 0.25 of 40 m is a distance of 10.
    float distance = cb.m_closestHitFraction * maxDistance;
    return impl->MakeHit(cb.bestCollider, origin + dir * distance, FromBt(cb.normal.normalized()), distance);
}

std::optional<PhysicsHit> PhysicsWorld::SphereCast(Vector3 origin, float radius, Vector3 direction,
                                                   float maxDistance, std::uint32_t layerMask,
                                                   QueryTriggers triggers) const {
    std::vector<PhysicsHit> hits;
    Vector3 dir = direction.Normalized();
    if (!(maxDistance > 0) || dir == Vector3::zero())
        return std::nullopt;
    if (std::isinf(maxDistance))
        maxDistance = 1e6f;
    bool hitTriggers = impl->HitsTriggers(triggers);
    // Colliders the sphere touches at its starting point are found first and left out of the
    // sweep, so this reports the first one it runs into after that.
    std::vector<std::uint32_t> start = impl->Overlaps(origin, radius, layerMask, hitTriggers);
    btSphereShape sphere(std::max(radius, 1e-4f));
    SweepCallback cb(*impl, layerMask, hitTriggers, start, false);
    impl->world.convexSweepTest(&sphere, btTransform(btQuaternion::getIdentity(), ToBt(origin)),
                                btTransform(btQuaternion::getIdentity(), ToBt(origin + dir * maxDistance)),
                                cb);
    // Shortening the sweep does not guarantee a single entry: a far hit can be recorded before a
    // nearer one, so the smallest fraction is picked here.
    const SweepCallback::Hit* best = nullptr;
    for (const auto& h : cb.hits)
        if (!best || h.fraction < best->fraction)
            best = &h;
    if (!best)
        return std::nullopt;
    return impl->MakeHit(best->slot, FromBt(best->point), FromBt(best->normal.normalized()),
                         best->fraction * maxDistance);
}

std::vector<PhysicsHit> PhysicsWorld::SphereCastAll(Vector3 origin, float radius, Vector3 direction,
                                                    float maxDistance, std::uint32_t layerMask,
                                                    QueryTriggers triggers) const {
    std::vector<PhysicsHit> hits;
    Vector3 dir = direction.Normalized();
    if (!(maxDistance > 0) || dir == Vector3::zero())
        return hits;
    if (std::isinf(maxDistance))
        maxDistance = 1e6f;
    bool hitTriggers = impl->HitsTriggers(triggers);
    std::vector<std::uint32_t> start = impl->Overlaps(origin, radius, layerMask, hitTriggers);
    // Unlike SphereCast, colliders touched at the start are included, at distance 0 with the
    // origin as point and a normal against the direction. They come before the swept hits.
    for (std::uint32_t s : start)
        hits.push_back(impl->MakeHit(s, origin, -dir, 0.0f));
    btSphereShape sphere(std::max(radius, 1e-4f));
    SweepCallback cb(*impl, layerMask, hitTriggers, start, true);
    impl->world.convexSweepTest(&sphere, btTransform(btQuaternion::getIdentity(), ToBt(origin)),
                                btTransform(btQuaternion::getIdentity(), ToBt(origin + dir * maxDistance)),
                                cb);
    // By distance, then by slot, so equal distances always come out in the same order.
    std::sort(cb.hits.begin(), cb.hits.end(), [](const SweepCallback::Hit& a, const SweepCallback::Hit& b) {
        return a.fraction != b.fraction ? a.fraction < b.fraction : a.slot < b.slot;
    });
    for (const auto& h : cb.hits)
        hits.push_back(
            impl->MakeHit(h.slot, FromBt(h.point), FromBt(h.normal.normalized()), h.fraction * maxDistance));
    return hits;
}

std::vector<ColliderId> PhysicsWorld::OverlapSphere(Vector3 center, float radius, std::uint32_t layerMask,
                                                    QueryTriggers triggers) const {
    std::vector<ColliderId> result;
    // Each collider appears once, in slot order, as Overlaps returns them.
    for (std::uint32_t s : impl->Overlaps(center, radius, layerMask, impl->HitsTriggers(triggers)))
        result.push_back(impl->ColliderHandle(s));
    return result;
}

} // namespace Orvo
