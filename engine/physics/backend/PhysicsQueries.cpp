/*
 * Answers ray casts, sphere sweeps and sphere overlaps against the Bullet world. The callbacks let
 * Bullet's candidates through and test each result with QueryAccepts, so layers and triggers are
 * judged per collider even where one body's shape holds several. Results are gathered as collider
 * slots and become hits or handles at the end. Both sphere casts first run Overlaps at the start
 * position and leave those colliders out of the sweep.
 */
#include "engine/physics/backend/PhysicsWorldImpl.h"

// Queries: rays, sphere sweeps and overlaps.

namespace Orvo {

bool PhysicsWorld::Impl::QueryAccepts(std::uint32_t colliderSlot, std::uint32_t mask, bool triggers) const {
    if (colliderSlot == None)
        return false;
    const ColliderRec& c = colliders[colliderSlot];
    if (!ColliderActive(c))
        return false;
    if (c.desc.isTrigger && !triggers)
        return false;
    // Bit n of the mask stands for layer n: mask 4 accepts layer 2 alone. The layer has to be
    // below 32 for the shift to be defined.
    return (mask >> c.desc.layer) & 1u;
}

// Indexes the slot unchecked, so callers pass slots that QueryAccepts has let through. Without a
// body the body owner is 0.
PhysicsHit PhysicsWorld::Impl::MakeHit(std::uint32_t slot, Vector3 point, Vector3 normal,
                                       float distance) const {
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

namespace {
struct RayCallback : btCollisionWorld::RayResultCallback {
    const PhysicsWorld::Impl& impl;
    std::uint32_t mask;
    bool triggers;
    btVector3 from, to;
    // Raycast compares this with None to tell a miss, so the two values must agree.
    std::uint32_t bestCollider = 0xFFFFFFFFu;
    btVector3 normal;

    RayCallback(const PhysicsWorld::Impl& impl, std::uint32_t mask, bool triggers, btVector3 from,
                btVector3 to)
        : impl(impl), mask(mask), triggers(triggers), from(from), to(to) {}

    // Skips Bullet's group and mask test, since the layer belongs to the collider and is known
    // only once there is a result.
    bool needsCollision(btBroadphaseProxy*) const override { return true; }

    btScalar addSingleResult(btCollisionWorld::LocalRayResult& r, bool normalInWorldSpace) override {
        std::uint32_t slot = impl.ColliderOf(r.m_collisionObject, ChildIndex(r.m_localShapeInfo));
        // Returning the unchanged fraction drops this result without shortening the ray, so
        // colliders behind it can still be hit.
        if (!impl.QueryAccepts(slot, mask, triggers))
            return m_closestHitFraction;
        // Bullet may report the normal in the object's space, where it has to be rotated before it
        // is compared with the ray.
        btVector3 n = normalInWorldSpace
                          ? r.m_hitNormalLocal
                          : r.m_collisionObject->getWorldTransform().getBasis() * r.m_hitNormalLocal;
        // A ray that starts inside a collider meets its surface from within: that is not a hit.
        if (r.m_hitFraction <= 0 || n.dot(to - from) > 0)
            return m_closestHitFraction;
        // Shortens the ray to this hit, so later results can only be nearer and the last one
        // accepted is the nearest.
        m_closestHitFraction = r.m_hitFraction;
        m_collisionObject = r.m_collisionObject;
        bestCollider = slot;
        normal = n;
        return r.m_hitFraction;
    }
};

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
        // The query sphere may be on either side, and the child index must come from the same side
        // as the other object.
        bool firstIsQuery = w0->getCollisionObject() == query;
        const btCollisionObject* other = firstIsQuery ? w1->getCollisionObject() : w0->getCollisionObject();
        std::uint32_t slot = impl.ColliderOf(other, firstIsQuery ? index1 : index0);
        // A collider is pushed once per contact point; Overlaps removes the repeats.
        if (impl.QueryAccepts(slot, mask, triggers))
            found.push_back(slot);
        return 0;
    }
};

struct SweepCallback : btCollisionWorld::ConvexResultCallback {
    const PhysicsWorld::Impl& impl;
    std::uint32_t mask;
    bool triggers;
    // Held by reference, so the caller's list has to outlive the callback.
    const std::vector<std::uint32_t>& skip;
    struct Hit {
        std::uint32_t slot;
        float fraction;
        btVector3 point, normal;
    };
    std::vector<Hit> hits; // nearest per collider
    // True collects colliders along the whole path; false shortens the sweep at each accepted hit.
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
        // A collider can be reported more than once, so its entry is replaced only by a nearer
        // hit. For sweeps Bullet's m_hitPointLocal is already in world space, and is stored as it
        // is.
        auto it = std::find_if(hits.begin(), hits.end(), [&](const Hit& h) { return h.slot == slot; });
        if (it == hits.end())
            hits.push_back({slot, r.m_hitFraction, r.m_hitPointLocal, n});
        else if (r.m_hitFraction < it->fraction)
            *it = {slot, r.m_hitFraction, r.m_hitPointLocal, n};
        if (!all)
            m_closestHitFraction = std::min(m_closestHitFraction, r.m_hitFraction);
        // With all set the fraction never shrinks, so hits at 0.2 and 0.6 are both kept whatever
        // order they arrive in.
        return all ? m_closestHitFraction : r.m_hitFraction;
    }
};

} // namespace

