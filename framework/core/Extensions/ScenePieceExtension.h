#pragma once

#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"

#include <optional>
#include <vector>

namespace Orvo {
class MeshDrawer;
class Shader;
} // namespace Orvo

// Searches up and down a hierarchy (an object and all its descendants), layer and sorting changes for a
// whole hierarchy, and drawing a hierarchy's meshes at once (a figure into a texture). Main thread only.
struct ScenePieceExtension {
    // When set, Render draws every material with this shader instead of its own.
    static const Orvo::Shader* replaceShader;

    // Into the active render target, with the matrices of the last camera pass. Not re-entrant: it reuses
    // one scratch list.
    static void Render(const Orvo::SceneObject& go, Orvo::Vector3 position, Orvo::Quaternion rotation,
                       Orvo::Vector3 scale = Orvo::Vector3(1, 1, 1));

    static void SetLayerRecursively(Orvo::SceneObject* go, int newLayer);
    // Renderers (canvases among them) get the layer, and the order when given.
    static void SetSortingLayerRecursively(Orvo::SceneObject* go, int newLayer,
                                           std::optional<int> newOrder = {});

    // Always a new, empty list.
    template <class T>
    static std::vector<T*> GetAllObjectsInScene() {
        return {};
    }

    // On active ancestors only, from the parent up; the object itself is not searched.
    template <class T>
    static T* GetComponentOnlyInParent(const Orvo::SceneObject& go) {
        for (Orvo::Transform* t = go.transform().parent(); t; t = t->parent())
            if (t->sceneObject().activeInHierarchy())
                if (T* found = t->sceneObject().GetComponent<T>())
                    return found;
        return nullptr;
    }
    // Pre-order, inactive objects included.
    template <class T>
    static T* FindComponentInChildren(const Orvo::SceneObject* go) {
        return go ? go->GetComponentInChildren<T>(true) : nullptr;
    }
    template <class T>
    static void FindComponentsInChildren(const Orvo::SceneObject* go, std::vector<T*>& array) {
        if (!go)
            return;
        if (T* found = go->GetComponent<T>())
            array.push_back(found);
        for (int i = 0; i < go->transform().childCount(); ++i)
            FindComponentsInChildren(&go->transform().GetChild(i).sceneObject(), array);
    }
    template <class T>
    static T* FindComponentInParent(const Orvo::SceneObject* go) {
        return go ? go->GetComponentInParent<T>(true) : nullptr;
    }
    // The given one, else the object's, else a new one; kept in `component`.
    template <class T>
    static T& GetRequiredComponent(Orvo::SceneObject& go, T*& component) {
        if (!component)
            component = go.GetComponent<T>();
        if (!component)
            component = &go.AddComponent<T>();
        return *component;
    }
    // The object and its active descendants.
    template <class T>
    static bool TryGetComponentInChildren(const Orvo::SceneObject& go, T*& component) {
        component = go.GetComponentInChildren<T>(false);
        return component != nullptr;
    }
};

// Particle systems of the active part of a hierarchy. The engine has no legacy animation component, so
// only particle systems are driven.
struct ScenePieceAnimationExtension {
    static void PlayFX(const Orvo::SceneObject& go);
    static void StopFX(const Orvo::SceneObject& go, bool cleanup);
    static void ResetFX(const Orvo::SceneObject& go);
    static void SpeedFX(const Orvo::SceneObject& go, float speed);
};
