/*
 * Builds and drives the Bullet bodies behind BodyId handles. Each record keeps the requested
 * settings in desc, and the Apply methods translate them into Bullet state, so they can be run
 * again whenever a setting or the shape changes. Bullet places a body by its centre of mass while
 * callers use the body origin; RebuildBody computes the offset between the two, and pose reads and
 * writes convert through it. CreateBody applies flags and then runs RebuildBody, which sets shape,
 * mass, material and world membership. Forces are not applied here but collected in pending
 * fields.
 */
#include "engine/physics/backend/PhysicsWorldImpl.h"

// Bodies: shapes made of their colliders, mass, flags, motion and forces.

namespace Orvo {

// Serves as a weight for the centre of mass, so rough values are enough. An unlisted shape gives
// 0.
float PhysicsWorld::Impl::Volume(const ColliderDesc& d) {
    constexpr float pi = 3.14159265f;
    switch (d.shape) {
    case ColliderShape::Box:
        return std::fabs(d.size.x * d.size.y * d.size.z);
    case ColliderShape::Sphere:
        return 4.0f / 3.0f * pi * d.radius * d.radius * d.radius;
    case ColliderShape::Capsule: {
        // The height includes both round ends. Radius 0.5 and height 2 leave a cylinder of length
        // 1: about 0.785 plus 0.524 for the ends, 1.309 in all. A height below the diameter is
        // treated as a plain sphere.
        float r = d.radius, h = std::max(d.height - 2 * r, 0.0f);
        return pi * r * r * h + 4.0f / 3.0f * pi * r * r * r;
    }
    case ColliderShape::Convex: {
        // Uses the bounding box of the points, not the true hull volume. Starting from the first
        // point keeps the box from being stretched to the origin; an empty list gives 0.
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

void PhysicsWorld::Impl::ApplyMassProps(BodyRec& b) {
    btRigidBody& rb = *b.rb;
    // Bullet treats mass 0 as immovable, which is what a kinematic body needs: contacts and forces
    // cannot push it. The same rule is why a dynamic mass is kept above zero below.
    if (b.desc.isKinematic) {
        rb.setMassProps(0, btVector3(0, 0, 0));
    } else {
        float mass = std::max(b.desc.mass, 1e-6f);
        // Fallback for a body without solid colliders, since Bullet's empty shape cannot compute
        // an inertia. Mass 2 gives 0.2 on each axis.
        btVector3 inertia(mass * 0.1f, mass * 0.1f, mass * 0.1f);
        if (b.solidCount > 0)
            rb.getCollisionShape()->calculateLocalInertia(mass, inertia);
        // Besides the inverse mass, this recomputes the gravity force from the acceleration given
        // to setGravity, so it may run after ApplyFlags.
        rb.setMassProps(mass, inertia);
    }
    // setMassProps only changes the local inertia; the world-space tensor that AddTorque reads has
    // to be refreshed for the current rotation.
    rb.updateInertiaTensor();
}

void PhysicsWorld::Impl::ApplyFlags(BodyRec& b) {
    btRigidBody& rb = *b.rb;
    int flags = rb.getCollisionFlags() & ~(btCollisionObject::CF_KINEMATIC_OBJECT);
    if (b.desc.isKinematic) {
        rb.setCollisionFlags(flags | btCollisionObject::CF_KINEMATIC_OBJECT);
        // A kinematic body must not fall asleep, or its movement would stop being passed on to the
        // bodies it touches.
        rb.setActivationState(DISABLE_DEACTIVATION);
    } else {
        rb.setCollisionFlags(flags);
        // Forced, because the plain setter refuses to leave DISABLE_DEACTIVATION, and a body that
        // was kinematic would then never sleep again.
        rb.forceActivationState(ACTIVE_TAG);
        rb.setDeactivationTime(0);
    }
    // Without this flag Bullet overwrites the body's gravity with the world's when the body is
    // added, and useGravity would have no effect.
    rb.setFlags(BT_DISABLE_WORLD_GRAVITY);
    rb.setGravity(b.desc.useGravity && !b.desc.isKinematic ? ToBt(gravity) : btVector3(0, 0, 0));
    const std::uint32_t c = b.desc.constraints;
    // A factor of 0 cancels motion along that world axis. FreezePositionY alone gives (1, 0, 1).
    rb.setLinearFactor(
        btVector3(c & FreezePositionX ? 0 : 1, c & FreezePositionY ? 0 : 1, c & FreezePositionZ ? 0 : 1));
    rb.setAngularFactor(
        btVector3(c & FreezeRotationX ? 0 : 1, c & FreezeRotationY ? 0 : 1, c & FreezeRotationZ ? 0 : 1));
    // Bullet reads damping as the share of velocity lost per second, so it must lie between 0 and
    // 1: 0.25 leaves about three quarters after a second. desc keeps the unclamped value.
    rb.setDamping(Maths::Clamp01(b.desc.drag), Maths::Clamp01(b.desc.angularDrag));
    ApplyContinuous(b);
}

// Depends on solidCount and the current collision shape, so RebuildBody calls it after setting
// both. A motion threshold of 0 switches Bullet's swept test off.
void PhysicsWorld::Impl::ApplyContinuous(BodyRec& b) {
    btRigidBody& rb = *b.rb;
    if (!b.desc.continuous || b.solidCount == 0) {
        rb.setCcdMotionThreshold(0);
        rb.setCcdSweptSphereRadius(0);
        return;
    }
    btVector3 lo, hi;
    rb.getCollisionShape()->getAabb(btTransform::getIdentity(), lo, hi);
    btVector3 ext = (hi - lo) * 0.5f;
    // Half the thinnest side. Half extents of 0.5, 0.2 and 1 give a threshold of 0.1 and a sphere
    // radius of 0.16, so the sweep starts before a step can carry the body through its own
    // thickness, and the sphere stays within the thinnest side.
    float smallest = std::min({ext.x(), ext.y(), ext.z()});
    rb.setCcdMotionThreshold(smallest * 0.5f);
    rb.setCcdSweptSphereRadius(smallest * 0.8f);
}

// The Bullet body gets a single friction and bounce, so the solid colliders are averaged, each
// counting the same whatever its size. Frictions 0.2 and 0.8 give 0.5; with no solid collider the
// defaults apply.
void PhysicsWorld::Impl::ApplyMaterial(BodyRec& b) {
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
void PhysicsWorld::Impl::RebuildBody(std::uint32_t slot) {
    BodyRec& b = bodies[slot];
    bool wasIn = b.inWorld;
    RemoveBodyFromWorld(b);
    // Taken before localCom changes. Converting it back with the new centre further down keeps the
    // body origin in place when colliders come or go.
    const btTransform bodyPose = BodyTransform(b);
    std::vector<std::uint32_t> solids;
    for (std::uint32_t s : b.colliders)
        if (IsSolidChild(colliders[s]))
            solids.push_back(s);
    // Uniform density: the centre of mass is the volume-weighted centre of the solid colliders.
    btVector3 com(0, 0, 0);
    float volume = 0;
    for (std::uint32_t s : solids) {
        // The floor keeps a flat or empty collider from having no weight, so the division below
        // stays valid whenever there is a solid.
        float v = std::max(Volume(colliders[s].desc), 1e-9f);
        com += LocalTransform(colliders[s]).getOrigin() * v;
        volume += v;
    }
    // Volumes 1 at x = 0 and 3 at x = 4 give a centre at x = 3; the shift then places the children
    // at -3 and 1 around the centre of mass.
    b.localCom = volume > 0 ? com / volume : btVector3(0, 0, 0);
    const btTransform shift(btQuaternion::getIdentity(), -b.localCom);
    b.solidCount = static_cast<int>(solids.size());
    b.childColliders.clear();
    b.directCollider = None;
    // The Bullet body still points at the old compound until setCollisionShape, so it is kept
    // alive until the function returns.
    std::unique_ptr<btCompoundShape> oldCompound = std::move(b.compound);
    btCollisionShape* shape = nullptr;
    if (solids.empty()) {
        if (!b.empty)
            b.empty = std::make_unique<btEmptyShape>();
        shape = b.empty.get();
    } else if (solids.size() == 1 && IsIdentity(colliders[solids[0]].pose) &&
               colliders[solids[0]].desc.center == Vector3::zero()) {
        b.directCollider = solids[0];
        shape = colliders[solids[0]].shape.get();
    } else {
        // The first argument turns on Bullet's tree over the children, used from nine colliders
        // up; the second reserves room for them.
        b.compound = std::make_unique<btCompoundShape>(solids.size() > 8, static_cast<int>(solids.size()));
        for (std::uint32_t s : solids) {
            b.compound->addChildShape(shift * LocalTransform(colliders[s]), colliders[s].shape.get());
            // Filled in the same order as the compound's children, so a child index from Bullet
            // leads back to the collider slot.
            b.childColliders.push_back(s);
        }
        shape = b.compound.get();
    }
    b.rb->setCollisionShape(shape);
    const btTransform comPose = ComTransform(b, bodyPose);
    b.rb->setWorldTransform(comPose);
    // Moved together with the world transform, so the change of centre is not taken for motion.
    b.rb->setInterpolationWorldTransform(comPose);
    // These read the shape and solidCount, so they must follow the new shape.
    ApplyMassProps(b);
    ApplyMaterial(b);
    ApplyContinuous(b);
    b.sweepDistance = 0.05f;
    if (!solids.empty()) {
        btVector3 lo, hi;
        shape->getAabb(btTransform::getIdentity(), lo, hi);
        btVector3 ext = (hi - lo) * 0.5f;
        // A quarter of the thinnest side: half extents of 0.5, 0.2 and 1 give 0.1. A body without
        // solids keeps the 0.05 set above.
        b.sweepDistance = std::min({ext.x(), ext.y(), ext.z()}) * 0.5f;
    }
    // A new body has not been in the world yet, so for CreateBody it is the enabled flag that lets
    // it in.
    if (wasIn || b.enabled)
        AddBodyToWorld(b);
    // Its manifolds went with the old shape: awake, it finds its contacts again in the next step
    // instead of losing them while asleep.
    if (b.inWorld && !b.desc.isKinematic)
        b.rb->activate(true);
    for (std::uint32_t s : b.colliders)
        SyncTriggerObject(colliders[s]);
}

BodyId PhysicsWorld::CreateBody(const BodyDesc& desc) {
    CheckLayer(desc.layer);
    const std::uint32_t slot = impl->bodies.Acquire();
    BodyRec& b = impl->bodies[slot];
    b.desc = desc;
    b.empty = std::make_unique<btEmptyShape>();
    // Mass 0 and the empty shape are placeholders; RebuildBody replaces the mass through
    // ApplyMassProps. There is no motion state, so poses are read from the body directly.
    btRigidBody::btRigidBodyConstructionInfo info(0, nullptr, b.empty.get());
    b.rb = std::make_unique<btRigidBody>(info);
    // The two user indices let code that gets a Bullet object back find its kind and its slot.
    b.rb->setUserIndex(static_cast<int>(ObjectKind::Body));
    b.rb->setUserIndex2(static_cast<int>(slot));
    b.rb->setSleepingThresholds(desc.sleepLinearThreshold, desc.sleepAngularThreshold);
    // Keeps lastRig at least as high as a rig number chosen by the caller; SetBodyRig does the
    // same.
    impl->lastRig = std::max(impl->lastRig, desc.rig);
    btTransform t = ToBt(Pose{desc.pose.position, desc.pose.rotation.Normalized()});
    b.rb->setWorldTransform(t);
    b.rb->setInterpolationWorldTransform(t);
    // Gravity is only stored as an acceleration at this point, because the body has no mass yet;
    // ApplyMassProps turns it into a force during the rebuild.
    impl->ApplyFlags(b);
    impl->RebuildBody(slot);
    return impl->bodies.Handle<BodyId>(slot);
}

void PhysicsWorld::DestroyBody(BodyId id) {
    BodyRec& b = impl->Body(id);
    // Loops over a copy, so the loop does not depend on b.joints staying unchanged while joints
    // are destroyed.
    for (std::uint32_t j : std::vector<std::uint32_t>(b.joints))
        DestroyJoint({j, impl->joints[j].generation});
    // Pairs are ended while the colliders still belong to the body and the body is still in the
    // world.
    impl->EndPairsOf(b.colliders);
    impl->RemoveBodyFromWorld(b);
    btTransform world = Impl::BodyTransform(b);
    for (std::uint32_t s : b.colliders) {
        ColliderRec& c = impl->colliders[s];
        // The colliders outlive the body, so their body-relative poses become world poses. With an
        // unrotated body at x = 10, a collider at x = 1 ends up at x = 11.
        c.pose = FromBt(world * ToBt(c.pose));
        c.body = None;
    }
    // The list is moved out because the slot is given up below, yet the colliders can only be
    // refreshed as bodiless ones after that. The Bullet body goes before the shapes it points to.
    std::vector<std::uint32_t> orphans = std::move(b.colliders);
    b.rb.reset();
    b.compound.reset();
    b.empty.reset();
    impl->bodies.Release(id.index);
    for (std::uint32_t s : orphans)
        impl->RefreshColliderObject(s);
}

bool PhysicsWorld::IsValid(BodyId id) const {
    return impl->bodies.IsValid(id);
}

void PhysicsWorld::SetBodyEnabled(BodyId id, bool enabled) {
    BodyRec& b = impl->Body(id);
    // Repeated calls must not end pairs or add the body to the world twice.
    if (b.enabled == enabled)
        return;
    b.enabled = enabled;
    if (!enabled) {
        impl->EndPairsOf(b.colliders);
        impl->RemoveBodyFromWorld(b);
        impl->RefreshJointsOf(b);
    } else {
        impl->AddBodyToWorld(b);
        b.rb->activate(true);
        // Comes after the body has entered or left the world, since the joints are refreshed
        // against that new state.
        impl->RefreshJointsOf(b);
    }
    for (std::uint32_t s : b.colliders)
        impl->RefreshColliderObject(s);
}
bool PhysicsWorld::IsBodyEnabled(BodyId id) const {
    return impl->Body(id).enabled;
}
std::uint64_t PhysicsWorld::BodyOwner(BodyId id) const {
    return impl->Body(id).desc.owner;
}

// Returns the pose of the body origin, not the centre of mass that Bullet stores.
Pose PhysicsWorld::GetPose(BodyId id) const {
    return FromBt(Impl::BodyTransform(impl->Body(id)));
}

void PhysicsWorld::SetPose(BodyId id, const Pose& pose) {
    BodyRec& b = impl->Body(id);
    btTransform t = Impl::ComTransform(b, ToBt(Pose{pose.position, pose.rotation.Normalized()}));
    b.rb->setWorldTransform(t);
    b.rb->setInterpolationWorldTransform(t);
    // Drops targets left by MovePosition or MoveRotation, which would otherwise pull the body away
    // from the new pose.
    b.moveToPosition = b.moveToRotation = false;
    if (b.inWorld) {
        // Refreshes the broadphase box at once, so queries made before the next step look in the
        // new place.
        impl->world.updateSingleAabb(b.rb.get());
        b.rb->activate(true);
    }
    impl->SyncBodyTriggers(b);
}

// Only records the target, so the pose is unchanged on return. A second call replaces the first
// target, and SetPose cancels it.
void PhysicsWorld::MovePosition(BodyId id, Vector3 position) {
    BodyRec& b = impl->Body(id);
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
    // Frozen axes are masked out: (3, 2, 0) with Y frozen becomes (3, 0, 0).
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
    // Taken out and added again because Bullet sorts bodies into moving and immovable when they
    // are added.
    impl->RemoveBodyFromWorld(b);
    b.desc.isKinematic = kinematic;
    if (kinematic) {
        // Otherwise the old speed would come back when the body turns dynamic again.
        b.rb->setLinearVelocity(btVector3(0, 0, 0));
        b.rb->setAngularVelocity(btVector3(0, 0, 0));
    }
    b.rb->setInterpolationWorldTransform(b.rb->getWorldTransform());
    // Flags go first: they store the gravity acceleration, and the mass step then derives the
    // force from it.
    impl->ApplyFlags(b);
    impl->ApplyMassProps(b);
    if (wasIn)
        impl->AddBodyToWorld(b);
    // Does not undo DISABLE_DEACTIVATION on a kinematic body, since Bullet's activation respects
    // that state.
    b.rb->activate(true);
}
float PhysicsWorld::GetMass(BodyId id) const {
    return impl->Body(id).desc.mass;
}
void PhysicsWorld::SetMass(BodyId id, float mass) {
    BodyRec& b = impl->Body(id);
    b.desc.mass = mass;
    impl->ApplyMassProps(b);
}
bool PhysicsWorld::GetUseGravity(BodyId id) const {
    return impl->Body(id).desc.useGravity;
}
void PhysicsWorld::SetUseGravity(BodyId id, bool use) {
    BodyRec& b = impl->Body(id);
    b.desc.useGravity = use;
    // The wake-up below matters for a sleeping body, which would otherwise hang in place after
    // gravity is switched on.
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
    // Bullet sets both dampings in one call, so the angular one is passed again unchanged.
    b.rb->setDamping(Maths::Clamp01(b.desc.drag), Maths::Clamp01(b.desc.angularDrag));
}
void PhysicsWorld::SetAngularDrag(BodyId id, float drag) {
    BodyRec& b = impl->Body(id);
    b.desc.angularDrag = drag;
    b.rb->setDamping(Maths::Clamp01(b.desc.drag), Maths::Clamp01(b.desc.angularDrag));
}
float PhysicsWorld::GetMaxAngularVelocity(BodyId id) const {
    return impl->Body(id).desc.maxAngularVelocity;
}
void PhysicsWorld::SetMaxAngularVelocity(BodyId id, float w) {
    BodyRec& b = impl->Body(id);
    b.desc.maxAngularVelocity = w;
    // A spin already above the new limit is cut back now, not at the next velocity change.
    impl->ClampAngular(b);
}
std::uint32_t PhysicsWorld::GetConstraints(BodyId id) const {
    return impl->Body(id).desc.constraints;
}
void PhysicsWorld::SetConstraints(BodyId id, std::uint32_t constraints) {
    BodyRec& b = impl->Body(id);
    b.desc.constraints = constraints;
    // Sets the new axis factors and, for a dynamic body, also wakes it.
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
    b.desc.layer = layer;
    // Pairs already found were filtered by the old layer. A body outside the world has none to
    // refilter.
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
    // Forces that act over time go to pendingForce, instant velocity changes to pendingDv. With
    // mass 2 and an input of 10, Force adds 10 and Acceleration 20 to pendingForce, while Impulse
    // adds 5 and VelocityChange 10 to pendingDv. The mass floor matches ApplyMassProps.
    float mass = std::max(b.desc.mass, 1e-6f);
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
        // The change in spin is the inverse inertia times the impulse, so the same impulse turns a
        // heavy or wide body less.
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
    // The lever arm starts at the centre of mass, not the body origin; a force through that centre
    // causes no spin. An arm of 1 along X and a force of 10 along Y give a torque of 10 about Z.
    Vector3 r = point - FromBt(b.rb->getCenterOfMassPosition());
    switch (mode) {
    case ForceMode::Force:
    case ForceMode::Acceleration: {
        Vector3 f = mode == ForceMode::Force ? force : force * mass;
        b.pendingForce += f;
        b.pendingTorque += Vector3::Cross(r, f);
        break;
    }
    case ForceMode::Impulse:
    case ForceMode::VelocityChange: {
        Vector3 j = mode == ForceMode::Impulse ? force : force * mass;
        // Kept with its world point instead of being split into pendingDv and pendingDw here. A
        // velocity change is first multiplied by the mass, so both modes are stored as impulses.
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
    // Range is measured from the real centre, not the lowered one. A radius of 0 or less means no
    // limit and no fall-off.
    if (radius > 0 && distance > radius)
        return;
    // Lowering the origin tilts the push upwards: a body 3 to the side with a modifier of 4 is
    // pushed along 3 sideways and 4 up, or 0.6 and 0.8 once normalized.
    Vector3 from = center - Vector3::up() * upwardsModifier;
    Vector3 direction = (position - from).Normalized();
    // A body exactly at the origin of the push has no direction of its own, so it goes straight
    // up.
    if (direction == Vector3::zero())
        direction = Vector3::up();
    // Power 100, radius 10 and distance 4 give 0.6, so 60; at the edge it reaches 0. AddForce then
    // handles the mode and ignores kinematic bodies.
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
    // Velocities are cleared so the body does not carry on with its old motion when it wakes.
    b.rb->setLinearVelocity(btVector3(0, 0, 0));
    b.rb->setAngularVelocity(btVector3(0, 0, 0));
    b.rb->setActivationState(ISLAND_SLEEPING);
}
void PhysicsWorld::WakeUp(BodyId id) {
    impl->Body(id).rb->activate(true);
}

} // namespace Orvo
