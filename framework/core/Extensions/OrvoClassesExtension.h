#pragma once

#include "engine/math/Vector3.h"
#include "engine/scene/Engine.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Template.h"
#include "engine/scene/Transform.h"

#include <string>

// Scene, transform and destruction helpers over the engine's classes. Main thread only.
struct OrvoClassesExtension {
    // The first active T of that scene, else any T (inactive too) whose object belongs to it; none when
    // the scene is not loaded.
    template <class T>
    static T* GetRootComponent(const Orvo::Scene& scene) {
        if (!scene.isLoaded())
            return nullptr;
        for (Orvo::SceneObject* root : scene.GetRootObjects())
            if (T* found = root->GetComponentInChildren<T>(false))
                return found;
        for (Orvo::SceneObject* root : scene.GetRootObjects())
            if (T* found = root->GetComponentInChildren<T>(true))
                return found;
        return nullptr;
    }
    // A new copy of the template at `path`, under `parent`; none when it cannot be loaded.
    static Orvo::SceneObject* Instantiate(const std::string& path, Orvo::Transform* parent);
    // A UI rectangle made to cover its parent; other transforms are left alone.
    static void FillParent(Orvo::SceneObject& object);
    static void SafeDestroy(Orvo::SceneObject* o);
    static void LocalReset(Orvo::Transform& transform, float z = 0);
    static void GlobalReset(Orvo::Transform& transform, float z = 0);
    // The local scale that gives this world scale; a world component of about 0 counts as the smallest float.
    static void SetGlobalScale(Orvo::Transform& transform, Orvo::Vector3 scale);
};

struct TransformExtension {
    static void SetLocalPositionX(Orvo::Transform& t, float x);
    static void SetLocalPositionY(Orvo::Transform& t, float y);
    static void SetLocalPositionZ(Orvo::Transform& t, float z);
    static void SetGlobalPositionX(Orvo::Transform& t, float x);
    static void SetGlobalPositionY(Orvo::Transform& t, float y);
    static void SetGlobalPositionZ(Orvo::Transform& t, float z);
    // "/Figure/Body/Arm".
    static std::string FullTransformName(const Orvo::Transform& t);
};
