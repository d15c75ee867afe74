#pragma once

#include "engine/json/Json.h"

#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace Orvo {

class Scene;
class SceneObject;
class Transform;

// An object template: a JSON document of one object with its components, fields and children, read from
// content/ and checked whole before anything is built. A node is
//   {"name": "Plank", "id": "plank", "active": true, "layer": 0, "tag": "Untagged",
//    "position": {"x":0,"y":0,"z":0}, "euler": {...} (or "rotation": {x,y,z,w}), "scale": {...},
//    "components": [{"type": "<registered name>", "enabled": true, "fields": {"<field>": <value>}}],
//    "children": [<node>...]}
// or {"template": "<path of another template>", ...} to place another template there, with any of the
// members above applied over its root. Inside fields, {"ref": "<id>"} names an object of the same document
// (a component field takes that object's first component of its type; "index" picks one by position).
// A component's fields are set in the order of their names, all of them before any Awake.
class Template {
public:
    // From content, cached per content root and path. Null, with one clear error logged, when missing or
    // broken.
    static std::shared_ptr<const Template> Load(std::string_view path);
    // From text; null with `error` set when broken. `path` names it in messages and for nested loads.
    static std::shared_ptr<const Template> Parse(std::string_view text, std::string path, std::string& error);
    // A scene description: {"name": "...", "objects": [<node>...]} sharing one id scope.
    static std::shared_ptr<const Template> ParseScene(std::string_view text, std::string path,
                                                      std::string& error);
    static void ClearCache();

    const std::string& path() const { return sourcePath; }
    // The root object's name (for a scene description: the scene's name).
    const std::string& name() const { return documentName; }
    const std::vector<Json>& roots() const { return rootNodes; }
    const Template* Nested(const std::string& path) const;

    // A document made in code (the copy of a live object): no checks, no nested templates.
    void SetFromNode(Json node, std::string path) {
        sourcePath = std::move(path);
        documentName = node.value("name", "");
        rootNodes = {std::move(node)};
    }

private:
    friend class TemplateValidator;
    // Load without logging: the caller reports `error`.
    static std::shared_ptr<const Template> LoadQuietly(std::string_view path, std::string& error);
    static std::shared_ptr<const Template> Read(std::string_view text, std::string path, std::string& error,
                                                bool scene);
    std::string sourcePath;
    std::string documentName;
    std::vector<Json> rootNodes;
    std::map<std::string, std::shared_ptr<const Template>, std::less<>> nested;
};

// Builds the template as the last child of `parent` (or a root of the Engine's active scene), keeping the
// template's name and local pose. Awake/OnEnable run once the whole copy is built and its fields are set.
// On a failure (a field value of the wrong kind, say) nothing is left behind: the error is logged and
// the result is null.
SceneObject* Instantiate(const Template& source, Transform* parent = nullptr);
SceneObject* Instantiate(const Template& source, Scene& scene);
// A copy of a live object and its children, through the field tables (every component type must be
// registered; otherwise std::logic_error). References inside the copied hierarchy point into the copy;
// those to outside objects stay as they are. With no parent the copy is a root of the active scene at the
// original's world position and rotation.
SceneObject& Instantiate(const SceneObject& original, Transform* parent = nullptr);

namespace detail {
// Builds every root of a scene description into `scene` (one id scope), then activates them in order.
// False, with nothing left behind and `error` set, on a failure.
bool BuildSceneRoots(const Template& description, Scene& scene, std::string& error);
} // namespace detail

} // namespace Orvo
