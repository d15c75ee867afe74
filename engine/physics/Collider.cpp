/*
 * Keeps a scene object's collision shape mirrored in the physics world. Enabling creates the
 * world's collider from a scaled description and a pose, setters push a fresh description through
 * Changed, and disabling or destroying removes it. Sync picks up what no setter announces: a
 * different body, scale, layer or relative pose. It compares transform versions with remembered
 * ones to avoid needless work. The concrete kinds supply their shape through FillShape and
 * register their editable fields.
 */
#include "engine/physics/Collider.h"

#include "engine/base/Log.h"
#include "engine/physics/PhysicsSystem.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/Engine.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "engine/scene/TypeRegistry.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

namespace Orvo {

namespace {

Vector3 Abs(Vector3 v) {
    return {std::fabs(v.x), std::fabs(v.y), std::fabs(v.z)};
}

} // namespace

// Doubles as the test for whether this collider exists in the world: null without a physics
// system, without an id, or when the world no longer knows the id.
PhysicsWorld* Collider::World() const {
    PhysicsSystem* system = sceneObject().engine().physics();
    if (!system || !id || !system->world().IsValid(id))
        return nullptr;
    return &system->world();
}

ColliderId Collider::colliderId() const {
    return World() ? id : ColliderId{};
}

// Inside the world this is the body actually attached, which may lag behind the hierarchy until
// the next Sync; outside it, the hierarchy is searched.
Rigidbody* Collider::attachedRigidbody() const {
    return World() ? body.Get() : FindBody();
}

// Starts at the collider's own object and walks up. A body that is switched off is passed over, so
// one further up can still be found.
Rigidbody* Collider::FindBody() const {
    for (const Transform* t = &transform(); t; t = t->parent())
        if (Rigidbody* rb = t->sceneObject().GetComponent<Rigidbody>(); rb && rb->isActiveAndEnabled())
            return rb;
    return nullptr;
}

// Builds the world's description by baking the object's scale into the shape, since a Pose carries
// only position and rotation. Extents use the scale's absolute value, because mirroring must not
// produce negative sizes; hull points and the centre keep the sign so that they mirror with the
// object.
ColliderDesc Collider::Describe() const {
    ColliderDesc d;
    FillShape(d);
    const Vector3 scale = transform().lossyScale();
    const Vector3 s = Abs(scale);
    switch (d.shape) {
    case ColliderShape::Box:
        d.size = Vector3::Scale(Abs(d.size), s);
        break;
    case ColliderShape::Sphere:
        // A sphere stays round, so the largest axis wins: radius 0.5 under scale (1, 3, 2) becomes
        // 1.5.
        d.radius *= std::max({s.x, s.y, s.z});
        break;
    case ColliderShape::Capsule: {
        // Height follows the capsule's own axis, radius the larger of the other two. With axis 1,
        // height 2, radius 0.5 and scale (3, 2, 1), the height becomes 4 and the radius 0.5 *
        // max(1, 3) = 1.5.
        int axis = std::clamp(d.direction, 0, 2);
        d.height *= s[axis];
        d.radius *= std::max(s[(axis + 1) % 3], s[(axis + 2) % 3]);
        break;
    }
    case ColliderShape::Convex:
        for (Vector3& p : d.points)
            p = Vector3::Scale(p, scale);
        break;
    }
    d.center = Vector3::Scale(centre, scale);
    d.isTrigger = trigger;
    d.layer = sceneObject().layer();
    d.friction = frictionValue;
    d.bounciness = bounce;
    d.owner = PhysicsSystem::OwnerId(*this);
    return d;
}

// Without a body: the world pose. On a body: the pose in the body's frame.
Pose Collider::PoseFor(const Rigidbody* rb) const {
    const Transform& t = transform();
    if (!rb)
        return {t.position(), t.rotation()};
    // On the body's own object the two frames coincide, so no offset is computed.
    if (&rb->transform() == &t)
        return {};
    const Transform& bt = rb->transform();
    // Undoes the body's rotation on the offset as well as on the rotation. For an unrotated body
    // at (1, 0, 0) and a collider at (3, 0, 0), the position is (2, 0, 0).
    Quaternion inverse = Quaternion::Inverse(bt.rotation());
    return {inverse * (t.position() - bt.position()), inverse * t.rotation()};
}

// Does nothing when the collider is already in the world, so repeated calls make no duplicate.
// When the world rejects the description, the id stays empty and a later Changed tries again.
void Collider::Create() {
    PhysicsSystem* system = sceneObject().engine().physics();
    if (!system || World())
        return;
    ColliderDesc desc = Describe();
    if (desc.shape == ColliderShape::Convex && desc.points.empty())
        return; // a mesh collider waits for its points
    Rigidbody* rb = FindBody();
    if (rb)
        rb->EnsureBody();
    BodyId bodyId = rb ? rb->bodyId() : BodyId{};
    try {
        id = system->world().CreateCollider(desc, bodyId, PoseFor(bodyId ? rb : nullptr));
    } catch (const std::invalid_argument& e) {
        Log::Error(std::string("collider on '") + sceneObject().name() + "' left out: " + e.what());
        id = {};
        return;
    }
    body = bodyId ? rb : nullptr;
    syncedScale = transform().lossyScale();
    // Stores how far the collider's version is ahead of its body's, for example 12 - 9 = 3. The
    // subtraction is unsigned and may wrap, which is harmless because Sync only tests the result
    // for equality.
    syncedVersion = transform().version() - (body ? body->transform().version() : 0);
    system->Add(*this);
}

// Can be called repeatedly, as when a disable is followed by a destroy: with no world collider
// left, it only clears the handles.
void Collider::Remove() {
    if (PhysicsWorld* world = World())
        world->DestroyCollider(id);
    id = {};
    body = nullptr;
}

// Also the way in for a collider that is not in the world yet: a mesh collider enabled without
// points is created here once SetPoints supplies them. While switched off, a change is only stored
// and takes effect on enabling.
void Collider::Changed() {
    PhysicsWorld* world = World();
    if (!world) {
        if (isActiveAndEnabled())
            Create();
        return;
    }
    try {
        world->UpdateCollider(id, Describe());
    } catch (const std::invalid_argument& e) {
        Log::Error(std::string("collider on '") + sceneObject().name() + "' left out: " + e.what());
        Remove();
    }
    syncedScale = transform().lossyScale();
}

// Moves the existing world collider to another body, or to none when null, without recreating it.
// The pose is expressed anew in the new frame, so the version baseline is reset with it.
void Collider::AttachTo(Rigidbody* rb) {
    PhysicsWorld* world = World();
    if (!world)
        return;
    if (rb)
        rb->EnsureBody();
    BodyId bodyId = rb ? rb->bodyId() : BodyId{};
    world->AttachCollider(id, bodyId, PoseFor(bodyId ? rb : nullptr));
    body = bodyId ? rb : nullptr;
    syncedVersion = transform().version() - (body ? body->transform().version() : 0);
}

// The body is settled first, because the pose and its version baseline both depend on which body
// the collider hangs from.
void Collider::Sync() {
    PhysicsWorld* world = World();
    if (!world)
        return;
    Rigidbody* rb = body.Get();
    const Transform& t = transform();
    const std::uint64_t now = t.version();
    // Its body changes only with a reparent (which moves the version on) or a Rigidbody coming or going.
    const std::uint64_t epoch = sceneObject().engine().physics()->bodyLayoutEpoch();
    if (now != bodyCheckedVersion || epoch != bodyCheckedEpoch) {
        if (Rigidbody* wanted = FindBody(); wanted != rb) {
            AttachTo(wanted);
            // Read back rather than taken from the search, since AttachTo falls back to no body
            // when the wanted one has no id.
            rb = body.Get();
        }
        bodyCheckedVersion = now;
        bodyCheckedEpoch = epoch;
    }
    // A scale change moves the transform's version on too: an unchanged transform needs no scale sum.
    const bool rescaled = now != scaleCheckedVersion && t.lossyScale() != syncedScale;
    // Remembered even when the scale turned out equal, so later calls at the same version skip the
    // computation.
    scaleCheckedVersion = now;
    if (sceneObject().layer() != world->GetColliderDesc(id).layer || rescaled)
        Changed();
    // Measured against the body's own transform, so the body's moves do not count.
    std::uint64_t version = now - (rb ? rb->transform().version() : 0);
    // A collider on its body's own transform has no offset that could change, so there is no pose
    // to send.
    if (version != syncedVersion && !(rb && &rb->transform() == &t)) {
        world->SetColliderPose(id, PoseFor(rb));
        syncedVersion = version;
    }
}

void Collider::OnEnable() {
    Create();
}
void Collider::OnDisable() {
    Remove();
}
void Collider::OnDestroy() {
    Remove();
}

// As in the other setters, the value is stored before Changed, which reads the fields back through
// Describe.
void Collider::SetIsTrigger(bool value) {
    trigger = value;
    Changed();
}
void Collider::SetCenter(Vector3 value) {
    centre = value;
    Changed();
}
void Collider::SetFriction(float value) {
    frictionValue = value;
    Changed();
}
void Collider::SetBounciness(float value) {
    bounce = value;
    Changed();
}

void BoxCollider::SetSize(Vector3 value) {
    boxSize = value;
    Changed();
}
void BoxCollider::FillShape(ColliderDesc& d) const {
    d.shape = ColliderShape::Box;
    d.size = boxSize;
}

void SphereCollider::SetRadius(float value) {
    sphereRadius = value;
    Changed();
}
void SphereCollider::FillShape(ColliderDesc& d) const {
    d.shape = ColliderShape::Sphere;
    d.radius = sphereRadius;
}

void CapsuleCollider::SetRadius(float value) {
    capsuleRadius = value;
    Changed();
}
void CapsuleCollider::SetHeight(float value) {
    capsuleHeight = value;
    Changed();
}
void CapsuleCollider::SetDirection(int value) {
    // Keeps the axis a valid index: -1 becomes 0 and 5 becomes 2.
    axis = std::clamp(value, 0, 2);
    Changed();
}
void CapsuleCollider::FillShape(ColliderDesc& d) const {
    d.shape = ColliderShape::Capsule;
    d.radius = capsuleRadius;
    d.height = capsuleHeight;
    d.direction = axis;
}

void MeshCollider::SetPoints(std::vector<Vector3> value) {
    meshPoints = std::move(value);
    Changed();
}
void MeshCollider::FillShape(ColliderDesc& d) const {
    d.shape = ColliderShape::Convex;
    // Copies the points; Describe scales that copy, so the authored points stay unscaled and
    // repeated updates do not compound the scale.
    d.points = meshPoints;
}

namespace {

// What every collider kind authors.
template <class T>
ComponentTypeBuilder<T>& ColliderFields(ComponentTypeBuilder<T>& b) {
    // Writes go through the setters, so a field set by way of the registry reaches the world as a
    // direct call does. Returning the builder lets each kind chain its own properties after these
    // shared ones.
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

} // namespace

void BoxCollider::RegisterFields(TypeRegistry& registry) {
    auto b = registry.Register<BoxCollider>("BoxCollider");
    ColliderFields(b).Property<Vector3>(
        "size", [](const BoxCollider& c) { return c.size(); },
        [](BoxCollider& c, Vector3 v) { c.SetSize(v); });
}

void SphereCollider::RegisterFields(TypeRegistry& registry) {
    auto b = registry.Register<SphereCollider>("SphereCollider");
    ColliderFields(b).Property<float>(
        "radius", [](const SphereCollider& c) { return c.radius(); },
        [](SphereCollider& c, float v) { c.SetRadius(v); });
}

void CapsuleCollider::RegisterFields(TypeRegistry& registry) {
    auto b = registry.Register<CapsuleCollider>("CapsuleCollider");
    ColliderFields(b)
        .Property<float>(
            "radius", [](const CapsuleCollider& c) { return c.radius(); },
            [](CapsuleCollider& c, float v) { c.SetRadius(v); })
        .Property<float>(
            "height", [](const CapsuleCollider& c) { return c.height(); },
            [](CapsuleCollider& c, float v) { c.SetHeight(v); })
        .Property<int>(
            "direction", [](const CapsuleCollider& c) { return c.direction(); },
            [](CapsuleCollider& c, int v) { c.SetDirection(v); });
}

void MeshCollider::RegisterFields(TypeRegistry& registry) {
    auto b = registry.Register<MeshCollider>("MeshCollider");
    ColliderFields(b).Property<std::vector<Vector3>>(
        "points", [](const MeshCollider& c) { return c.points(); },
        [](MeshCollider& c, std::vector<Vector3> v) { c.SetPoints(std::move(v)); });
}

} // namespace Orvo
