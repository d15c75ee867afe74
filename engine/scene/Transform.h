#pragma once

#include "engine/math/Mat4.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "engine/scene/Component.h"

#include <cstdint>
#include <string_view>

namespace Orvo {

enum class Space { World, Self };

// Position, rotation and scale of a scene object, relative to its parent, and the place in the hierarchy.
// Every object has exactly one. World values are derived from the parent chain (cached until a change).
class Transform final : public Component {
public:
    Transform* parent() const;
    Transform& root() const;
    // Moves this object (with its children) under `parent` (null: a root of its current scene), as the last
    // child. With worldPositionStays the world pose is kept (local values change), otherwise the local
    // values are kept. Parenting under itself or a descendant is logged and ignored. A parent in another
    // scene moves the object to that scene.
    void SetParent(Transform* parent, bool worldPositionStays = true);
    void SetParent(Transform& parent, bool worldPositionStays = true) {
        SetParent(&parent, worldPositionStays);
    }

    int childCount() const;
    Transform& GetChild(int index) const;
    // Index among its siblings (or among its scene's roots).
    int GetSiblingIndex() const;
    // Clamped to the valid range.
    void SetSiblingIndex(int index);
    void SetAsFirstSibling() { SetSiblingIndex(0); }
    void SetAsLastSibling();
    // A direct child by name, or a path of names "a/b/c" below this transform; inactive ones included.
    Transform* Find(std::string_view path) const;
    // True for this transform itself and for its descendants.
    bool IsChildOf(const Transform& ancestor) const;

    Vector3 localPosition() const { return lp; }
    void SetLocalPosition(Vector3 value);
    Quaternion localRotation() const { return lr; }
    void SetLocalRotation(Quaternion value);
    Vector3 localScale() const { return ls; }
    void SetLocalScale(Vector3 value);
    Vector3 localEulerAngles() const { return lr.EulerAngles(); }
    void SetLocalEulerAngles(Vector3 degrees) { SetLocalRotation(Quaternion::Euler(degrees)); }

    Vector3 position() const;
    void SetPosition(Vector3 value);
    Quaternion rotation() const;
    void SetRotation(Quaternion value);
    void SetPositionAndRotation(Vector3 position, Quaternion rotation);
    Vector3 eulerAngles() const { return rotation().EulerAngles(); }
    void SetEulerAngles(Vector3 degrees) { SetRotation(Quaternion::Euler(degrees)); }
    // World scale as the product of the scales up the chain (exact unless rotated non-uniform scales nest).
    Vector3 lossyScale() const;

    Vector3 forward() const { return rotation() * Vector3::forward(); }
    Vector3 up() const { return rotation() * Vector3::up(); }
    Vector3 right() const { return rotation() * Vector3::right(); }

    const Mat4& localToWorldMatrix() const;
    Mat4 worldToLocalMatrix() const { return localToWorldMatrix().Inverse(); }

    Vector3 TransformPoint(Vector3 p) const { return localToWorldMatrix().MultiplyPoint3x4(p); }
    Vector3 InverseTransformPoint(Vector3 p) const { return worldToLocalMatrix().MultiplyPoint3x4(p); }
    // Rotation only: no scale.
    Vector3 TransformDirection(Vector3 d) const { return rotation() * d; }
    Vector3 InverseTransformDirection(Vector3 d) const { return Quaternion::Inverse(rotation()) * d; }
    // Rotation and scale, no translation.
    Vector3 TransformVector(Vector3 v) const { return localToWorldMatrix().MultiplyVector(v); }
    Vector3 InverseTransformVector(Vector3 v) const { return worldToLocalMatrix().MultiplyVector(v); }

    // Self: along this transform's axes (scale not applied); World: along the world axes.
    void Translate(Vector3 translation, Space relativeTo = Space::Self);
    // Euler degrees (z, then x, then y) about the local axes (Self) or the world axes (World).
    void Rotate(Vector3 eulerDegrees, Space relativeTo = Space::Self);
    void Rotate(Vector3 axis, float degrees, Space relativeTo = Space::Self);
    // Points forward at the target with up as close to worldUp as it can be.
    void LookAt(Vector3 worldPosition, Vector3 worldUp = Vector3::up());
    void LookAt(const Transform& target, Vector3 worldUp = Vector3::up()) {
        LookAt(target.position(), worldUp);
    }

    // Grows whenever this transform's world pose may have changed: its own change, an ancestor's, or a new
    // parent. Physics compares it with the value it saw after writing a pose.
    uint64_t version() const { return ownVersion + (parentTransform() ? parentTransform()->version() : 0); }

private:
    friend class SceneObject;
    const Transform* parentTransform() const;
    void Touched() { ++ownVersion; }

    Vector3 lp;
    Quaternion lr;
    Vector3 ls = Vector3::one();
    uint64_t ownVersion = 1;
    mutable uint64_t cachedVersion = 0;
    mutable Mat4 worldMatrix;
    mutable Quaternion worldRotation;
};

} // namespace Orvo
