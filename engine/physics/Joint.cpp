/*
 * Keeps a joint in the physics world in step with the fields authored on its component. Enabling a
 * joint or changing a field goes through PhysicsSystem::RequestJoint, which calls TryBuild at once
 * and queues the joint when that returns false; the queue is tried again at the start of each
 * StepWorld. An existing world joint is never edited: Changed removes it and asks for a new one.
 * TryBuild fills the shared part of the description and FillJoint the part that differs by kind,
 * while the RegisterFields functions expose the same setters by name.
 */
#include "engine/physics/Joint.h"

#include "engine/physics/PhysicsSystem.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/Engine.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/TypeRegistry.h"

namespace Orvo {

// Asks the world instead of testing `id` alone, so an id whose joint is gone reads as not joined.
bool Joint::isJoined() const {
    PhysicsSystem* system = sceneObject().engine().physics();
    return system && system->world().IsValid(id);
}

// The result tells RequestJoint whether to stop trying, not whether a joint was made: it is also
// true when the joint already stands or its connected body is gone.
bool Joint::TryBuild() {
    PhysicsSystem* system = sceneObject().engine().physics();
    if (!system || isJoined())
        return system != nullptr;
    Rigidbody* own = GetComponent<Rigidbody>();
    if (!own || !own->bodyId() || !system->world().IsBodyEnabled(own->bodyId()))
        return false;
    Rigidbody* other = connected.Get();
    // A nonzero generation with no object means a body was named and has since been destroyed.
    // Without this test it would look like an empty reference, and the joint would pin its own
    // body to the world.
    if (connected.rawGeneration() != 0 && !other)
        return true; // the connected body is gone: nothing to join
    if (other && (!other->bodyId() || !system->world().IsBodyEnabled(other->bodyId())))
        return false;
    // The bodies stand where their transforms put them, even if moved since the last step.
    own->PullTransform();
    if (other)
        other->PullTransform();
    // The poses had to be pulled first, because a first build takes the rest pose from where the
    // bodies stand now.
    JointDesc desc;
    FillJoint(desc);
    desc.body = own->bodyId();
    desc.connectedBody = other ? other->bodyId() : BodyId{};
    desc.anchor = jointAnchor;
    desc.axis = jointAxis;
    desc.swingAxis = jointSwingAxis;
    desc.enableCollision = collide;
    desc.damping = jointDamping;
    desc.limitSoftness = softness;
    // Slot in the high 32 bits, generation in the low: slot 3, generation 2 gives
    // 0x0000000300000002.
    desc.owner = PhysicsSystem::OwnerId(*this);
    // False on a first build; on a later one the stored frame goes in, so the old rest pose
    // returns.
    desc.hasConnectedFrame = hasConnectedFrame;
    desc.connectedFrame = connectedFrame;
    id = system->world().CreateJoint(desc);
    // Read back through the new `id`, so it must follow CreateJoint.
    connectedFrame = system->world().GetJointConnectedFrame(id);
    hasConnectedFrame = true;
    return true;
}

// May be called repeatedly, as when OnDestroy follows OnDisable. isJoined is false without a
// physics system, so it also guards the pointer used below. The connected frame is left alone for
// the next build.
void Joint::Remove() {
    if (isJoined())
        sceneObject().engine().physics()->world().DestroyJoint(id);
    id = {};
}

void Joint::Changed() {
    // A joint that is off has nothing in the world, and OnEnable will build it from the fields as
    // they are then.
    if (!isActiveAndEnabled())
        return;
    // Must come before the request: TryBuild returns early while the old joint is valid, and the
    // new values would not reach the world.
    Remove();
    if (PhysicsSystem* system = sceneObject().engine().physics())
        system->RequestJoint(*this);
}

void Joint::OnEnable() {
    if (PhysicsSystem* system = sceneObject().engine().physics())
        system->RequestJoint(*this);
}
// If the joint was still queued, BuildPendingJoints drops it on finding it inactive.
void Joint::OnDisable() {
    Remove();
}
void Joint::OnDestroy() {
    Remove();
}

void Joint::SetConnectedBody(Rigidbody* body) {
    connected = body;
    // Cleared before Changed, which may build at once and would otherwise reuse the frame taken
    // with the former body.
    hasConnectedFrame = false;
    Changed();
}
void Joint::SetAnchor(Vector3 value) {
    jointAnchor = value;
    hasConnectedFrame = false;
    Changed();
}
void Joint::SetAxis(Vector3 value) {
    jointAxis = value;
    hasConnectedFrame = false;
    Changed();
}
void Joint::SetSwingAxis(Vector3 value) {
    jointSwingAxis = value;
    hasConnectedFrame = false;
    Changed();
}
// Unlike the anchor, axes and connected body, this setting, damping and softness keep the stored
// frame, so the rebuilt joint holds the same rest pose.
void Joint::SetEnableCollision(bool value) {
    collide = value;
    Changed();
}
void Joint::SetDamping(float value) {
    jointDamping = value;
    Changed();
}
void Joint::SetLimitSoftness(float value) {
    softness = value;
    Changed();
}

// Takes the three values together so that changing them all costs one rebuild.
void HingeJoint::SetLimits(bool use, float lowDegrees, float highDegrees) {
    limited = use;
    low = lowDegrees;
    high = highDegrees;
    Changed();
}
void HingeJoint::FillJoint(JointDesc& desc) const {
    desc.kind = JointKind::Hinge;
    desc.useLimits = limited;
    desc.lowAngle = low;
    desc.highAngle = high;
}

void ConeTwistJoint::SetLimits(float swing1Degrees, float swing2Degrees, float twistDegrees) {
    swingA = swing1Degrees;
    swingB = swing2Degrees;
    twistSpan = twistDegrees;
    Changed();
}
void ConeTwistJoint::FillJoint(JointDesc& desc) const {
    desc.kind = JointKind::ConeTwist;
    desc.swing1 = swingA;
    desc.swing2 = swingB;
    desc.twist = twistSpan;
}

void SixDofJoint::SetLinearLimits(Vector3 lower, Vector3 upper) {
    linearLower = lower;
    linearUpper = upper;
    Changed();
}
void SixDofJoint::SetAngularLimits(Vector3 lowerDegrees, Vector3 upperDegrees) {
    angularLower = lowerDegrees;
    angularUpper = upperDegrees;
    Changed();
}
// Runs inside TryBuild, before the shared fields are set; the angular limits are handed over in
// degrees.
void SixDofJoint::FillJoint(JointDesc& desc) const {
    desc.kind = JointKind::SixDof;
    desc.linearLower = linearLower;
    desc.linearUpper = linearUpper;
    desc.angularLower = angularLower;
    desc.angularUpper = angularUpper;
}

namespace {

// What every joint kind authors.
template <class T>
ComponentTypeBuilder<T>& JointFields(ComponentTypeBuilder<T>& b) {
    // `template` is needed because the builder's type depends on T. Each setter ends in Changed,
    // so writing a field on an active joint rebuilds it, while on an inactive one it only stores
    // the value.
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

void FixedJoint::RegisterFields(TypeRegistry& registry) {
    auto b = registry.Register<FixedJoint>("FixedJoint");
    JointFields(b);
}

void HingeJoint::RegisterFields(TypeRegistry& registry) {
    auto b = registry.Register<HingeJoint>("HingeJoint");
    // JointFields returns the same builder, so the hinge's own fields follow the shared ones. Each
    // setter passes the other two current values along: with limits on and lowAngle -30, writing
    // highAngle 90 calls SetLimits(true, -30, 90).
    JointFields(b)
        .Property<bool>(
            "useLimits", [](const HingeJoint& j) { return j.useLimits(); },
            [](HingeJoint& j, bool v) { j.SetLimits(v, j.lowAngle(), j.highAngle()); })
        .Property<float>(
            "lowAngle", [](const HingeJoint& j) { return j.lowAngle(); },
            [](HingeJoint& j, float v) { j.SetLimits(j.useLimits(), v, j.highAngle()); })
        .Property<float>(
            "highAngle", [](const HingeJoint& j) { return j.highAngle(); },
            [](HingeJoint& j, float v) { j.SetLimits(j.useLimits(), j.lowAngle(), v); });
}

void ConeTwistJoint::RegisterFields(TypeRegistry& registry) {
    auto b = registry.Register<ConeTwistJoint>("ConeTwistJoint");
    // On a joint with default spans, writing twist 10 calls SetLimits(45, 45, 10).
    JointFields(b)
        .Property<float>(
            "swing1", [](const ConeTwistJoint& j) { return j.swing1(); },
            [](ConeTwistJoint& j, float v) { j.SetLimits(v, j.swing2(), j.twist()); })
        .Property<float>(
            "swing2", [](const ConeTwistJoint& j) { return j.swing2(); },
            [](ConeTwistJoint& j, float v) { j.SetLimits(j.swing1(), v, j.twist()); })
        .Property<float>(
            "twist", [](const ConeTwistJoint& j) { return j.twist(); },
            [](ConeTwistJoint& j, float v) { j.SetLimits(j.swing1(), j.swing2(), v); });
}

void SixDofJoint::RegisterFields(TypeRegistry& registry) {
    auto b = registry.Register<SixDofJoint>("SixDofJoint");
    // Lower and upper are written one after the other, so between the two writes an axis may
    // briefly have lower above upper, which means free.
    JointFields(b)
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
