#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace Orvo {

class Engine;
class SceneObject;
class Transform;

// A container of root objects in order. Several are loaded at once; the Engine owns them.
class Scene {
public:
    ~Scene();
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;

    const std::string& name() const { return sceneName; }
    // Where it was loaded from ("" for scenes made in code).
    const std::string& path() const { return scenePath; }
    Engine& engine() const { return *owner; }
    // False once unloading has begun.
    bool isLoaded() const { return !unloading; }

    // A new active object as the last root, or as the last child of `parent` (then in the parent's scene).
    SceneObject& CreateObject(std::string name, Transform* parent = nullptr);

    int rootCount() const { return static_cast<int>(roots.size()); }
    std::vector<SceneObject*> GetRootObjects() const;

private:
    friend class Engine;
    friend class SceneObject;
    friend class Transform;
    Scene(Engine& engine, std::string name, std::string path);

    Engine* owner;
    std::string sceneName;
    std::string scenePath;
    std::vector<std::unique_ptr<SceneObject>> roots;
    bool unloading = false;
};

} // namespace Orvo
