#include "engine/physics/PhysicsRegistration.h"

#include "engine/physics/Collider.h"
#include "engine/physics/Joint.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/TypeRegistry.h"

namespace Orvo {

namespace {

template <class T>
ComponentTypeBuilder<T>& ColliderFields(ComponentTypeBuilder<T>& b) {
    return b
        .template Property<bool>(
            "isTrigger", [](const T& c) { return c.isTrigger(); }, [](T& c, bool v) { c.SetIsTrigger(v); })
        .template Property<Vector3>(
            "center", [](const T& c) { return c.center(); }, [](T& c, Vector3 v) { c.SetCenter(v); })
        .template Property<float>(
            "friction", [](const T& c) { return c.friction(); }, [](T& c, float v) { c.SetFriction(v); })
        .template Property<float>(
            "bounciness", [](const T& c) { return c.bounciness(); },
            [](T& c, float v) { c.SetBounciness(v); });
}

template <class T>
ComponentTypeBuilder<T>& JointFields(ComponentTypeBuilder<T>& b) {
    return b
        .template Property<Ref<Rigidbody>>(
            "connectedBody", [](const T& j) { return Ref<Rigidbody>(j.connectedBody()); },
            [](T& j, Ref<Rigidbody> v) { j.SetConnectedBody(v.Get()); })
        .template Property<Vector3>(
            "anchor", [](const T& j) { return j.anchor(); }, [](T& j, Vector3 v) { j.SetAnchor(v); })
        .template Property<Vector3>(
            "axis", [](const T& j) { return j.axis(); }, [](T& j, Vector3 v) { j.SetAxis(v); })
        .template Property<Vector3>(
            "swingAxis", [](const T& j) { return j.swingAxis(); }, [](T& j, Vector3 v) { j.SetSwingAxis(v); })
        .template Property<bool>(
            "enableCollision", [](const T& j) { return j.enableCollision(); },
            [](T& j, bool v) { j.SetEnableCollision(v); })
        .template Property<float>(
            "damping", [](const T& j) { return j.damping(); }, [](T& j, float v) { j.SetDamping(v); })
        .template Property<float>(
            "limitSoftness", [](const T& j) { return j.limitSoftness(); },
            [](T& j, float v) { j.SetLimitSoftness(v); });
}

} // namespace

void RegisterPhysicsTypes() {
    TypeRegistry& r = TypeRegistry::Global();
    r.Register<Rigidbody>("Rigidbody")
        .Property<float>(
            "mass", [](const Rigidbody& b) { return b.mass(); }, [](Rigidbody& b, float v) { b.SetMass(v); })
        .Property<float>(
            "drag", [](const Rigidbody& b) { return b.drag(); }, [](Rigidbody& b, float v) { b.SetDrag(v); })
        .Property<float>(
            "angularDrag", [](const Rigidbody& b) { return b.angularDrag(); },
            [](Rigidbody& b, float v) { b.SetAngularDrag(v); })
        .Property<bool>(
            "useGravity", [](const Rigidbody& b) { return b.useGravity(); },
            [](Rigidbody& b, bool v) { b.SetUseGravity(v); })
        .Property<bool>(
            "isKinematic", [](const Rigidbody& b) { return b.isKinematic(); },
            [](Rigidbody& b, bool v) { b.SetIsKinematic(v); })
        .Property<std::uint32_t>(
            "constraints", [](const Rigidbody& b) { return b.constraints(); },
            [](Rigidbody& b, std::uint32_t v) { b.SetConstraints(v); })
        .Property<float>(
            "maxAngularVelocity", [](const Rigidbody& b) { return b.maxAngularVelocity(); },
            [](Rigidbody& b, float v) { b.SetMaxAngularVelocity(v); })
        .Property<bool>(
            "continuousCollision", [](const Rigidbody& b) { return b.continuousCollision(); },
            [](Rigidbody& b, bool v) { b.SetContinuousCollision(v); })
        .Property<float>(
            "sleepThreshold", [](const Rigidbody& b) { return b.sleepThreshold(); },
            [](Rigidbody& b, float v) { b.SetSleepThresholds(v, b.angularSleepThreshold()); })
        .Property<float>(
            "angularSleepThreshold", [](const Rigidbody& b) { return b.angularSleepThreshold(); },
            [](Rigidbody& b, float v) { b.SetSleepThresholds(b.sleepThreshold(), v); });

    auto box = r.Register<BoxCollider>("BoxCollider");
    ColliderFields(box).Property<Vector3>(
        "size", [](const BoxCollider& c) { return c.size(); },
        [](BoxCollider& c, Vector3 v) { c.SetSize(v); });
    auto sphere = r.Register<SphereCollider>("SphereCollider");
    ColliderFields(sphere).Property<float>(
        "radius", [](const SphereCollider& c) { return c.radius(); },
        [](SphereCollider& c, float v) { c.SetRadius(v); });
    auto capsule = r.Register<CapsuleCollider>("CapsuleCollider");
    ColliderFields(capsule)
        .Property<float>(
            "radius", [](const CapsuleCollider& c) { return c.radius(); },
            [](CapsuleCollider& c, float v) { c.SetRadius(v); })
        .Property<float>(
            "height", [](const CapsuleCollider& c) { return c.height(); },
            [](CapsuleCollider& c, float v) { c.SetHeight(v); })
        .Property<int>(
            "direction", [](const CapsuleCollider& c) { return c.direction(); },
            [](CapsuleCollider& c, int v) { c.SetDirection(v); });
    auto mesh = r.Register<MeshCollider>("MeshCollider");
    ColliderFields(mesh).Property<std::vector<Vector3>>(
        "points", [](const MeshCollider& c) { return c.points(); },
        [](MeshCollider& c, std::vector<Vector3> v) { c.SetPoints(std::move(v)); });

    auto fixed = r.Register<FixedJoint>("FixedJoint");
    JointFields(fixed);
    auto hinge = r.Register<HingeJoint>("HingeJoint");
    JointFields(hinge)
        .Property<bool>(
            "useLimits", [](const HingeJoint& j) { return j.useLimits(); },
            [](HingeJoint& j, bool v) { j.SetLimits(v, j.lowAngle(), j.highAngle()); })
        .Property<float>(
            "lowAngle", [](const HingeJoint& j) { return j.lowAngle(); },
            [](HingeJoint& j, float v) { j.SetLimits(j.useLimits(), v, j.highAngle()); })
        .Property<float>(
            "highAngle", [](const HingeJoint& j) { return j.highAngle(); },
            [](HingeJoint& j, float v) { j.SetLimits(j.useLimits(), j.lowAngle(), v); });
    auto cone = r.Register<ConeTwistJoint>("ConeTwistJoint");
    JointFields(cone)
        .Property<float>(
            "swing1", [](const ConeTwistJoint& j) { return j.swing1(); },
            [](ConeTwistJoint& j, float v) { j.SetLimits(v, j.swing2(), j.twist()); })
        .Property<float>(
            "swing2", [](const ConeTwistJoint& j) { return j.swing2(); },
            [](ConeTwistJoint& j, float v) { j.SetLimits(j.swing1(), v, j.twist()); })
        .Property<float>(
            "twist", [](const ConeTwistJoint& j) { return j.twist(); },
            [](ConeTwistJoint& j, float v) { j.SetLimits(j.swing1(), j.swing2(), v); });
    auto six = r.Register<SixDofJoint>("SixDofJoint");
    JointFields(six)
        .Property<Vector3>(
            "linearLower", [](const SixDofJoint& j) { return j.linearLowerLimit(); },
            [](SixDofJoint& j, Vector3 v) { j.SetLinearLimits(v, j.linearUpperLimit()); })
        .Property<Vector3>(
            "linearUpper", [](const SixDofJoint& j) { return j.linearUpperLimit(); },
            [](SixDofJoint& j, Vector3 v) { j.SetLinearLimits(j.linearLowerLimit(), v); })
        .Property<Vector3>(
            "angularLower", [](const SixDofJoint& j) { return j.angularLowerLimit(); },
            [](SixDofJoint& j, Vector3 v) { j.SetAngularLimits(v, j.angularUpperLimit()); })
        .Property<Vector3>(
            "angularUpper", [](const SixDofJoint& j) { return j.angularUpperLimit(); },
            [](SixDofJoint& j, Vector3 v) { j.SetAngularLimits(j.angularLowerLimit(), v); });
}

} // namespace Orvo
