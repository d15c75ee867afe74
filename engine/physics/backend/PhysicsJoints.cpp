/*
 * Creates and destroys joints that tie a body to another body or to the world. CreateJoint turns
 * the description into one frame per side, builds the matching Bullet constraint and records its
 * slot with the bodies, and RefreshJoint puts it into the world once JointCanBeInWorld allows.
 * DestroyJoint has to undo all of this, as the slot is also held in the bodies' lists and in
 * dampedJoints.
 */
#include "engine/physics/backend/PhysicsWorldImpl.h"

// Joints.

namespace Orvo {

// Compares the wanted state with inWorld, so repeated calls neither add nor remove a constraint
// twice. Bullet's flag turns collisions between the linked bodies off, hence the negation.
void PhysicsWorld::Impl::RefreshJoint(JointRec& j) {
    bool want = JointCanBeInWorld(j);
    if (want && !j.inWorld) {
        world.addConstraint(j.constraint.get(), !j.desc.enableCollision);
        j.inWorld = true;
    } else if (!want && j.inWorld) {
        world.removeConstraint(j.constraint.get());
        j.inWorld = false;
    }
}

// Builds a right-handed frame whose x is the joint axis; a zero axis falls back to (1, 0, 0).
btTransform PhysicsWorld::Impl::JointFrame(const JointDesc& d) const {
    btVector3 x = ToBt(d.axis.Normalized());
    if (x.length2() < 1e-8f)
        x = btVector3(1, 0, 0);
    btVector3 y = ToBt(d.swingAxis);
    // Takes out the part of the swing axis that runs along x: axis (1, 0, 0) with swing (1, 1, 0)
    // leaves y = (0, 1, 0) and z = (0, 0, 1). If nothing is left, because the swing axis is zero
    // or parallel, a perpendicular is picked.
    y = y - x * x.dot(y);
    if (y.length2() < 1e-8f)
        y = btPlaneSpace1Vector(x);
    y.normalize();
    btVector3 z = x.cross(y);
    // The constructor takes values row by row, so this order puts x, y and z into the columns.
    btMatrix3x3 basis(x.x(), y.x(), z.x(), x.y(), y.y(), z.y(), x.z(), y.z(), z.z());
    return btTransform(basis, ToBt(d.anchor));
}

JointId PhysicsWorld::CreateJoint(const JointDesc& desc) {
    BodyRec& a = impl->Body(desc.body);
    // A null b means that the joint holds the body to the world.
    BodyRec* b = desc.connectedBody ? &impl->Body(desc.connectedBody) : nullptr;
    if (b == &a)
        throw std::invalid_argument("a joint needs two different bodies");
    // Frames are kept relative to each body's centre of mass, where Bullet's body frames sit.
    btTransform bodyFrame = impl->JointFrame(desc);
    btTransform worldFrame = Impl::BodyTransform(a) * bodyFrame;
    btTransform frameA = a.rb->getWorldTransform().inverse() * worldFrame;
    // Without a given frame both sides share one world frame, so the joint starts with no error. A
    // given frame is in the connected body's space, or in world space without one, and may start
    // apart from ours.
    btTransform connectedWorld = worldFrame;
    if (desc.hasConnectedFrame) {
        btTransform given =
            ToBt(Pose{desc.connectedFrame.position, desc.connectedFrame.rotation.Normalized()});
        connectedWorld = b ? Impl::BodyTransform(*b) * given : given;
    }
    btTransform frameB = b ? b->rb->getWorldTransform().inverse() * connectedWorld : connectedWorld;
    // Kept relative to the body's own pose rather than its centre of mass, unlike frameB; this is
    // what GetJointConnectedFrame returns.
    Pose connectedFrame = FromBt(b ? Impl::BodyTransform(*b).inverse() * connectedWorld : connectedWorld);

    // Bullet measures limits of its second body relative to its first: the connected side goes first, so
    // limits read as our body's motion relative to what it is joined to.
    btRigidBody& rbFirst = b ? *b->rb : btTypedConstraint::getFixedBody();
    btRigidBody& rbSecond = *a.rb;
    std::unique_ptr<btTypedConstraint> constraint;
    constexpr float d2r = Maths::Deg2Rad;
    switch (desc.kind) {
    case JointKind::Fixed:
        constraint = std::make_unique<btFixedConstraint>(rbFirst, rbSecond, frameB, frameA);
        break;
    case JointKind::Hinge: {
        // Bullet hinges turn about the frame's z; ours about its x.
        btTransform turn(btQuaternion(btVector3(0, 1, 0), SIMD_HALF_PI));
        // A quarter turn about y carries z, (0, 0, 1), onto x, (1, 0, 0), so the z axis of the
        // turned frames is our hinge axis.
        auto hinge = std::make_unique<btHingeConstraint>(rbFirst, rbSecond, frameB * turn, frameA * turn);
        // Without this call the hinge turns freely. Softness is clamped and scaled, so 1 gives 0.9
        // and 0.5 gives 0.45.
        if (desc.useLimits)
            hinge->setLimit(desc.lowAngle * d2r, desc.highAngle * d2r,
                            Maths::Clamp01(desc.limitSoftness) * 0.9f);
        hinge->setParam(BT_CONSTRAINT_ERP, JointErrorCorrection);
        constraint = std::move(hinge);
        break;
    }
    case JointKind::ConeTwist: {
        auto cone = std::make_unique<btConeTwistConstraint>(rbFirst, rbSecond, frameB, frameA);
        cone->setLimit(desc.swing1 * d2r, desc.swing2 * d2r, desc.twist * d2r,
                       Maths::Clamp01(desc.limitSoftness));
        for (int axis = 0; axis < 3; ++axis)
            cone->setParam(BT_CONSTRAINT_ERP, JointErrorCorrection, axis);
        constraint = std::move(cone);
        break;
    }
    case JointKind::SixDof: {
        auto six = std::make_unique<btGeneric6DofSpring2Constraint>(rbFirst, rbSecond, frameB, frameA);
        // Bullet reads equal bounds as a locked axis and a lower bound above the upper one as a
        // free axis.
        six->setLinearLowerLimit(ToBt(desc.linearLower));
        six->setLinearUpperLimit(ToBt(desc.linearUpper));
        six->setAngularLowerLimit(ToBt(desc.angularLower * d2r));
        six->setAngularUpperLimit(ToBt(desc.angularUpper * d2r));
        constraint = std::move(six);
        break;
    }
    }

    // Acquired after the constraint is built, so a failure up to here leaves no slot taken.
    const std::uint32_t slot = impl->joints.Acquire();
    JointRec& j = impl->joints[slot];
    j.desc = desc;
    j.bodyA = desc.body.index;
    j.bodyB = b ? desc.connectedBody.index : None;
    j.constraint = std::move(constraint);
    j.connectedFrame = connectedFrame;
    a.joints.push_back(slot);
    if (b)
        b->joints.push_back(slot);
    if (desc.damping > 0)
        impl->dampedJoints.push_back(slot);
    impl->RefreshJoint(j);
    // A sleeping body would not react to its new joint, so both sides are woken.
    a.rb->activate(true);
    if (b)
        b->rb->activate(true);
    return impl->joints.Handle<JointId>(slot);
}

void PhysicsWorld::DestroyJoint(JointId id) {
    if (!IsValid(id))
        throw std::invalid_argument("invalid physics joint");
    JointRec& j = impl->joints[id.index];
    // The constraint must leave the world before it is freed below, as the world keeps a plain
    // pointer to it.
    if (j.inWorld)
        impl->world.removeConstraint(j.constraint.get());
    j.inWorld = false;
    std::erase(impl->dampedJoints, id.index);
    // Both sides forget the slot before it is released for reuse, and are woken because the joint
    // may have been what held them still.
    for (std::uint32_t s : {j.bodyA, j.bodyB}) {
        if (s == None)
            continue;
        BodyRec& b = impl->bodies[s];
        b.joints.erase(std::remove(b.joints.begin(), b.joints.end(), id.index), b.joints.end());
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

} // namespace Orvo
