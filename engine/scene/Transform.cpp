/*
 * Keeps the pose and the place in the tree of scene objects. Local values are stored and world
 * values are derived by walking up the parents, with the matrix and rotation cached against
 * version(), a sum of change counts along the parent chain. A setter therefore only raises its own
 * count, and descendants notice the next time they are read. Moving an object hands its owning
 * pointer from one sibling list to another. File-wide counters record reorders, writes and
 * structure changes, so other code can detect a change by comparing numbers.
 */
#include "engine/scene/Transform.h"
#include "engine/base/Log.h"
#include "engine/scene/Engine.h"
#include "engine/scene/HierarchyChanges.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"

#include <algorithm>
#include <stdexcept>

namespace Orvo {

namespace {
std::uint64_t reorders = 0;
std::uint64_t writes = 0;
std::uint64_t structure = 0;
} // namespace

std::uint64_t HierarchyChanges() {
    return reorders;
}

std::uint64_t TransformWrites() {
    return writes;
}

// Shares the counter of the transform setters, so a reader of TransformWrites() sees a layer
// change as one more write.
void NoteLayerChange() {
    ++writes;
}

std::uint64_t StructureChanges() {
    return structure;
}

void NoteStructureChange() {
    ++structure;
}

const Transform* Transform::parentTransform() const {
    SceneObject* p = sceneObject().parent;
    return p ? p->transformComponent : nullptr;
}

Transform* Transform::parent() const {
    SceneObject* p = sceneObject().parent;
    return p ? p->transformComponent : nullptr;
}

Transform& Transform::root() const {
    SceneObject* o = &sceneObject();
    while (o->parent)
        o = o->parent;
    return *o->transformComponent;
}

int Transform::childCount() const {
    return static_cast<int>(sceneObject().children.size());
}

Transform& Transform::GetChild(int index) const {
    const auto& children = sceneObject().children;
    if (index < 0 || index >= static_cast<int>(children.size()))
        throw std::out_of_range("Transform child out of bounds");
    return *children[index]->transformComponent;
}

// Siblings are compared by address, so equal names do not matter. The scan is linear in the number
// of siblings.
int Transform::GetSiblingIndex() const {
    SceneObject& self = sceneObject();
    const auto& list = self.SiblingList();
    for (size_t i = 0; i < list.size(); ++i)
        if (list[i].get() == &self)
            return static_cast<int>(i);
    return 0;
}

void Transform::SetSiblingIndex(int index) {
    SceneObject& self = sceneObject();
    auto& list = self.SiblingList();
    int from = GetSiblingIndex();
    int to = std::clamp(index, 0, static_cast<int>(list.size()) - 1);
    // A move to the place already held, after clamping, leaves the counter alone and so does not
    // look like a change.
    if (from != to)
        ++reorders;
    // Rotating shifts only the entries between the two places and keeps the order of the others.
    // In A B C D, moving A from 0 to 2 gives B C A D; moving D from 3 to 1 gives A D B C.
    if (from < to)
        std::rotate(list.begin() + from, list.begin() + from + 1, list.begin() + to + 1);
    else if (to < from)
        std::rotate(list.begin() + to, list.begin() + from, list.begin() + from + 1);
}

void Transform::SetAsLastSibling() {
    SetSiblingIndex(static_cast<int>(sceneObject().SiblingList().size()) - 1);
}

// Takes one name per round and skips empty parts, so "a//b" and "a/b/" both mean "a/b". The first
// child with a matching name is followed without backtracking: if two children are named "a" and
// only the second has a "b", "a/b" gives null. An empty path, or one of slashes only, also gives
// null.
Transform* Transform::Find(std::string_view path) const {
    const Transform* at = this;
    while (!path.empty()) {
        size_t slash = path.find('/');
        std::string_view part = path.substr(0, slash);
        path = slash == std::string_view::npos ? std::string_view() : path.substr(slash + 1);
        if (part.empty())
            continue;
        const Transform* next = nullptr;
        for (const auto& child : at->sceneObject().children)
            if (child->name() == part) {
                next = child->transformComponent;
                break;
            }
        if (!next)
            return nullptr;
        at = next;
    }
    return at == this ? nullptr : const_cast<Transform*>(at);
}

bool Transform::IsChildOf(const Transform& ancestor) const {
    for (const SceneObject* o = &sceneObject(); o; o = o->parent)
        if (o == &ancestor.sceneObject())
            return true;
    return false;
}

void Transform::SetParent(Transform* newParent, bool worldPositionStays) {
    SceneObject& self = sceneObject();
    SceneObject* target = newParent ? &newParent->sceneObject() : nullptr;
    if (self.destroying || target == self.parent)
        return;
    // The walk starts at the target itself, so parenting an object to itself is caught too.
    // Without this check the subtree would end up owning itself, cut off from every scene.
    for (SceneObject* a = target; a; a = a->parent)
        if (a == &self) {
            Log::Error("Cannot parent '" + self.name() + "' under its own descendant '" + target->name() +
                       "'");
            return;
        }

    // The world values and the version depend on the old parent chain, so they have to be read
    // before Detach() and the new parent link.
    Vector3 worldPosition = position();
    Quaternion worldRot = rotation();
    Vector3 worldScale = lossyScale();
    uint64_t oldVersion = version();

    std::unique_ptr<SceneObject> owned = self.Detach();
    ++reorders;
    Scene* scene = target ? target->owningScene : self.owningScene;
    self.parent = target;
    (target ? target->children : scene->roots).push_back(std::move(owned));
    if (scene != self.owningScene)
        self.SetSceneRecursive(scene);
    // Keeps version() growing even when the new parent's count is lower than the old one's.
    ownVersion += oldVersion;
    ++writes;

    if (worldPositionStays) {
        if (newParent) {
            Vector3 parentScale = newParent->lossyScale();
            // A world scale of 6 under a parent scale of 2 becomes 3 locally. On an axis where the
            // parent's scale is zero no local value can restore the world scale, so it is kept
            // undivided instead of becoming infinite.
            auto divide = [](float a, float b) { return b != 0.0f ? a / b : a; };
            lp = newParent->InverseTransformPoint(worldPosition);
            lr = (Quaternion::Inverse(newParent->rotation()) * worldRot).Normalized();
            ls = {divide(worldScale.x, parentScale.x), divide(worldScale.y, parentScale.y),
                  divide(worldScale.z, parentScale.z)};
        } else {
            lp = worldPosition;
            lr = worldRot;
            ls = worldScale;
        }
        Touched();
    }
    // Comes last, when the parent, scene and local values are all in place, so whatever it sets
    // off sees the finished move.
    self.engine().ActivationChanged(self);
}

void Transform::SetLocalPosition(Vector3 value) {
    ++writes;
    lp = value;
    Touched();
}

void Transform::SetLocalRotation(Quaternion value) {
    ++writes;
    // Normalized because repeated products, as in Rotate(), would otherwise let rounding errors
    // pull the quaternion away from unit length.
    lr = value.Normalized();
    Touched();
}

void Transform::SetLocalScale(Vector3 value) {
    ++writes;
    ls = value;
    Touched();
}

// Recomputes only when the version differs from the one cached. ownVersion starts at 1 and
// cachedVersion at 0, so the first call always computes. Even a cache hit walks to the root to add
// up version(). The returned reference shows new values after a later refresh, so copy the matrix
// to keep an old pose.
const Mat4& Transform::localToWorldMatrix() const {
    uint64_t v = version();
    if (v != cachedVersion) {
        Mat4 local = Mat4::TRS(lp, lr, ls);
        if (const Transform* p = parentTransform()) {
            worldMatrix = p->localToWorldMatrix() * local;
            worldRotation = p->rotation() * lr;
        } else {
            worldMatrix = local;
            worldRotation = lr;
        }
        cachedVersion = v;
    }
    return worldMatrix;
}

Vector3 Transform::position() const {
    return localToWorldMatrix().GetPosition();
}

Quaternion Transform::rotation() const {
    // Called for its side effect: it refreshes worldRotation together with the matrix.
    localToWorldMatrix();
    return worldRotation;
}

Vector3 Transform::lossyScale() const {
    const Transform* p = parentTransform();
    return p ? Vector3::Scale(p->lossyScale(), ls) : ls;
}

void Transform::SetPosition(Vector3 value) {
    const Transform* p = parentTransform();
    ++writes;
    // A world point is stored in the parent's space: under an unrotated parent at x = 10 with
    // scale 2, world x = 14 is stored as 2.
    lp = p ? p->InverseTransformPoint(value) : value;
    Touched();
}

void Transform::SetRotation(Quaternion value) {
    const Transform* p = parentTransform();
    ++writes;
    lr = (p ? Quaternion::Inverse(p->rotation()) * value : value).Normalized();
    Touched();
}

void Transform::SetPositionAndRotation(Vector3 position, Quaternion rotation) {
    SetPosition(position);
    SetRotation(rotation);
}

void Transform::Translate(Vector3 translation, Space relativeTo) {
    SetPosition(position() + (relativeTo == Space::Self ? TransformDirection(translation) : translation));
}

void Transform::Rotate(Vector3 eulerDegrees, Space relativeTo) {
    Quaternion q = Quaternion::Euler(eulerDegrees);
    if (relativeTo == Space::Self)
        SetLocalRotation(lr * q);
    else
        SetRotation(q * rotation());
}

void Transform::Rotate(Vector3 axis, float degrees, Space relativeTo) {
    Quaternion q = Quaternion::AngleAxis(degrees, axis);
    if (relativeTo == Space::Self)
        SetLocalRotation(lr * q);
    else
        SetRotation(q * rotation());
}

void Transform::LookAt(Vector3 worldPosition, Vector3 worldUp) {
    Vector3 direction = worldPosition - position();
    // Closer than about 1e-6 units there is no usable direction, so the current rotation stays.
    if (direction.SqrMagnitude() < 1e-12f)
        return;
    SetRotation(Quaternion::LookRotation(direction, worldUp));
}

} // namespace Orvo
