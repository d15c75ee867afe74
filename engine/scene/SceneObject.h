#pragma once

#include "engine/scene/Behaviour.h"
#include "engine/scene/Component.h"
#include "engine/scene/Object.h"

#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeinfo>
#include <vector>

namespace Orvo {

class Engine;
class Scene;
class Transform;

// A named node of a scene: a Transform plus any components. Its scene (or its parent) owns it; others
// hold Ref<SceneObject> or a reference scoped to a call. Create with Scene::CreateObject or
// Engine::CreateObject. Main thread only.
class SceneObject final : public Object {
public:
    ~SceneObject() override;

    const std::string& name() const { return objectName; }
    void SetName(std::string name) { objectName = std::move(name); }

    bool activeSelf() const { return active; }
    // Active itself and every ancestor active.
    bool activeInHierarchy() const { return hierarchyActive; }
    void SetActive(bool value);

    int layer() const { return layerIndex; }
    // 0..31; anything else is logged and ignored.
    void SetLayer(int layer);
    const std::string& tag() const { return tagText; }
    void SetTag(std::string tag) { tagText = std::move(tag); }
    bool CompareTag(std::string_view tag) const { return tagText == tag; }

    Scene& scene() const { return *owningScene; }
    Engine& engine() const;
    Transform& transform() const { return *transformComponent; }
    // Marked by Destroy and going at the end of the frame (or being destroyed now).
    bool destroyPending() const { return pendingDestroy || destroying; }

    // Attaches a new T. On an object active in the hierarchy its Awake and OnEnable run before this returns.
    template <class T>
    T& AddComponent() {
        static_assert(std::is_base_of_v<Component, T> && !std::is_same_v<T, Transform>,
                      "AddComponent takes a component type other than Transform");
        auto component = std::make_unique<T>();
        T& result = *component;
        detail::NoteFrameCallbacks<T>(result);
        AttachComponent(std::move(component));
        return result;
    }
    // The same for a component made elsewhere (the type registry).
    Component& AttachComponent(std::unique_ptr<Component> component);

    // First component that is a T (a class or an interface), in the order they were added.
    // Answers are remembered per type (misses too) until the component list changes: the UI and the
    // game ask the same questions every frame, and a failed cast walks the whole class graph.
    template <class T>
    T* GetComponent() const {
        const std::type_info* key = &typeid(T);
        for (const CachedLookup& e : lookupCache)
            if (e.type == key)
                return static_cast<T*>(e.found);
        T* result = nullptr;
        for (const auto& c : components)
            if (T* t = dynamic_cast<T*>(c.get())) {
                result = t;
                break;
            }
        lookupCache.push_back({key, const_cast<void*>(static_cast<const void*>(result))});
        return result;
    }
    template <class T>
    std::vector<T*> GetComponents() const {
        std::vector<T*> result;
        CollectComponents(result);
        return result;
    }
    // Self first, then descendants in pre-order (sibling order). Inactive objects only when asked.
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const {
        if (!includeInactive && !hierarchyActive)
            return nullptr;
        if (T* t = GetComponent<T>())
            return t;
        for (const auto& child : children)
            if (T* t = child->GetComponentInChildren<T>(includeInactive))
                return t;
        return nullptr;
    }
    template <class T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const {
        std::vector<T*> result;
        CollectInChildren(result, includeInactive);
        return result;
    }
    // Self first, then each ancestor up to the root.
    template <class T>
    T* GetComponentInParent(bool includeInactive = false) const {
        for (const SceneObject* o = this; o; o = o->parent)
            if (includeInactive || o->hierarchyActive)
                if (T* t = o->GetComponent<T>())
                    return t;
        return nullptr;
    }
    template <class T>
    std::vector<T*> GetComponentsInParent(bool includeInactive = false) const {
        std::vector<T*> result;
        for (const SceneObject* o = this; o; o = o->parent)
            if (includeInactive || o->hierarchyActive)
                o->CollectComponents(result);
        return result;
    }

    // Contact and trigger delivery for the physics module: calls every enabled behaviour of this object
    // (of an active object only), each behind the usual exception guard.
    void SendCollisionEnter(const Collision& collision);
    void SendCollisionExit(const Collision& collision);
    void SendTriggerEnter(Collider& other);
    void SendTriggerExit(Collider& other);

private:
    friend class Engine;
    friend class Scene;
    friend class Transform;
    friend class Behaviour;

    SceneObject(std::string name, Scene& scene);

    template <class T>
    void CollectComponents(std::vector<T*>& out) const {
        for (const auto& c : components)
            if (T* t = dynamic_cast<T*>(c.get()))
                out.push_back(t);
    }
    template <class T>
    void CollectInChildren(std::vector<T*>& out, bool includeInactive) const {
        if (!includeInactive && !hierarchyActive)
            return;
        CollectComponents(out);
        for (const auto& child : children)
            child->CollectInChildren(out, includeInactive);
    }
    std::vector<Behaviour*> Behaviours() const;
    void SetHierarchyActive(bool value);
    // The list this object sits in: its parent's children or its scene's roots.
    std::vector<std::unique_ptr<SceneObject>>& SiblingList();
    std::unique_ptr<SceneObject> Detach();
    void CollectSubtree(std::vector<SceneObject*>& out);
    void SetSceneRecursive(Scene* scene);
    template <class F>
    void SendToBehaviours(const char* what, F&& call);

    std::string objectName;
    std::string tagText = "Untagged";
    Scene* owningScene;
    SceneObject* parent = nullptr;
    std::vector<std::unique_ptr<SceneObject>> children;
    std::vector<std::unique_ptr<Component>> components; // [0] is the Transform
    // GetComponent's answers for the current component list; cleared whenever the list changes.
    struct CachedLookup {
        const std::type_info* type;
        void* found;
    };
    mutable std::vector<CachedLookup> lookupCache;
    Transform* transformComponent = nullptr;
    int layerIndex = 0;
    bool active = true;
    bool hierarchyActive = true;
    bool pendingDestroy = false;
    bool destroying = false;
};

// Destroy at the end of this frame, or `delaySeconds` of game time from now. The object (with its children)
// or component works normally until then. Destroying a Transform is an error (destroy its object).
void Destroy(SceneObject& object, float delaySeconds = 0.0f);
void Destroy(Component& component, float delaySeconds = 0.0f);
// Destroy now: OnDisable then OnDestroy run before this returns, and every Ref to it reads null.
void DestroyImmediate(SceneObject& object);
void DestroyImmediate(Component& component);

template <class T>
T* Component::GetComponent() const {
    return owner->GetComponent<T>();
}
template <class T>
std::vector<T*> Component::GetComponents() const {
    return owner->GetComponents<T>();
}
template <class T>
T* Component::GetComponentInChildren(bool includeInactive) const {
    return owner->GetComponentInChildren<T>(includeInactive);
}
template <class T>
T* Component::GetComponentInParent(bool includeInactive) const {
    return owner->GetComponentInParent<T>(includeInactive);
}

} // namespace Orvo
