/*
 * Forwards the static physics calls to the world of the current engine's PhysicsSystem, looked up
 * afresh on every call. The world answers with owner ids, which are resolved back to live
 * components before anything reaches the caller; a result whose collider no longer exists is
 * dropped. The pointers handed out are plain ones, so they hold only as long as those components
 * do.
 */
#include "engine/physics/Physics.h"

#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsSystem.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/Engine.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"

namespace Orvo {

namespace {

// The static queries have no object at hand: they ask the current engine's physics.
PhysicsWorld* World() {
    Engine* engine = Engine::Current();
    PhysicsSystem* system = engine ? engine->physics() : nullptr;
    return system ? &system->world() : nullptr;
}

// A world hit whose collider component still exists, as a scene hit.
bool ToSceneHit(const PhysicsHit& h, RayHit& out) {
    // Null for owner 0 or a destroyed component; `out` is then left untouched.
    Collider* c = PhysicsSystem::ColliderFromOwner(h.colliderOwner);
    if (!c)
        return false;
    out.collider = c;
    // May be null, and the hit still counts: a collider need not have a body.
    out.rigidbody = PhysicsSystem::RigidbodyFromOwner(h.bodyOwner);
    // The collider's own object, which can be a descendant of the body's object.
    out.sceneObject = &c->sceneObject();
    out.transform = &c->transform();
    out.point = h.point;
    out.normal = h.normal;
    out.distance = h.distance;
    return true;
}

} // namespace

Vector3 Physics::gravity() {
    PhysicsWorld* world = World();
    return world ? world->Gravity() : Vector3(0, -9.81f, 0);
}
// Without a world the value is not kept for later, and the same goes for the other setters.
void Physics::SetGravity(Vector3 value) {
    if (PhysicsWorld* world = World())
        world->SetGravity(value);
}
bool Physics::queriesHitTriggers() {
    PhysicsWorld* world = World();
    return world ? world->QueriesHitTriggers() : true;
}
void Physics::SetQueriesHitTriggers(bool value) {
    if (PhysicsWorld* world = World())
        world->SetQueriesHitTriggers(value);
}
void Physics::IgnoreLayerCollision(int layerA, int layerB, bool ignore) {
    // The world stores whether layers collide, the reverse of `ignore`: ignoring layers 3 and 5
    // calls SetLayerCollision(3, 5, false).
    if (PhysicsWorld* world = World())
        world->SetLayerCollision(layerA, layerB, !ignore);
}
bool Physics::GetIgnoreLayerCollision(int layerA, int layerB) {
    PhysicsWorld* world = World();
    // Without a world no pair counts as ignored.
    return world && !world->LayersCollide(layerA, layerB);
}

bool Physics::Raycast(Vector3 origin, Vector3 direction, RayHit& hit, float maxDistance,
                      std::uint32_t layerMask, QueryTriggers triggers) {
    PhysicsWorld* world = World();
    if (!world)
        return false;
    auto h = world->Raycast(origin, direction, maxDistance, layerMask, triggers);
    // `hit` is written only when the result is true.
    return h && ToSceneHit(*h, hit);
}
bool Physics::Raycast(Vector3 origin, Vector3 direction, float maxDistance, std::uint32_t layerMask,
                      QueryTriggers triggers) {
    // Serves callers that only need a yes or no; the details are discarded.
    RayHit hit;
    return Raycast(origin, direction, hit, maxDistance, layerMask, triggers);
}

bool Physics::SphereCast(Vector3 origin, float radius, Vector3 direction, RayHit& hit, float maxDistance,
                         std::uint32_t layerMask, QueryTriggers triggers) {
    PhysicsWorld* world = World();
    if (!world)
        return false;
    auto h = world->SphereCast(origin, radius, direction, maxDistance, layerMask, triggers);
    return h && ToSceneHit(*h, hit);
}

std::vector<RayHit> Physics::SphereCastAll(Vector3 origin, float radius, Vector3 direction, float maxDistance,
                                           std::uint32_t layerMask, QueryTriggers triggers) {
    std::vector<RayHit> result;
    PhysicsWorld* world = World();
    if (!world)
        return result;
    // Skipping dropped hits keeps the rest in the world's order, so the list stays nearest first.
    for (const PhysicsHit& h :
         world->SphereCastAll(origin, radius, direction, maxDistance, layerMask, triggers))
        if (RayHit hit; ToSceneHit(h, hit))
            result.push_back(hit);
    return result;
}

std::vector<Collider*> Physics::OverlapSphere(Vector3 center, float radius, std::uint32_t layerMask,
                                              QueryTriggers triggers) {
    std::vector<Collider*> result;
    PhysicsWorld* world = World();
    if (!world)
        return result;
    // The overlap query yields collider ids rather than hits, so each owner is asked of the world
    // before it is resolved.
    for (ColliderId id : world->OverlapSphere(center, radius, layerMask, triggers))
        if (Collider* c = PhysicsSystem::ColliderFromOwner(world->ColliderOwner(id)))
            result.push_back(c);
    return result;
}

} // namespace Orvo
