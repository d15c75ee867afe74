/*
 * Enters the physics component types in the global type registry by calling each type's own
 * RegisterFields.
 */
#include "engine/physics/PhysicsRegistration.h"

#include "engine/physics/Collider.h"
#include "engine/physics/Joint.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/TypeRegistry.h"

namespace Orvo {

// Joint has no entry of its own: each joint kind adds the shared joint fields itself.
void RegisterPhysicsTypes() {
    TypeRegistry& registry = TypeRegistry::Global();
    Rigidbody::RegisterFields(registry);
    BoxCollider::RegisterFields(registry);
    SphereCollider::RegisterFields(registry);
    CapsuleCollider::RegisterFields(registry);
    MeshCollider::RegisterFields(registry);
    FixedJoint::RegisterFields(registry);
    HingeJoint::RegisterFields(registry);
    ConeTwistJoint::RegisterFields(registry);
    SixDofJoint::RegisterFields(registry);
}

} // namespace Orvo
