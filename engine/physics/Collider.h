#pragma once

#include "engine/physics/PhysicsTypes.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/Ref.h"

#include <cstdint>
#include <vector>

namespace Orvo {

class PhysicsWorld;
class TypeRegistry;

// A collision shape on a scene object. It belongs to the nearest Rigidbody on its object or above it that is
// switched on; without one it is static. Switching it off ends its contacts (with exits); switching it on
// starts them fresh. Sizes are in the object's frame and scale with it.
class Collider : public Behaviour {
public:
    bool isTrigger() const { return trigger; }
    void SetIsTrigger(bool value);
    Vector3 center() const { return centre; }
    void SetCenter(Vector3 value);
    float friction() const { return frictionValue; }
    void SetFriction(float value);
    float bounciness() const { return bounce; }
    void SetBounciness(float value);

    Rigidbody* attachedRigidbody() const;
    // The world's collider while this is in a live PhysicsSystem, else invalid.
    ColliderId colliderId() const;

    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

protected:
    // The kind's shape, in the object's frame before scaling.
    virtual void FillShape(ColliderDesc& desc) const = 0;
    // Rebuilds the world's collider after a change of shape or settings.
    void Changed();

private:
    friend class PhysicsSystem;
    friend class Rigidbody;
    PhysicsWorld* World() const;
    ColliderDesc Describe() const;
    Rigidbody* FindBody() const;
    Pose PoseFor(const Rigidbody* body) const;
    void Create();
    void Remove();
    // Re-reads the pose and scale when the transform moved on its own.
    void Sync();
    void AttachTo(Rigidbody* body);

    bool trigger = false;
    Vector3 centre;
    float frictionValue = 0.6f;
    float bounce = 0.0f;
    ColliderId id;
    Ref<Rigidbody> body;
    std::uint64_t syncedVersion = 0;
    Vector3 syncedScale{1, 1, 1};
    std::uint64_t scaleCheckedVersion = ~0ull; // the transform's version when its scale was last compared
    // The transform's version and the system's body epoch when the body was last looked for.
    std::uint64_t bodyCheckedVersion = ~0ull, bodyCheckedEpoch = ~0ull;
};

class BoxCollider final : public Collider {
public:
    // Its field table entry; the module's registration calls it.
    static void RegisterFields(TypeRegistry& registry);

    Vector3 size() const { return boxSize; }
    void SetSize(Vector3 value);

protected:
    void FillShape(ColliderDesc& desc) const override;

private:
    Vector3 boxSize{1, 1, 1};
};

class SphereCollider final : public Collider {
public:
    // Its field table entry; the module's registration calls it.
    static void RegisterFields(TypeRegistry& registry);

    float radius() const { return sphereRadius; }
    void SetRadius(float value);

protected:
    void FillShape(ColliderDesc& desc) const override;

private:
    float sphereRadius = 0.5f;
};

class CapsuleCollider final : public Collider {
public:
    // Its field table entry; the module's registration calls it.
    static void RegisterFields(TypeRegistry& registry);

    float radius() const { return capsuleRadius; }
    void SetRadius(float value);
    // Full height, caps included.
    float height() const { return capsuleHeight; }
    void SetHeight(float value);
    // Axis: 0 x, 1 y, 2 z.
    int direction() const { return axis; }
    void SetDirection(int value);

protected:
    void FillShape(ColliderDesc& desc) const override;

private:
    float capsuleRadius = 0.5f;
    float capsuleHeight = 2.0f;
    int axis = 1;
};

// A convex hull around a mesh's points (concave meshes are not supported).
class MeshCollider final : public Collider {
public:
    // Its field table entry; the module's registration calls it.
    static void RegisterFields(TypeRegistry& registry);

    const std::vector<Vector3>& points() const { return meshPoints; }
    void SetPoints(std::vector<Vector3> value);
    bool convex() const { return true; }

protected:
    void FillShape(ColliderDesc& desc) const override;

private:
    std::vector<Vector3> meshPoints;
};

} // namespace Orvo
