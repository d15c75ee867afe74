/*
 * Creates and destroys scene objects with tolerance for missing input, and resets or edits
 * transforms in local or world space. World scale is the one value that cannot be assigned
 * directly, so GlobalReset goes through SetGlobalScale, which works out a matching local scale.
 * The single-axis setters and the path builder keep no state of their own.
 */
#include "framework/core/Extensions/OrvoClassesExtension.h"

#include "engine/math/Maths.h"
#include "engine/ui/UiRect.h"

#include <limits>

Orvo::SceneObject* OrvoClassesExtension::Instantiate(const std::string& path, Orvo::Transform* parent) {
    auto source = Orvo::Template::Load(path);
    return source ? Orvo::Instantiate(*source, parent) : nullptr;
}

void OrvoClassesExtension::FillParent(Orvo::SceneObject& object) {
    Orvo::UiRect* rect = object.GetComponent<Orvo::UiRect>();
    if (!rect)
        return;
    // With the anchors on opposite corners of the parent, zero offsets put each edge on the
    // parent's edge.
    rect->SetAnchorMin({0, 0});
    rect->SetAnchorMax({1, 1});
    rect->SetOffsetMin({0, 0});
    rect->SetOffsetMax({0, 0});
    object.transform().SetLocalScale({1, 1, 1});
}

void OrvoClassesExtension::SafeDestroy(Orvo::SceneObject* o) {
    if (o)
        Orvo::Destroy(*o);
}

void OrvoClassesExtension::LocalReset(Orvo::Transform& transform, float z) {
    transform.SetLocalPosition({0, 0, z});
    transform.SetLocalRotation(Orvo::Quaternion::identity());
    transform.SetLocalScale({1, 1, 1});
}

void OrvoClassesExtension::GlobalReset(Orvo::Transform& transform, float z) {
    transform.SetPosition({0, 0, z});
    transform.SetRotation(Orvo::Quaternion::identity());
    SetGlobalScale(transform, {1, 1, 1});
}

void OrvoClassesExtension::SetGlobalScale(Orvo::Transform& transform, Orvo::Vector3 scale) {
    // With the local scale at 1, lossyScale shows what the ancestors alone contribute, so this has
    // to come before the read. Under a parent scaled by 2, a wanted world scale of 3 gives a local
    // scale of 3 / 2 = 1.5.
    transform.SetLocalScale({1, 1, 1});
    Orvo::Vector3 world = transform.lossyScale();
    auto safe = [](float v) {
        return Orvo::Maths::Approximately(v, 0.0f) ? std::numeric_limits<float>::denorm_min() : v;
    };
    transform.SetLocalScale({scale.x / safe(world.x), scale.y / safe(world.y), scale.z / safe(world.z)});
}

void TransformExtension::SetLocalPositionX(Orvo::Transform& t, float x) {
    // The position is written as a whole, so the other two components are read first and put back
    // unchanged; the other axis setters do the same.
    Orvo::Vector3 p = t.localPosition();
    t.SetLocalPosition({x, p.y, p.z});
}
void TransformExtension::SetLocalPositionY(Orvo::Transform& t, float y) {
    Orvo::Vector3 p = t.localPosition();
    t.SetLocalPosition({p.x, y, p.z});
}
void TransformExtension::SetLocalPositionZ(Orvo::Transform& t, float z) {
    Orvo::Vector3 p = t.localPosition();
    t.SetLocalPosition({p.x, p.y, z});
}
void TransformExtension::SetGlobalPositionX(Orvo::Transform& t, float x) {
    Orvo::Vector3 p = t.position();
    t.SetPosition({x, p.y, p.z});
}
void TransformExtension::SetGlobalPositionY(Orvo::Transform& t, float y) {
    Orvo::Vector3 p = t.position();
    t.SetPosition({p.x, y, p.z});
}
void TransformExtension::SetGlobalPositionZ(Orvo::Transform& t, float z) {
    Orvo::Vector3 p = t.position();
    t.SetPosition({p.x, p.y, z});
}

std::string TransformExtension::FullTransformName(const Orvo::Transform& t) {
    std::string name;
    // Walks from the object up to its root and prepends each name: "/Arm", then "/Body/Arm", then
    // "/Figure/Body/Arm".
    for (const Orvo::Transform* node = &t; node; node = node->parent())
        name = "/" + node->sceneObject().name() + name;
    return name;
}
