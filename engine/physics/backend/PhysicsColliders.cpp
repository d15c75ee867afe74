/*
 * Builds Bullet shapes from collider descriptions and keeps collider records in step with the
 * world as they are created, edited, moved, attached, switched or destroyed. A solid collider on a
 * body takes effect through RebuildBody, while a static collider or a trigger gets a collision
 * object of its own from RefreshColliderObject. Edits that replace a shape or change membership
 * share an order: deal with live pairs, take the object out, change the record, rebuild the body,
 * then refresh the object. The inWorld flag and the triggerObjects count have to move together
 * with the object's presence in the world.
 */
#include "engine/physics/backend/PhysicsWorldImpl.h"

// Colliders: shapes, static and trigger objects, run-time edits.

namespace Orvo {

// Throws for a convex collider without points. Callers run it before they touch a record, so a
// throw leaves the collider as it was.
std::unique_ptr<btCollisionShape> PhysicsWorld::Impl::MakeShape(const ColliderDesc& d) {
    std::unique_ptr<btCollisionShape> shape;
    switch (d.shape) {
    case ColliderShape::Box: {
        // The size is a full extent and may be negative: (2, -4, 6) gives half extents (1, 2, 3).
        Vector3 half(std::fabs(d.size.x) * 0.5f, std::fabs(d.size.y) * 0.5f, std::fabs(d.size.z) * 0.5f);
        auto box = std::make_unique<btBoxShape>(ToBt(half));
        // Bullet keeps a box's margin inside its half extents, so a margin larger than the
        // thinnest half extent would turn the inner box inside out. A half extent of 0.01 caps the
        // margin at 0.01.
        float smallest = std::min({half.x, half.y, half.z});
        box->setMargin(std::min(ShapeMargin, smallest));
        shape = std::move(box);
        break;
    }
    case ColliderShape::Sphere:
        shape = std::make_unique<btSphereShape>(std::max(d.radius, 1e-4f));
        break;
    case ColliderShape::Capsule: {
        float r = std::max(d.radius, 1e-4f);
        // The height includes both caps, whereas Bullet wants the length between the cap centres.
        // Height 2 with radius 0.5 gives 1; height 0.8 with the same radius clamps to 0, which is
        // a sphere.
        float h = std::max(d.height - 2.0f * r, 0.0f);
        // 0 is the x axis and 2 the z axis; any other value falls through to y.
        if (d.direction == 0)
            shape = std::make_unique<btCapsuleShapeX>(r, h);
        else if (d.direction == 2)
            shape = std::make_unique<btCapsuleShapeZ>(r, h);
        else
            shape = std::make_unique<btCapsuleShape>(r, h);
        break;
    }
    case ColliderShape::Convex: {
        if (d.points.empty())
            throw std::invalid_argument("convex collider needs points");
        // The second argument of addPoint asks for the bounds to be recomputed, so it is true for
        // the last point alone; with three points the calls pass false, false, true.
        auto hull = std::make_unique<btConvexHullShape>();
        for (std::size_t i = 0; i < d.points.size(); ++i)
            hull->addPoint(ToBt(d.points[i]), i + 1 == d.points.size());
        hull->setMargin(ShapeMargin);
        shape = std::move(hull);
        break;
    }
    }
    return shape;
}

// Does nothing when the object is already out, so callers need not check first. The count follows
// the kind that the object carries, not the description, which may be about to change.
void PhysicsWorld::Impl::RemoveColliderObject(ColliderRec& c) {
    if (!c.inWorld)
        return;
    world.removeCollisionObject(c.object.get());
    c.inWorld = false;
    if (IsTriggerObject(c.object.get()))
        --triggerObjects;
}

// Static colliders and triggers are objects of their own; solid colliders of a body live in its shape.
void PhysicsWorld::Impl::RefreshColliderObject(std::uint32_t slot) {
    ColliderRec& c = colliders[slot];
    bool ownObject = c.body == None || c.desc.isTrigger;
    // Has to run while the object still has its old user index and flags, because that old kind
    // decides whether triggerObjects goes down. The add below counts the new kind.
    RemoveColliderObject(c);
    if (!ownObject) {
        c.object.reset();
        return;
    }
    if (!c.object)
        c.object = std::make_unique<btCollisionObject>();
    btCollisionObject& o = *c.object;
    // The object holds a raw pointer to a shape owned by the record, so a replaced shape must stay
    // alive until this has been set again.
    o.setCollisionShape(c.shape.get());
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

// Brings a trigger along with its body. Static colliders have no body to follow and return early.
// Moving the transform alone would leave the old box in the broadphase, hence the AABB update.
void PhysicsWorld::Impl::SyncTriggerObject(ColliderRec& c) {
    if (!c.object || c.body == None)
        return;
    c.object->setWorldTransform(ColliderWorldTransform(c));
    if (c.inWorld)
        world.updateSingleAabb(c.object.get());
}

ColliderId PhysicsWorld::CreateCollider(const ColliderDesc& desc, BodyId body, const Pose& pose) {
    CheckLayer(desc.layer);
    std::uint32_t bodySlot = None;
    if (body) {
        impl->Body(body);
        bodySlot = body.index;
    }
    // Built before Acquire, so a bad description takes no slot and leaves nothing to undo.
    auto shape = impl->MakeShape(desc);
    const std::uint32_t slot = impl->colliders.Acquire();
    ColliderRec& c = impl->colliders[slot];
    c.desc = desc;
    c.pose = Pose{pose.position, pose.rotation.Normalized()};
    c.shape = std::move(shape);
    c.body = bodySlot;
    // A trigger joins the body's list too, so that it can be found from the body, but it is no
    // part of the body's shape and needs no rebuild.
    if (bodySlot != None) {
        impl->bodies[bodySlot].colliders.push_back(slot);
        if (!desc.isTrigger)
            impl->RebuildBody(bodySlot);
    }
    impl->RefreshColliderObject(slot);
    return impl->colliders.Handle<ColliderId>(slot);
}

void PhysicsWorld::DestroyCollider(ColliderId id) {
    ColliderRec& c = impl->Collider(id);
    // Pairs end while the record still names its body and owner, since FillSides reads both from
    // there when it fills a report.
    impl->EndPairsOf({id.index});
    impl->RemoveColliderObject(c);
    std::uint32_t bodySlot = c.body;
    bool solid = !c.desc.isTrigger;
    if (bodySlot != None) {
        auto& list = impl->bodies[bodySlot].colliders;
        list.erase(std::remove(list.begin(), list.end(), id.index), list.end());
    }
    c.body = None;
    // The list entry is gone by now, so the rebuilt body no longer includes this collider and its
    // shape can be freed below.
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
    // A reference into the record, not a copy: once c.desc is assigned it reads the new values, so
    // comparisons with the old state have to be made before that.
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
        if (layerChanged && c.inWorld)
            impl->Refilter();
        return;
    }
    auto shape = impl->MakeShape(desc);
    // A live pair is either a trigger pair or a contact pair. Switching isTrigger changes that
    // kind, so the old pairs must end; a mere change of shape lets them carry on.
    if (desc.isTrigger != c.desc.isTrigger)
        impl->EndPairsOf({id.index});
    else
        impl->WakePartners(id.index); // their manifolds with the old shape go; they must look again
    bool wasSolidOnBody = c.body != None && !c.desc.isTrigger;
    impl->RemoveColliderObject(c);
    c.desc = desc;
    // Keeps the old shape alive to the end of the function, past the rebuild and refresh that
    // replace the pointers to it.
    std::unique_ptr<btCollisionShape> old = std::move(c.shape);
    c.shape = std::move(shape);
    // Solid to trigger must drop the child shape and trigger to solid must add one, so either side
    // being solid calls for a rebuild. A trigger that stays a trigger skips it.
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
    // The pose of a solid collider is part of its body's shape, so it takes a rebuild; other
    // colliders just move their own object.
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

// An empty body handle detaches the collider and leaves it static. The target is looked up before
// anything changes, and attaching to the current body works as well, because the slot leaves the
// list before it is pushed again.
void PhysicsWorld::AttachCollider(ColliderId id, BodyId body, const Pose& pose) {
    ColliderRec& c = impl->Collider(id);
    std::uint32_t target = None;
    if (body) {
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
    c.pose = Pose{pose.position, pose.rotation.Normalized()};
    if (target != None)
        impl->bodies[target].colliders.push_back(id.index);
    // Both bodies are rebuilt after both lists are final: the old one loses the shape and the new
    // one gains it.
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
    // Pairs end before the flag drops and the object leaves the world. Enabling needs no such
    // step, since a disabled collider had its pairs ended here.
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

} // namespace Orvo
