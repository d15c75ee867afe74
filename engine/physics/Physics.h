#pragma once

#include "engine/math/Maths.h"
#include "engine/physics/PhysicsTypes.h"

#include <vector>

namespace Orvo {

class Collider;
class Rigidbody;
class SceneObject;
class Transform;

// A query hit, naming the collider met.
struct RayHit {
    Collider* collider = nullptr;
    Rigidbody* rigidbody = nullptr; // the collider's body, if it has one
    SceneObject* sceneObject = nullptr;
    Transform* transform = nullptr;
    Vector3 point;
    Vector3 normal;
    float distance = 0.0f;
};

// The scene's physics queries and settings, on the current PhysicsSystem. Without one, queries find nothing
// and the settings read their defaults.
class Physics {
public:
    static Vector3 gravity();
    static void SetGravity(Vector3 value);
    // Whether queries see triggers unless told otherwise (default true).
    static bool queriesHitTriggers();
    static void SetQueriesHitTriggers(bool value);
    static void IgnoreLayerCollision(int layerA, int layerB, bool ignore = true);
    static bool GetIgnoreLayerCollision(int layerA, int layerB);

    // Nearest hit. A zero-length ray hits nothing; a ray starting inside a collider does not hit that one.
    static bool Raycast(Vector3 origin, Vector3 direction, RayHit& hit, float maxDistance = Maths::Infinity,
                        std::uint32_t layerMask = PhysicsLayers::DefaultQueryMask,
                        QueryTriggers triggers = QueryTriggers::UseGlobal);
    static bool Raycast(Vector3 origin, Vector3 direction, float maxDistance = Maths::Infinity,
                        std::uint32_t layerMask = PhysicsLayers::DefaultQueryMask,
                        QueryTriggers triggers = QueryTriggers::UseGlobal);
    // Nearest hit of a swept sphere; what it overlaps at the start is ignored.
    static bool SphereCast(Vector3 origin, float radius, Vector3 direction, RayHit& hit,
                           float maxDistance = Maths::Infinity,
                           std::uint32_t layerMask = PhysicsLayers::DefaultQueryMask,
                           QueryTriggers triggers = QueryTriggers::UseGlobal);
    // Every hit, nearest first; what it overlaps at the start comes first at distance 0.
    static std::vector<RayHit> SphereCastAll(Vector3 origin, float radius, Vector3 direction,
                                             float maxDistance = Maths::Infinity,
                                             std::uint32_t layerMask = PhysicsLayers::DefaultQueryMask,
                                             QueryTriggers triggers = QueryTriggers::UseGlobal);
    static std::vector<Collider*> OverlapSphere(Vector3 center, float radius,
                                                std::uint32_t layerMask = PhysicsLayers::DefaultQueryMask,
                                                QueryTriggers triggers = QueryTriggers::UseGlobal);
};

} // namespace Orvo
