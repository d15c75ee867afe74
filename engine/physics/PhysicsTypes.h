#pragma once

#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"

#include <array>
#include <cstdint>
#include <vector>

namespace Orvo {

// Generation-checked handles into a PhysicsWorld: a destroyed item's handle reads as invalid afterwards. Each
// carries its world's number, so a handle never reads as valid in another world (one made after its own
// went).
struct BodyId {
    std::uint32_t index = 0;
    std::uint32_t generation = 0;
    std::uint32_t world = 0;
    explicit operator bool() const { return generation != 0; }
    friend bool operator==(BodyId, BodyId) = default;
};
struct ColliderId {
    std::uint32_t index = 0;
    std::uint32_t generation = 0;
    std::uint32_t world = 0;
    explicit operator bool() const { return generation != 0; }
    friend bool operator==(ColliderId, ColliderId) = default;
};
struct JointId {
    std::uint32_t index = 0;
    std::uint32_t generation = 0;
    std::uint32_t world = 0;
    explicit operator bool() const { return generation != 0; }
    friend bool operator==(JointId, JointId) = default;
};

struct Pose {
    Vector3 position;
    Quaternion rotation;
};

// How AddForce reads its vector: force (N) and acceleration (m/s^2) act over the next step; impulse (N s) and
// velocity change (m/s) act at once at the start of the next step. Acceleration and velocity change ignore
// mass.
enum class ForceMode { Force, Acceleration, Impulse, VelocityChange };

// Axis locks, combinable as flags.
enum RigidbodyConstraints : std::uint32_t {
    ConstraintsNone = 0,
    FreezePositionX = 1u << 1,
    FreezePositionY = 1u << 2,
    FreezePositionZ = 1u << 3,
    FreezeRotationX = 1u << 4,
    FreezeRotationY = 1u << 5,
    FreezeRotationZ = 1u << 6,
    FreezePosition = FreezePositionX | FreezePositionY | FreezePositionZ,
    FreezeRotation = FreezeRotationX | FreezeRotationY | FreezeRotationZ,
    FreezeAll = FreezePosition | FreezeRotation,
};

namespace PhysicsLayers {
constexpr int Count = 32;
constexpr int Default = 0;
constexpr int IgnoreRaycast = 2;
constexpr std::uint32_t All = 0xFFFFFFFFu;
// What a query looks at unless told otherwise: every layer but ignore-raycast.
constexpr std::uint32_t DefaultQueryMask = All & ~(1u << IgnoreRaycast);
} // namespace PhysicsLayers

struct BodyDesc {
    Pose pose;
    bool isKinematic = false;
    float mass = 1.0f;
    bool useGravity = true;
    // Per step the velocity is scaled by (1 - drag)^dt (drag clamped to 0..1).
    float drag = 0.0f;
    float angularDrag = 0.05f;
    float maxAngularVelocity = 7.0f; // rad/s
    std::uint32_t constraints = ConstraintsNone;
    bool continuous = false; // swept collision for fast bodies
    int layer = PhysicsLayers::Default;
    // Bodies sharing a non-zero rig (the limbs of one jointed figure) never touch each other, in swept
    // collision too. PhysicsWorld::NewRig hands out fresh ones.
    std::uint32_t rig = 0;
    // The body may sleep while its whole island stays below both speeds (m/s, rad/s) for 2 s.
    float sleepLinearThreshold = 0.15f;
    float sleepAngularThreshold = 0.15f;
    std::uint64_t owner = 0; // opaque: the scene layer's id of the object behind this body
};

enum class ColliderShape { Box, Sphere, Capsule, Convex };

struct ColliderDesc {
    ColliderShape shape = ColliderShape::Box;
    Vector3 center;              // offset in the pose's frame
    Vector3 size{1, 1, 1};       // box: full size
    float radius = 0.5f;         // sphere, capsule
    float height = 2.0f;         // capsule: full height, caps included
    int direction = 1;           // capsule axis: 0 x, 1 y, 2 z
    std::vector<Vector3> points; // convex: hull points in the pose's frame
    bool isTrigger = false;
    int layer = PhysicsLayers::Default;
    float friction = 0.6f;
    float bounciness = 0.0f;
    std::uint64_t owner = 0; // opaque: the scene layer's id of the component behind this collider
};

enum class JointKind {
    Fixed,     // holds the two bodies in their relative pose at creation
    Hinge,     // turns about `axis`, optionally between lowAngle and highAngle
    ConeTwist, // swings inside a cone about `axis` (swing1 toward swingAxis, swing2 across) and twists about
               // it
    SixDof,    // per-axis limits in the joint frame (x = axis, y = swingAxis); lower > upper frees an axis
};
// Limits read as the body's motion relative to the connected body (or the world): a hinge at +30 degrees
// has turned the body 30 degrees about +axis; a six-dof linear range of -1..0 along y lets it drop 1 m.

struct JointDesc {
    JointKind kind = JointKind::Fixed;
    BodyId body;
    BodyId connectedBody; // invalid: joined to the world
    Vector3 anchor;       // in body's local frame; the connected side is placed where it is at creation
    Vector3 axis{1, 0, 0};
    Vector3 swingAxis{0, 1, 0};
    bool useLimits = false;                              // hinge
    float lowAngle = 0.0f, highAngle = 0.0f;             // hinge, degrees
    float swing1 = 45.0f, swing2 = 45.0f, twist = 20.0f; // cone-twist, degrees (half spans)
    Vector3 linearLower, linearUpper;                    // six-dof, metres
    Vector3 angularLower, angularUpper;                  // six-dof, degrees
    bool enableCollision = false;                        // joined bodies do not touch unless this is set
    // Hinge and cone-twist: the share of the limit span inside which the joint moves freely before its
    // limit pushes back (0..1; 1 is a hard limit at the span).
    float limitSoftness = 1.0f;
    // Joint friction: the two bodies' relative turning decays at this rate (1/s; 0 leaves it free).
    float damping = 0.0f;
    // The joint frame in the connected body's own frame (the world's without one). Unset, it is taken from
    // where the bodies are at creation; a rebuilt joint passes the frame it had, so it keeps its rest pose.
    bool hasConnectedFrame = false;
    Pose connectedFrame;
    std::uint64_t owner = 0;
};

// Whether one query sees trigger colliders.
enum class QueryTriggers { UseGlobal, Ignore, Collide };

struct PhysicsHit {
    ColliderId collider;
    BodyId body; // invalid for a static collider
    std::uint64_t colliderOwner = 0;
    std::uint64_t bodyOwner = 0;
    Vector3 point;
    Vector3 normal;
    float distance = 0.0f;
};

struct ContactSample {
    Vector3 point;
    Vector3 normal; // from the other collider toward the receiver
    float separation = 0.0f;
};

// One begin or end of touching between two colliders, written as side 0 sees it; Flipped() gives side 1's
// view. Ends carry no points.
struct ContactReport {
    bool begin = true;
    std::array<ColliderId, 2> collider;
    std::array<BodyId, 2> body;
    std::array<std::uint64_t, 2> colliderOwner{};
    std::array<std::uint64_t, 2> bodyOwner{};
    int pointCount = 0;
    std::array<ContactSample, 4> points;
    Vector3 relativeVelocity; // the other's velocity minus the receiver's, from before the step
    Vector3 impulse;          // total impulse the step's solver applied to the receiver

    ContactReport Flipped() const;
};

// One begin or end of overlap where at least one of the two colliders is a trigger.
struct TriggerReport {
    bool begin = true;
    std::array<ColliderId, 2> collider;
    std::array<BodyId, 2> body;
    std::array<std::uint64_t, 2> colliderOwner{};
    std::array<std::uint64_t, 2> bodyOwner{};
};

} // namespace Orvo
