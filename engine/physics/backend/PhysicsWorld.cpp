/*
 * Owns the Bullet world's settings, decides which objects may touch, and advances the simulation.
 * Step turns queued forces and moves into velocities, runs the substeps with joint damping before
 * each, restores driven velocities, then gathers moved owners, trigger sweeps and reports, in that
 * order. ShouldPair is the one pair rule: Bullet asks it through the filter callback, and Refilter
 * applies it again to existing pairs when the rule's inputs change. Collision objects carry their
 * kind and pool slot in Bullet's two user indices, which is how callbacks find their records.
 */
#include "engine/physics/backend/PhysicsWorldImpl.h"

#include <atomic>

// The world: settings, filtering and the step.

namespace Orvo {

PhysicsWorld::Impl::Impl() {
    matrix.fill(PhysicsLayers::All);
    world.setGravity(ToBt(gravity));
    // Sleeping objects keep their last bounds instead of having them recomputed in each substep,
    // so code that moves one must wake it or update its bounds itself.
    world.setForceUpdateAllAabbs(false);
    world.getSolverInfo().m_numIterations = DefaultSolverIterations;
    // Penetration deeper than 1 cm is pushed out without adding velocity. Bullet's 4 cm leaves the
    // correction of a landing box to velocity, and at short substeps that makes it hop off the floor
    // and touch down again; below 1 cm the velocity correction keeps tall piles from creeping.
    world.getSolverInfo().m_splitImpulsePenetrationThreshold = -0.01f;
    broadphase.getOverlappingPairCache()->setOverlapFilterCallback(&filter);
    // These two callbacks are Bullet globals, not settings of this world: they apply to every
    // Bullet world in the process and stay set after this one is destroyed.
    gCalculateCombinedFrictionCallback = &CombineAverageFriction;
    gCalculateCombinedRestitutionCallback = &CombineAverageRestitution;
}

// The pools are declared after the Bullet world, so they are destroyed before it. Everything is
// taken out here first, or the world's own destructor would walk pointers to freed objects. Joints
// go before the bodies they refer to.
PhysicsWorld::Impl::~Impl() {
    for (auto& j : joints)
        if (j.inWorld)
            world.removeConstraint(j.constraint.get());
    for (auto& b : bodies)
        if (b.inWorld)
            world.removeRigidBody(b.rb.get());
    for (auto& c : colliders)
        if (c.inWorld)
            world.removeCollisionObject(c.object.get());
    // The filter member also dies before the broadphase, so the pair cache must not keep a pointer
    // to it.
    broadphase.getOverlappingPairCache()->setOverlapFilterCallback(nullptr);
}

// User index 2 is a slot in `bodies` for a Body and in `colliders` for the other kinds. A collider
// object may still name an owning body, as a trigger attached to one does, but it never counts as
// dynamic.
PhysicsWorld::Impl::ObjectInfo PhysicsWorld::Impl::Info(const btCollisionObject* o) const {
    auto kind = static_cast<ObjectKind>(o->getUserIndex());
    auto slot = static_cast<std::uint32_t>(o->getUserIndex2());
    if (kind == ObjectKind::Body) {
        const BodyRec& b = bodies[slot];
        return {kind, slot, slot, b.desc.layer, false, !b.desc.isKinematic};
    }
    const ColliderRec& c = colliders[slot];
    return {kind, slot, c.body, c.desc.layer, kind == ObjectKind::Trigger, false};
}

// The tests run from identity to motion: parts of one body, then bodies of one rig (0 means no
// rig), then bodies without solid colliders, then the layer matrix. The result must not depend on
// argument order, because Refilter and Bullet may pass the two objects either way round.
bool PhysicsWorld::Impl::ShouldPair(const btCollisionObject* o0, const btCollisionObject* o1) const {
    ObjectInfo a = Info(o0), b = Info(o1);
    if (a.body != None && a.body == b.body)
        return false;
    if (a.body != None && b.body != None && bodies[a.body].desc.rig != 0 &&
        bodies[a.body].desc.rig == bodies[b.body].desc.rig)
        return false;
    if ((a.kind == ObjectKind::Body && bodies[a.slot].solidCount == 0) ||
        (b.kind == ObjectKind::Body && bodies[b.slot].solidCount == 0))
        return false;
    if (!LayersCollide(a.layer, b.layer))
        return false;
    // This comes before the dynamic test, so a trigger pairs with a kinematic body although
    // neither is dynamic. Two triggers without bodies, or such a trigger and a static collider,
    // are refused.
    if (a.trigger || b.trigger)
        return a.body != None || b.body != None;
    // Kinematic against kinematic or static makes no pair, since neither side could respond.
    return a.dynamic || b.dynamic;
}

// The collider that a manifold point's child index names on one object.
std::uint32_t PhysicsWorld::Impl::ColliderOf(const btCollisionObject* o, int childIndex) const {
    auto kind = static_cast<ObjectKind>(o->getUserIndex());
    auto slot = static_cast<std::uint32_t>(o->getUserIndex2());
    if (kind != ObjectKind::Body)
        return slot;
    const BodyRec& b = bodies[slot];
    // With a direct shape there is no compound, so the child index has no meaning. For a compound,
    // an index out of range, such as -1, falls back to the first child, and None comes back only
    // when there are no children.
    if (b.directCollider != None)
        return b.directCollider;
    if (childIndex >= 0 && static_cast<std::size_t>(childIndex) < b.childColliders.size())
        return b.childColliders[childIndex];
    return b.childColliders.empty() ? None : b.childColliders.front();
}

// Scales the spin down to the limit and keeps its axis: a limit of 7 and a spin of 14 give a
// factor of 0.5. A negative limit counts as 0. The strict comparison means the division never sees
// a zero length.
void PhysicsWorld::Impl::ClampAngular(BodyRec& b) {
    btVector3 w = b.rb->getAngularVelocity();
    float max = std::max(b.desc.maxAngularVelocity, 0.0f);
    float len2 = w.length2();
    if (len2 > max * max)
        b.rb->setAngularVelocity(w * (max / std::sqrt(len2)));
}

// Consumes what was queued since the last step. The target pose is worked out first, then velocity
// changes and impulses are applied, and only then is the driving velocity put in place. For a
// kinematic body the queued forces and impulses are discarded.
void PhysicsWorld::Impl::ApplyPending(BodyRec& b, float dt) {
    btRigidBody& rb = *b.rb;
    b.kinematicMove = b.driven = false;
    b.stepForce = b.stepTorque = btVector3(0, 0, 0);
    btVector3 moveV(0, 0, 0), moveW(0, 0, 0);
    bool moved = false;
    if (b.moveToPosition || b.moveToRotation) {
        // Starting from the current pose lets a position-only move keep the rotation, and the
        // reverse. The target is then shifted to the centre of mass, because that is the frame
        // Bullet moves.
        btTransform pose = BodyTransform(b);
        if (b.moveToPosition)
            pose.setOrigin(ToBt(b.movePosition));
        if (b.moveToRotation)
            pose.setRotation(ToBt(b.moveRotation.Normalized()));
        const btTransform target = ComTransform(b, pose);
        b.moveToPosition = b.moveToRotation = false;
        rb.activate(true);
        if (dt > 0) {
            // The constant velocity that covers the move in dt: 0.5 m in 0.02 s gives 25 m/s.
            btTransformUtil::calculateVelocity(rb.getWorldTransform(), target, dt, moveV, moveW);
            moved = true;
            if (b.desc.isKinematic) {
                // Spread over the substeps, so the solver sees the move's own speed throughout.
                b.kinematicMove = true;
                b.moveFrom = rb.getWorldTransform();
                b.moveTo = target;
            }
        } else {
            // With no time to travel in, the body jumps. The interpolation transform jumps too, so
            // Bullet does not later read the gap between the two as motion.
            rb.setWorldTransform(target);
            rb.setInterpolationWorldTransform(target);
        }
    }
    if (!b.desc.isKinematic) {
        const btVector3 lf = rb.getLinearFactor();
        const btVector3 af = rb.getAngularFactor();
        if (b.pendingDv != Vector3::zero() || b.pendingDw != Vector3::zero()) {
            // The factors are zero on frozen axes. setLinearVelocity and setAngularVelocity do not
            // apply them, so it is done here.
            rb.setLinearVelocity(rb.getLinearVelocity() + ToBt(b.pendingDv) * lf);
            rb.setAngularVelocity(rb.getAngularVelocity() + ToBt(b.pendingDw) * af);
        }
        for (auto& [impulse, point] : b.pendingPointImpulses)
            rb.applyImpulse(impulse, point - rb.getCenterOfMassPosition());
        b.stepForce = ToBt(b.pendingForce);
        b.stepTorque = ToBt(b.pendingTorque);
        ClampAngular(b);
        if (moved) {
            // Driven over the step by the velocity that reaches the target; afterwards the body keeps
            // the velocity it had, plus what the step did to it.
            b.driven = true;
            // Saved after the impulses and the clamp, so pushes queued together with a move still
            // show once the move is over.
            b.keptV = rb.getLinearVelocity();
            b.keptW = rb.getAngularVelocity();
            b.driveV = moveV;
            b.driveW = moveW;
            rb.setLinearVelocity(moveV);
            rb.setAngularVelocity(moveW);
        }
        b.preStepVelocity = FromBt(rb.getLinearVelocity());
    } else {
        b.preStepVelocity = moved ? FromBt(moveV) : Vector3();
    }
    b.pendingForce = b.pendingTorque = b.pendingDv = b.pendingDw = Vector3();
    b.pendingPointImpulses.clear();
}

// Before substep `i` of `n`: forces act again (the world clears them after each substep) and a kinematic
// move advances by its share.
void PhysicsWorld::Impl::BeforeSubstep(BodyRec& b, int i, int n) {
    btRigidBody& rb = *b.rb;
    if (!b.stepForce.isZero())
        rb.applyCentralForce(b.stepForce);
    if (!b.stepTorque.isZero())
        rb.applyTorque(b.stepTorque);
    if (b.kinematicMove) {
        // The share ends at 1: with n = 4 the poses lie at 0.25, 0.5, 0.75 and 1 of the way. The
        // last substep takes the target itself, so no interpolation rounding remains.
        float t = static_cast<float>(i + 1) / static_cast<float>(n);
        btTransform pose(b.moveFrom.getRotation().slerp(b.moveTo.getRotation(), t),
                         b.moveFrom.getOrigin().lerp(b.moveTo.getOrigin(), t));
        if (i + 1 == n)
            pose = b.moveTo;
        rb.setWorldTransform(pose);
    }
}

// Joint damping: the two bodies' relative turning decays at the joint's rate, by equal and opposite
// angular impulses (momentum is kept).
void PhysicsWorld::Impl::DampJoints(float h) {
    for (std::uint32_t s : dampedJoints) {
        JointRec& j = joints[s];
        if (!j.inWorld)
            continue;
        // Without a bodyB the joint hangs on the world, which is treated as a body with zero
        // inverse inertia and zero spin.
        btRigidBody* a = j.bodyB == None ? nullptr : bodies[j.bodyB].rb.get();
        btRigidBody* b = bodies[j.bodyA].rb.get();
        if (!b->isActive() && !(a && a->isActive()))
            continue;
        const btMatrix3x3 zero(0, 0, 0, 0, 0, 0, 0, 0, 0);
        const btMatrix3x3 invA = a ? a->getInvInertiaTensorWorld() : zero;
        const btMatrix3x3 invB = b->getInvInertiaTensorWorld();
        const btMatrix3x3 sum = invA + invB;
        // A sum that is nearly singular cannot be inverted, as when neither body is able to turn.
        if (std::fabs(sum.determinant()) < 1e-12f)
            continue;
        const btVector3 relative =
            b->getAngularVelocity() - (a ? a->getAngularVelocity() : btVector3(0, 0, 0));
        // The exponential makes the decay independent of the substep count, since the factors of
        // successive substeps multiply to exp(-damping * dt). With damping 2 and h = 0.005 the
        // share is about 0.00995. The impulse is solved so that applying it to both sides removes
        // exactly that share of the relative spin.
        const float share = 1.0f - std::exp(-j.desc.damping * h);
        const btVector3 impulse = sum.inverse() * (relative * share);
        b->setAngularVelocity(b->getAngularVelocity() - invB * impulse);
        if (a)
            a->setAngularVelocity(a->getAngularVelocity() + invA * impulse);
    }
}

void PhysicsWorld::Impl::AfterStep(BodyRec& b) {
    btRigidBody& rb = *b.rb;
    if (b.driven) {
        // Takes out the driving velocity and leaves the step's own effect on top of the kept one:
        // driven at 10, ending at 7 after a hit, with 2 kept, gives 7 - 10 + 2 = -1. The clamp has
        // to follow this, as the sum may exceed the limit.
        rb.setLinearVelocity(rb.getLinearVelocity() - b.driveV + b.keptV);
        rb.setAngularVelocity(rb.getAngularVelocity() - b.driveW + b.keptW);
        b.driven = false;
    }
    b.kinematicMove = false;
    ClampAngular(b);
    SyncBodyTriggers(b);
}

// A dt of 0 or less skips the simulation, but queued changes are still applied, and triggers and
// reports are still brought up to date.
void PhysicsWorld::Impl::Step(float dt) {
    stepBodies.clear();
    earlyImpulses.clear();
    sweptTriggers.clear();
    for (std::uint32_t i = 0; i < bodies.size(); ++i) {
        BodyRec& b = bodies[i];
        if (!b.alive || !b.inWorld)
            continue;
        // A sleeping island costs nothing here.
        if (!b.rb->isActive() && !b.HasPending()) {
            // ApplyPending is skipped for this body, so a velocity left from an earlier step must
            // be cleared here.
            b.preStepVelocity = Vector3();
            continue;
        }
        ApplyPending(b, dt);
        SyncBodyTriggers(b);
        // Taken after ApplyPending, so a jump made with dt = 0 is not part of the path that sweeps
        // look at.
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
            // Zero as the maximum substep count makes Bullet advance by exactly h, without its own
            // accumulator or further splitting.
            world.stepSimulation(h, 0, h);
            if (i + 1 < n) {
                KeepEarlyImpulses();
                // Attached triggers are separate objects that Bullet does not carry along, so they
                // are moved to the body's new pose before the next substep. After the last one
                // AfterStep does this.
                for (std::uint32_t s : stepBodies)
                    SyncBodyTriggers(bodies[s]);
            }
        }
    }
    for (std::uint32_t s : stepBodies)
        if (bodies[s].alive && bodies[s].inWorld)
            AfterStep(bodies[s]);
    // What the scene layer writes back: stepped bodies (in slot order, as stepBodies is) and those the
    // step woke.
    movedOwners.clear();
    // Walks both ascending lists together: with stepBodies {1, 4}, `next` moves on at slots 1 and
    // 4 only.
    std::size_t next = 0;
    for (std::uint32_t i = 0; i < bodies.size(); ++i) {
        const bool stepped = next < stepBodies.size() && stepBodies[next] == i;
        if (stepped)
            ++next;
        const BodyRec& b = bodies[i];
        if (b.alive && b.inWorld && (stepped || b.rb->isActive()))
            movedOwners.push_back(b.desc.owner);
    }
    if (triggerObjects > 0)
        SweepFastBodies();
    // Sorting by pair key brings together the entries that different substeps left for one pair,
    // before the reports are collected.
    std::sort(earlyImpulses.begin(), earlyImpulses.end(),
              [](const auto& x, const auto& y) { return x.first < y.first; });
    CollectReports();
}

