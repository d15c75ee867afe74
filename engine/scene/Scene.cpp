/*
 * Creates objects in the scene's list of roots, which owns them, and hands that list out as raw
 * pointers that stay valid while the objects live.
 */
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"

namespace Orvo {

Scene::Scene(Engine& engine, std::string name, std::string path)
    : owner(&engine), sceneName(std::move(name)), scenePath(std::move(path)) {}

Scene::~Scene() = default;

SceneObject& Scene::CreateObject(std::string name, Transform* parent) {
    Scene& home = parent ? parent->sceneObject().scene() : *this;
    home.roots.push_back(std::unique_ptr<SceneObject>(new SceneObject(std::move(name), home)));
    SceneObject& object = *home.roots.back();
    // The object starts in the root list so that it has an owner; SetParent then moves it under
    // `parent`.
    if (parent)
        object.transform().SetParent(parent, false);
    return object;
}

std::vector<SceneObject*> Scene::GetRootObjects() const {
    std::vector<SceneObject*> result;
    result.reserve(roots.size());
    for (const auto& r : roots)
        result.push_back(r.get());
    return result;
}

} // namespace Orvo
