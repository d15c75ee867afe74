#pragma once

#include "engine/math/Vector3.h"

#include <vector>

namespace Orvo {

class Collider;
class Rigidbody;
class SceneObject;

// One point of a contact as the receiving collider sees it.
struct CollisionContact {
    Vector3 point;
    Vector3 normal; // from the other collider toward this one
    float separation = 0.0f;
    Collider* thisCollider = nullptr;
    Collider* otherCollider = nullptr;
};

// What OnCollisionEnter and OnCollisionExit receive: the other side of a contact, seen from the receiver.
// Valid for the duration of the call. An exit carries no contacts and zero velocity and impulse.
struct Collision {
    Collider* collider = nullptr;       // the other collider
    Rigidbody* rigidbody = nullptr;     // the other collider's body, if it has one
    SceneObject* sceneObject = nullptr; // the other collider's object
    Collider* thisCollider = nullptr;   // the receiver's own collider in this contact
    std::vector<CollisionContact> contacts;
    Vector3 relativeVelocity; // the other's velocity minus the receiver's, from before the step
    Vector3 impulse;          // the impulse the solver applied to the receiver in that step
};

} // namespace Orvo