// Static colliders, triggers, kinematic bodies and bodies outside the world are left alone.
void PhysicsWorld::Impl::WakeObject(const btCollisionObject* o) {
    if (o->getUserIndex() == static_cast<int>(ObjectKind::Body)) {
        BodyRec& b = bodies[static_cast<std::uint32_t>(o->getUserIndex2())];
        if (b.inWorld && !b.desc.isKinematic)
            b.rb->activate(true);
    }
}

// Wakes the bodies on the other side of a collider's live pairs.
void PhysicsWorld::Impl::WakePartners(std::uint32_t slot) {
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
void PhysicsWorld::Impl::Refilter() {
    // Returning true tells the cache to remove the pair, which also frees its collision algorithm
    // and manifold. The objects are noted first, so the tracker can end the matching pairs
    // afterwards.
    struct Drop : btOverlapCallback {
        Impl& impl;
        explicit Drop(Impl& impl) : impl(impl) {}
        std::vector<std::pair<const btCollisionObject*, const btCollisionObject*>> dropped;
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
                // The tracker knows collider slots while the cache knows objects, so slots are
                // mapped to objects and compared in both orders. One dropped object pair can end
                // several collider pairs when a body has a compound shape.
                const btCollisionObject *a = ObjectOf(p.a), *b = ObjectOf(p.b);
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
            if (other == self)
                return true;
            auto* o0 = static_cast<const btCollisionObject*>(self->m_clientObject);
            auto* o1 = static_cast<const btCollisionObject*>(other->m_clientObject);
            btOverlappingPairCache* cache = impl.broadphase.getOverlappingPairCache();
            // An overlapping pair turns up from both sides as the loop below visits its two
            // objects. The second visit finds it in the cache, so it is neither added nor woken
            // twice. Returning true continues the search.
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
        add.self = objects[i]->getBroadphaseHandle();
        if (add.self)
            broadphase.aabbTest(add.self->m_aabbMin, add.self->m_aabbMax, add);
    }
}

namespace {

// Worlds are numbered over the process's life (from 1: a default handle names none), so a handle from a
// world that has gone never matches one made later at the same address.
std::atomic<std::uint32_t> nextWorldNumber{1};

} // namespace

PhysicsWorld::PhysicsWorld() : impl(std::make_unique<Impl>()) {
    const std::uint32_t number = nextWorldNumber.fetch_add(1);
    impl->bodies.world = number;
    impl->colliders.world = number;
    impl->joints.world = number;
}
PhysicsWorld::~PhysicsWorld() = default;

// The per-body loop must follow the world's call, which hands the new vector to active bodies even
// if they have gravity switched off. The loop also reaches sleeping bodies and those outside the
// world. Dynamic bodies in the world are woken so that resting ones respond.
void PhysicsWorld::SetGravity(Vector3 gravity) {
    impl->gravity = gravity;
    impl->world.setGravity(ToBt(gravity));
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

// Both layers are checked before anything changes, and a bad one throws std::out_of_range. Setting
// the value already held returns early and so avoids the pass over all pairs.
void PhysicsWorld::SetLayerCollision(int layerA, int layerB, bool collide) {
    CheckLayer(layerA);
    CheckLayer(layerB);
    if (impl->LayersCollide(layerA, layerB) == collide)
        return;
    // The matrix must stay symmetric, as LayersCollide reads just one row: for layers 2 and 5, bit
    // 5 of row 2 and bit 2 of row 5 change together.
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
    // Zero and negative counts become 1.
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
// Counts up from 1, because ShouldPair takes rig 0 to mean that a body belongs to none.
std::uint32_t PhysicsWorld::NewRig() {
    return ++impl->lastRig;
}

void PhysicsWorld::Step(float dt) {
    impl->Step(dt);
}
// Refers to the world's own list, which the next Step clears and refills. Copy it to keep it
// longer.
const std::vector<std::uint64_t>& PhysicsWorld::MovedBodyOwners() const {
    return impl->movedOwners;
}
const std::vector<TriggerReport>& PhysicsWorld::TriggerReports() const {
    return impl->triggerReports;
}
const std::vector<ContactReport>& PhysicsWorld::ContactReports() const {
    return impl->contactReports;
}
void PhysicsWorld::CollectReports() {
    impl->CollectReports();
}
std::size_t PhysicsWorld::LiveContactCount() const {
    return impl->tracker.Count(false);
}
std::size_t PhysicsWorld::LiveTriggerCount() const {
    return impl->tracker.Count(true);
}

} // namespace Orvo
