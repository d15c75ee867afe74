#pragma once

#include "engine/physics/PhysicsTypes.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/Ref.h"

#include <cstdint>

namespace Orvo {

class TypeRegistry;

// Joins the Rigidbody on its object to `connectedBody` (or to the world when that is empty). The joint is
// made when both bodies are in the world, holding them as they are then, and is undone when it is switched
// off or destroyed; switched on again it pulls the bodies back to that first rest pose (changing the anchor,
// axes or connected body takes a new one); joined bodies do not collide unless `enableCollision` is set.
// Anchor and axes are in the object's frame.
class Joint : public Behaviour {
public:
    Rigidbody* connectedBody() const { return connected.Get(); }
    void SetConnectedBody(Rigidbody* body);
    Vector3 anchor() const { return jointAnchor; }
    void SetAnchor(Vector3 value);
    Vector3 axis() const { return jointAxis; }
    void SetAxis(Vector3 value);
    Vector3 swingAxis() const { return jointSwingAxis; }
    void SetSwingAxis(Vector3 value);
    bool enableCollision() const { return collide; }
    void SetEnableCollision(bool value);
    // Joint friction: the bodies' relative turning decays at this rate (1/s, 0 none).
    float damping() const { return jointDamping; }
    void SetDamping(float value);
    // Hinge and cone-twist: the share of the limit span that moves freely before the limit pushes back.
    float limitSoftness() const { return softness; }
    void SetLimitSoftness(float value);

    // Whether the joint is in the world now.
    bool isJoined() const;

    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

protected:
    virtual void FillJoint(JointDesc& desc) const = 0;
    void Changed();

private:
    friend class PhysicsSystem;
    // Makes the world's joint if both bodies are ready; false to try again later.
    bool TryBuild();
    void Remove();

    Ref<Rigidbody> connected;
    Vector3 jointAnchor;
    Vector3 jointAxis{1, 0, 0};
    Vector3 jointSwingAxis{0, 1, 0};
    bool collide = false;
    float jointDamping = 0.0f;
    float softness = 1.0f;
    JointId id;
    // Kept from the first build so the joint comes back with the same rest pose after a switch-off.
    bool hasConnectedFrame = false;
    Pose connectedFrame;
};

class FixedJoint final : public Joint {
public:
    // Its field table entry; the module's registration calls it.
    static void RegisterFields(TypeRegistry& registry);

protected:
    void FillJoint(JointDesc& desc) const override { desc.kind = JointKind::Fixed; }
};

// Turns about `axis`, between lowAngle and highAngle (degrees) when useLimits is set.
class HingeJoint final : public Joint {
public:
    // Its field table entry; the module's registration calls it.
    static void RegisterFields(TypeRegistry& registry);

    bool useLimits() const { return limited; }
    float lowAngle() const { return low; }
    float highAngle() const { return high; }
    void SetLimits(bool use, float lowDegrees, float highDegrees);

protected:
    void FillJoint(JointDesc& desc) const override;

private:
    bool limited = false;
    float low = 0.0f, high = 0.0f;
};

// A limb's joint: swings inside a cone about `axis` and twists about it (half spans in degrees).
class ConeTwistJoint final : public Joint {
public:
    // Its field table entry; the module's registration calls it.
    static void RegisterFields(TypeRegistry& registry);

    float swing1() const { return swingA; }
    float swing2() const { return swingB; }
    float twist() const { return twistSpan; }
    void SetLimits(float swing1Degrees, float swing2Degrees, float twistDegrees);

protected:
    void FillJoint(JointDesc& desc) const override;

private:
    float swingA = 45.0f, swingB = 45.0f, twistSpan = 20.0f;
};

// Per-axis limits in the joint frame (x along `axis`, y along `swingAxis`); lower above upper frees an axis.
class SixDofJoint final : public Joint {
public:
    // Its field table entry; the module's registration calls it.
    static void RegisterFields(TypeRegistry& registry);

    void SetLinearLimits(Vector3 lower, Vector3 upper);
    void SetAngularLimits(Vector3 lowerDegrees, Vector3 upperDegrees);
    Vector3 linearLowerLimit() const { return linearLower; }
    Vector3 linearUpperLimit() const { return linearUpper; }
    Vector3 angularLowerLimit() const { return angularLower; }
    Vector3 angularUpperLimit() const { return angularUpper; }

protected:
    void FillJoint(JointDesc& desc) const override;

private:
    Vector3 linearLower, linearUpper, angularLower, angularUpper;
};

} // namespace Orvo