// Returns the accepted colliders that the sphere's contact test reports, without repeats and in
// ascending slot order. The sphere and its object live on the stack and are never added to the
// world.
std::vector<std::uint32_t> PhysicsWorld::Impl::Overlaps(Vector3 center, float radius, std::uint32_t mask,
                                                        bool triggers) const {
    btSphereShape sphere(std::max(radius, 1e-4f));
    btCollisionObject query;
    query.setCollisionShape(&sphere);
    query.setWorldTransform(btTransform(btQuaternion::getIdentity(), ToBt(center)));
    OverlapCallback cb(*this, &query, mask, triggers);
    // contactTest is not a const method, hence the cast.
    const_cast<btDiscreteDynamicsWorld&>(world).contactTest(&query, cb);
    // unique drops only neighbouring repeats, so the sort has to come first.
    std::sort(cb.found.begin(), cb.found.end());
    cb.found.erase(std::unique(cb.found.begin(), cb.found.end()), cb.found.end());
    return cb.found;
}

std::optional<PhysicsHit> PhysicsWorld::Raycast(Vector3 origin, Vector3 direction, float maxDistance,
                                                std::uint32_t layerMask, QueryTriggers triggers) const {
    Vector3 dir = direction.Normalized();
    // Written as a negation so that a NaN distance is refused too, along with zero and negative
    // ones.
    if (!(maxDistance > 0) || dir == Vector3::zero())
        return std::nullopt;
    // Infinity times a zero component of the direction would be NaN and spoil the end point, so a
    // long finite ray takes its place.
    if (std::isinf(maxDistance))
        maxDistance = 1e6f;
    btVector3 from = ToBt(origin), to = ToBt(origin + dir * maxDistance);
    RayCallback cb(*impl, layerMask, impl->HitsTriggers(triggers), from, to);
    impl->world.rayTest(from, to, cb);
    if (cb.bestCollider == None)
        return std::nullopt;
    // The fraction runs over the clamped length: 0.25 of 40 is a distance of 10.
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
    // Colliders met at the start are skipped in the sweep, so this cast never returns them;
    // SphereCastAll lists them at distance 0 instead.
    std::vector<std::uint32_t> start = impl->Overlaps(origin, radius, layerMask, hitTriggers);
    btSphereShape sphere(std::max(radius, 1e-4f));
    SweepCallback cb(*impl, layerMask, hitTriggers, start, false);
    impl->world.convexSweepTest(&sphere, btTransform(btQuaternion::getIdentity(), ToBt(origin)),
                                btTransform(btQuaternion::getIdentity(), ToBt(origin + dir * maxDistance)),
                                cb);
    // Hits can still hold farther colliders that were reported before a nearer one, so the
    // smallest fraction is searched for. The distance returned is how far the sphere's centre
    // travelled, not how far away the contact point is.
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
    // An overlap at the start has no contact point or normal from the sweep, so the origin and the
    // reversed direction stand in. These hits come first, in slot order.
    for (std::uint32_t s : start)
        hits.push_back(impl->MakeHit(s, origin, -dir, 0.0f));
    btSphereShape sphere(std::max(radius, 1e-4f));
    SweepCallback cb(*impl, layerMask, hitTriggers, start, true);
    impl->world.convexSweepTest(&sphere, btTransform(btQuaternion::getIdentity(), ToBt(origin)),
                                btTransform(btQuaternion::getIdentity(), ToBt(origin + dir * maxDistance)),
                                cb);
    // Equal fractions are ordered by slot, so the result does not depend on the order in which
    // Bullet reports: slots 7 and 3, both at 0.5, come out as 3, then 7.
    std::sort(cb.hits.begin(), cb.hits.end(), [](const SweepCallback::Hit& a, const SweepCallback::Hit& b) {
        return a.fraction != b.fraction ? a.fraction < b.fraction : a.slot < b.slot;
    });
    for (const auto& h : cb.hits)
        hits.push_back(
            impl->MakeHit(h.slot, FromBt(h.point), FromBt(h.normal.normalized()), h.fraction * maxDistance));
    return hits;
}

// Gives one handle per collider in slot order, not by distance; the list is empty when nothing is
// met.
std::vector<ColliderId> PhysicsWorld::OverlapSphere(Vector3 center, float radius, std::uint32_t layerMask,
                                                    QueryTriggers triggers) const {
    std::vector<ColliderId> result;
    for (std::uint32_t s : impl->Overlaps(center, radius, layerMask, impl->HitsTriggers(triggers)))
        result.push_back(impl->ColliderHandle(s));
    return result;
}

} // namespace Orvo
