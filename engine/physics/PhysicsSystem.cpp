#include "engine/physics/PhysicsSystem.h"

#include "engine/physics/Collider.h"
#include "engine/physics/Collision.h"
#include "engine/physics/Joint.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/Engine.h"
#include "engine/scene/HierarchyChanges.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"

#include <algorithm>

namespace Orvo {

PhysicsSystem::PhysicsSystem(Engine& engine) : previous(engine.physicsSystem), engine(engine) {
    engine.physicsSystem = this;
    engine.SetPhysicsStepper(this);
}

PhysicsSystem::~PhysicsSystem() {
    engine.SetPhysicsStepper(previous);
    if (engine.physicsSystem == this)
        engine.physicsSystem = previous;
}

void PhysicsSystem::ApplySettings(const PhysicsSettings& settings) {
    physicsWorld.SetSubsteps(settings.substeps);
    physicsWorld.SetSolverIterations(settings.solverIterations);
}

PhysicsSettings PhysicsSystem::settings() const {
    return {physicsWorld.Substeps(), physicsWorld.SolverIterations()};
}

std::uint64_t PhysicsSystem::OwnerId(const Object& object) {
    return (static_cast<std::uint64_t>(object.handleSlot()) << 32) | object.handleGeneration();
}

Collider* PhysicsSystem::ColliderFromOwner(std::uint64_t owner) {
    if (owner == 0)
        return nullptr;
    return dynamic_cast<Collider*>(
        Object::Resolve(static_cast<std::uint32_t>(owner >> 32), static_cast<std::uint32_t>(owner)));
}

Rigidbody* PhysicsSystem::RigidbodyFromOwner(std::uint64_t owner) {
    if (owner == 0)
        return nullptr;
    return dynamic_cast<Rigidbody*>(
        Object::Resolve(static_cast<std::uint32_t>(owner >> 32), static_cast<std::uint32_t>(owner)));
}

void PhysicsSystem::Add(Rigidbody& body) {
    quiet = false;
    if (std::find(rigidbodies.begin(), rigidbodies.end(), Ref<Rigidbody>(body)) == rigidbodies.end())
        rigidbodies.emplace_back(body);
}

void PhysicsSystem::Add(Collider& collider) {
    quiet = false;
    if (std::find(colliders.begin(), colliders.end(), Ref<Collider>(collider)) == colliders.end())
        colliders.emplace_back(collider);
}

void PhysicsSystem::RequestJoint(Joint& joint) {
    if (!joint.TryBuild() &&
        std::find(pendingJoints.begin(), pendingJoints.end(), Ref<Joint>(joint)) == pendingJoints.end())
        pendingJoints.emplace_back(joint);
}

void PhysicsSystem::BuildPendingJoints() {
    if (pendingJoints.empty())
        return;
    std::vector<Ref<Joint>> waiting;
    waiting.swap(pendingJoints);
    for (const Ref<Joint>& j : waiting)
        if (Joint* joint = j.Get(); joint && joint->isActiveAndEnabled() && !joint->TryBuild())
            pendingJoints.push_back(j);
}

// Transforms moved since the last step (by game code) move their bodies and static colliders. When no
// transform was written (nor a layer changed) since the last write-back there is nothing to look at: an
// unchanged level costs nothing here.
void PhysicsSystem::SyncToWorld() {
    if (quiet && TransformWrites() == quietWrites && bodyEpoch == quietEpoch)
        return;
    std::erase_if(rigidbodies, [](const Ref<Rigidbody>& r) { return r == nullptr; });
    std::erase_if(colliders, [](const Ref<Collider>& r) { return r == nullptr; });
    for (const Ref<Rigidbody>& r : rigidbodies)
        r.Get()->PullTransform();
    for (const Ref<Collider>& r : colliders)
        r.Get()->Sync();
}

// Bodies write their poses to their transforms, parents before children so that a nested body is not
// dragged off its pose by its parent's write. Only the bodies the step moved are looked at: a sleeping body
// costs nothing here. (A collider's version relative to its body's, which Collider::Sync compares, does not
// move with its body's writes: the body is always the collider's own object or an ancestor of it.)
void PhysicsSystem::SyncFromWorld() {
    writeOrder.clear();
    for (std::uint64_t owner : physicsWorld.MovedBodyOwners()) {
        Rigidbody* rb = RigidbodyFromOwner(owner);
        if (!rb || !physicsWorld.IsValid(rb->body) || !physicsWorld.IsBodyEnabled(rb->body))
            continue;
        // A body that fell asleep in this step the game left alone has nothing to write.
        if (physicsWorld.IsSleeping(rb->body) && rb->transform().version() == rb->syncedVersion)
            continue;
        int depth = 0;
        for (const Transform* t = rb->transform().parent(); t; t = t->parent())
            ++depth;
        writeOrder.emplace_back(depth, rb);
    }
    std::stable_sort(writeOrder.begin(), writeOrder.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
    for (auto& [depth, rb] : writeOrder) {
        Pose p = physicsWorld.GetPose(rb->body);
        rb->transform().SetPositionAndRotation(p.position, p.rotation);
    }
    // The writes leave the next sync nothing to do unless a written body has objects below it, which could
    // carry another body the write moved without updating what that body saw.
    bool below = false;
    for (auto& [depth, rb] : writeOrder) {
        rb->syncedVersion = rb->transform().version();
        below = below || rb->transform().childCount() > 0;
    }
    quiet = !below;
    quietWrites = TransformWrites();
    quietEpoch = bodyEpoch;
}

void PhysicsSystem::StepWorld(float dt) {
    BuildPendingJoints();
    SyncToWorld();
    physicsWorld.Step(dt);
    SyncFromWorld();
}

namespace {

// The objects that hear about a collider's contacts: its own, and its body's when that is another object.
template <class F>
void ForReceivers(Collider& collider, F&& send) {
    Ref<SceneObject> own(collider.sceneObject());
    Rigidbody* body = collider.attachedRigidbody();
    Ref<SceneObject> bodyObject = body ? Ref<SceneObject>(body->sceneObject()) : Ref<SceneObject>();
    if (SceneObject* o = own.Get())
        send(*o);
    if (bodyObject != own)
        if (SceneObject* o = bodyObject.Get())
            send(*o);
}

} // namespace

void PhysicsSystem::ReportTriggers() {
    const std::vector<TriggerReport>& reports = physicsWorld.TriggerReports();
    for (std::size_t i = 0; i < reports.size(); ++i) {
        const TriggerReport r = reports[i];
        Ref<Collider> sides[2] = {ColliderFromOwner(r.colliderOwner[0]),
                                  ColliderFromOwner(r.colliderOwner[1])};
        for (int s = 0; s < 2; ++s) {
            Collider* self = sides[s].Get();
            Collider* other = sides[1 - s].Get();
            if (!self || !other)
                continue;
            ForReceivers(*self, [&](SceneObject& o) {
                if (Collider* otherNow = sides[1 - s].Get()) {
                    if (r.begin)
                        o.SendTriggerEnter(*otherNow);
                    else
                        o.SendTriggerExit(*otherNow);
                }
            });
        }
    }
}

void PhysicsSystem::ReportContacts() {
    const std::vector<ContactReport>& reports = physicsWorld.ContactReports();
    for (std::size_t i = 0; i < reports.size(); ++i) {
        const ContactReport side0 = reports[i];
        for (int s = 0; s < 2; ++s) {
            const ContactReport r = s == 0 ? side0 : side0.Flipped();
            Collider* self = ColliderFromOwner(r.colliderOwner[0]);
            Collider* other = ColliderFromOwner(r.colliderOwner[1]);
            if (!self || !other)
                continue;
            Collision collision;
            collision.collider = other;
            collision.rigidbody = RigidbodyFromOwner(r.bodyOwner[1]);
            collision.sceneObject = &other->sceneObject();
            collision.thisCollider = self;
            collision.relativeVelocity = r.relativeVelocity;
            collision.impulse = r.impulse;
            for (int p = 0; p < r.pointCount; ++p)
                collision.contacts.push_back(
                    {r.points[p].point, r.points[p].normal, r.points[p].separation, self, other});
            Ref<Collider> selfRef(self), otherRef(other);
            ForReceivers(*self, [&](SceneObject& o) {
                if (!selfRef || !otherRef)
                    return;
                if (r.begin)
                    o.SendCollisionEnter(collision);
                else
                    o.SendCollisionExit(collision);
            });
        }
    }
}

} // namespace Orvo
