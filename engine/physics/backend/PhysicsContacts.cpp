/*
 * Turns Bullet's contact manifolds and the paths of fast bodies into begin and end reports for
 * triggers and contacts. KeepEarlyImpulses and SweepFastBodies store impulses and trigger
 * crossings during a step; CollectReports then hands the manifolds and crossings to the tracker,
 * which calls back for pairs that began or ended. A sighting's tag is an index into observed, so
 * the manifolds listed there must stay alive until the begin reports are made.
 */
#include "engine/physics/backend/PhysicsWorldImpl.h"

// Contact and trigger reports: the manifolds and swept paths fed to the ContactTracker.

namespace Orvo {

// Side 0 is slot a and side 1 is slot b in all four arrays. A collider without a body gets body
// owner 0.
void PhysicsWorld::Impl::FillSides(std::array<ColliderId, 2>& ids, std::array<BodyId, 2>& bodyIds,
                                   std::array<std::uint64_t, 2>& cOwner, std::array<std::uint64_t, 2>& bOwner,
                                   std::uint32_t a, std::uint32_t b) const {
    const std::uint32_t s[2] = {a, b};
    for (int i = 0; i < 2; ++i) {
        const ColliderRec& c = colliders[s[i]];
        ids[i] = ColliderHandle(s[i]);
        bodyIds[i] = BodyHandle(c.body);
        cOwner[i] = c.desc.owner;
        bOwner[i] = c.body == None ? 0 : bodies[c.body].desc.owner;
    }
}

void PhysicsWorld::Impl::MakeEnd(const LivePair& p, std::vector<TriggerReport>& triggers,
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

float PhysicsWorld::Impl::EarlyImpulse(std::uint64_t key) const {
    auto [lo, hi] = std::equal_range(earlyImpulses.begin(), earlyImpulses.end(), std::pair(key, 0.0f),
                                     [](const auto& x, const auto& y) { return x.first < y.first; });
    float sum = 0;
    for (auto it = lo; it != hi; ++it)
        sum += it->second;
    return sum;
}

// Sums up the sightings from first to last, which share one pair key. The report is laid out with
// a as side 0, whichever way round Bullet stored the manifold.
ContactReport PhysicsWorld::Impl::MakeBegin(const Seen* first, const Seen* last, std::uint32_t a,
                                            std::uint32_t b) const {
    ContactReport r;
    FillSides(r.collider, r.body, r.colliderOwner, r.bodyOwner, a, b);
    // Starts from what earlier substeps pushed; the manifold points add the last substep. One
    // point with impulses 3 and then 2 over two substeps reports 5.
    float impulse = EarlyImpulse(first->key);
    Vector3 normalSum;
    for (const Seen* s = first; s != last; ++s) {
        const btPersistentManifold* m = observed[s->tag];
        bool flip = s->a != a; // manifold's body0 side is not side 0
        for (int i = 0; i < m->getNumContacts(); ++i) {
            const btManifoldPoint& pt = m->getContactPoint(i);
            std::uint32_t ca = ColliderOf(m->getBody0(), pt.m_index0);
            std::uint32_t cb = ColliderOf(m->getBody1(), pt.m_index1);
            // A body with several colliders has them in one shape, so its manifold can mix points
            // of different pairs. Points of the others are left out here.
            if (PairKey(ca, cb) != s->key)
                continue;
            // normalWorldOnB points from body1 toward body0.
            Vector3 n = FromBt(pt.m_normalWorldOnB);
            if (flip)
                n = -n;
            impulse += pt.getAppliedImpulse();
            normalSum += n;
            // Points beyond the capacity of the array are not stored, yet they have already
            // counted towards the impulse and the normal.
            if (r.pointCount < static_cast<int>(r.points.size())) {
                ContactSample& cp = r.points[r.pointCount++];
                cp.point = FromBt((pt.getPositionWorldOnA() + pt.getPositionWorldOnB()) * 0.5f);
                cp.normal = n;
                cp.separation = pt.getDistance();
            }
        }
    }
    // The averaged normal is used unless the normals cancel out, as (0, 1, 0) and (0, -1, 0) do;
    // then the first point's normal stands in. With no points both stay zero, and so does the
    // impulse vector.
    Vector3 n = r.pointCount ? r.points[0].normal : Vector3();
    if (normalSum.SqrMagnitude() > 1e-12f)
        n = normalSum.Normalized();
    r.impulse = n * impulse;
    // Velocity of side 1 as seen from side 0, so swapping the sides must negate it, as Flipped
    // does.
    r.relativeVelocity = PreStepVelocity(b) - PreStepVelocity(a);
    return r;
}

// Feeds the tracker the collider pairs of every manifold that was simulated this step. Manifolds between
// two objects at rest are not looked at: their pairs carry on as they were.
void PhysicsWorld::Impl::ObserveManifolds() {
    const int manifolds = dispatcher.getNumManifolds();
    for (int m = 0; m < manifolds; ++m) {
        const btPersistentManifold* manifold = dispatcher.getManifoldByIndexInternal(m);
        const int n = manifold->getNumContacts();
        if (n == 0)
            continue;
        const btCollisionObject* o0 = manifold->getBody0();
        const btCollisionObject* o1 = manifold->getBody1();
        // A body asleep on a static collider is skipped, because RefreshColliderObject puts static
        // objects in the sleeping state. Triggers never deactivate, so their manifolds with
        // sleeping bodies still pass.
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
            // Neighbouring points of the same pair lead to one sighting, not one per point.
            if (key == lastKey)
                continue;
            lastKey = key;
            // A manifold is listed when its first usable pair turns up, and further pairs from it
            // share that entry and tag.
            if (observed.empty() || observed.back() != manifold)
                observed.push_back(manifold);
            tracker.Observe(a, b, trigger, static_cast<std::uint32_t>(observed.size() - 1));
        }
    }
}

void PhysicsWorld::Impl::CollectReports() {
    triggerReports.clear();
    contactReports.clear();
    // The reports were just cleared, so the swap moves in the ends queued between steps and leaves
    // the pending lists empty. Those ends therefore come ahead of this step's own reports.
    triggerReports.swap(pendingTriggerEnds);
    contactReports.swap(pendingContactEnds);
    tracker.Clear();
    observed.clear();
    ObserveManifolds();
    // The moving collider comes first, so either slot may be the trigger. The tag None is no index
    // into observed, which is fine because begins of trigger pairs never go through MakeBegin.
    for (auto [body, trigger] : sweptTriggers)
        tracker.Observe(body, trigger, true, None);
    sweptTriggers.clear();
    // The first callback tells the tracker which unseen pairs to keep: with neither side awake,
    // ObserveManifolds skipped the manifold, so its absence does not mean that the pair parted.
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
void PhysicsWorld::Impl::KeepEarlyImpulses() {
    // Belongs between substeps and not after the last one, whose impulses MakeBegin reads from the
    // manifolds itself; running it there as well would count them twice.
    const int manifolds = dispatcher.getNumManifolds();
    for (int m = 0; m < manifolds; ++m) {
        const btPersistentManifold* manifold = dispatcher.getManifoldByIndexInternal(m);
        const int n = manifold->getNumContacts();
        const btCollisionObject* o0 = manifold->getBody0();
        const btCollisionObject* o1 = manifold->getBody1();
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
            // Impulses matter to begin reports alone, so pairs that are already live are passed
            // over. A pair can gain several entries, one per point and substep.
            if (!tracker.IsLive(key))
                earlyImpulses.emplace_back(key, pt.getAppliedImpulse());
        }
    }
}

namespace {

// Every trigger a swept shape meets (or, swept from a trigger, every solid collider it meets).
struct PathSweep : btCollisionWorld::ConvexResultCallback {
    const PhysicsWorld::Impl& impl;
    const btCollisionObject* mover;
    bool wantTriggers;
    std::vector<std::uint32_t> found;

