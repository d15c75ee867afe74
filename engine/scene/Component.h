#pragma once

#include "engine/scene/Object.h"

#include <string>
#include <vector>

namespace Orvo {

class SceneObject;
class Transform;

// Something attached to a scene object. The object owns its components; others hold Ref<T>.
// Components are default-constructed and attached by SceneObject::AddComponent; use Awake (on a
// Behaviour) for set-up that needs the object.
class Component : public Object {
public:
    SceneObject& sceneObject() const { return *owner; }
    Transform& transform() const;
    const std::string& name() const;

    // Shorthands for the same queries on the object (defined in SceneObject.h).
    template <class T>
    T* GetComponent() const;
    template <class T>
    std::vector<T*> GetComponents() const;
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const;
    template <class T>
    T* GetComponentInParent(bool includeInactive = false) const;

protected:
    Component() = default;
    // Once it is on its object (its engine known), before any lifecycle call.
    virtual void OnAttached() {}

private:
    friend class SceneObject;
    friend class Engine;
    SceneObject* owner = nullptr;
    bool destroyPending = false;
};

} // namespace Orvo