    PathSweep(const PhysicsWorld::Impl& impl, const btCollisionObject* mover, bool wantTriggers)
        : impl(impl), mover(mover), wantTriggers(wantTriggers) {}

    // Replaces Bullet's group and mask test: the mover itself is left out, triggers meet solids or
    // the reverse, and ShouldPair has the last word.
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

// Catches triggers that a fast body would jump over between two positions, and solids that a
// body's own trigger would jump over.
void PhysicsWorld::Impl::SweepFastBodies() {
    for (std::uint32_t s : stepBodies) {
        BodyRec& b = bodies[s];
        if (!b.alive || !b.inWorld)
            continue;
        const btTransform end = b.rb->getWorldTransform();
        // Compares squares to avoid a root: a move of 0.3 against a sweepDistance of 0.2 gives
        // 0.09 > 0.04, so the body is swept.
        if ((end.getOrigin() - b.stepStart.getOrigin()).length2() <= b.sweepDistance * b.sweepDistance)
            continue;
        // A Bullet body's transform sits at the centre of mass, while collider poses are relative
        // to the body's origin, so the offset is taken off first.
        const btTransform toBody(btQuaternion::getIdentity(), -b.localCom);
        for (std::uint32_t slot : b.colliders) {
            ColliderRec& c = colliders[slot];
            // convexSweepTest takes convex shapes only, and the cast below relies on this check.
            if (!ColliderActive(c) || !c.shape->isConvex())
                continue;
            const btTransform local = toBody * LocalTransform(c);
            const bool trigger = c.desc.isTrigger;
            if (trigger && !c.inWorld)
                continue;
            // The mover is the object whose pairing rules apply: a trigger's own object, or the
            // body for a solid collider. The last argument makes solids look for triggers and
            // triggers look for solids.
            PathSweep cb(*this, trigger ? c.object.get() : b.rb.get(), !trigger);
            world.convexSweepTest(static_cast<const btConvexShape*>(c.shape.get()), b.stepStart * local,
                                  end * local, cb, 0);
            for (std::uint32_t other : cb.found)
                if (other != None && other != slot)
                    sweptTriggers.emplace_back(slot, other);
        }
    }
}

// The same contact told from the other side. Directions change sign, while points and separations
// stay, since they do not depend on which side is first. Flipping twice gives the first report
// back.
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

} // namespace Orvo
