#pragma once

#include <cstddef>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace Orvo {

class Scene;
class SceneObject;
class Template;
class Transform;
struct TemplateNode;

// An object template: a JSON document of one object with its components, fields and children, read from
// content/ and checked whole before anything is built. Templates can place other templates as children
// (with overrides) and name them in fields; a cycle of templates is refused. Limits, so hostile content gets
// an error and never exhausts the stack: a document nests at most kMaxDepth levels of JSON arrays and
// objects, built objects nest at most kMaxHeight deep counting placed templates, and templates placing or
// naming templates go at most kMaxChain deep.
class Template {
public:
    static constexpr size_t kMaxDepth = 256;
    static constexpr size_t kMaxHeight = 256;
    static constexpr size_t kMaxChain = 32;

    Template();
    ~Template();
    Template(const Template&) = delete; // records point at each other
    Template& operator=(const Template&) = delete;

    // From content, cached per content root and path. Null, with one clear error logged, when missing or
    // broken.
    static std::shared_ptr<const Template> Load(std::string_view path);
    // From text; null with `error` set when broken. `path` names it in messages.
    static std::shared_ptr<const Template> Parse(std::string_view text, std::string path, std::string& error);
    // A scene description: {"name": "...", "objects": [<node>...]} sharing one id scope.
    static std::shared_ptr<const Template> ParseScene(std::string_view text, std::string path,
                                                      std::string& error);
    static void ClearCache();
    // How {"templateGuid": "<id>"} finds a template's resource path (empty: none). The framework sets it
    // from its asset-id map at start-up; without one, asset ids name nothing.
    static void SetGuidResolver(std::function<std::string(std::string_view guid)> resolver);

    const std::string& path() const { return sourcePath; }
    // The root object's name (for a scene description: the scene's name).
    const std::string& name() const { return documentName; }
    // The checked records of the objects (engine/scene/TemplateNode.h, for the scene code's own use).
    const std::vector<TemplateNode>& roots() const { return rootNodes; }
    // A template that a field of this document names by path, or by asset id (resolved at load).
    std::shared_ptr<const Template> Referenced(std::string_view path) const;
    std::shared_ptr<const Template> ReferencedByGuid(std::string_view guid) const;

private:
    friend class TemplateReader;
    friend class TemplateCopier;
    struct Failure {
        std::string message;
        std::string chain; // set when the cause is the chain of templates (a cycle, too deep): said whole
    };
    static std::shared_ptr<const Template> LoadQuietly(std::string_view path, Failure& failure);
    static std::shared_ptr<const Template> Read(std::string_view text, std::string path, Failure& failure,
                                                bool scene);
    std::string sourcePath;
    std::string documentName;
    std::vector<TemplateNode> rootNodes;
    size_t height = 0; // of the built objects, placed templates counted
    std::vector<std::pair<std::string, std::shared_ptr<const Template>>> referenced; // by path
    std::vector<std::pair<std::string, std::string>> guidPaths;                      // asset id -> path
};

// Builds the template as the last child of `parent` (or a root of the Engine's active scene), keeping the
// template's name and local pose. Awake/OnEnable run once the whole copy is built and its fields are set.
// On a failure (a field value of the wrong kind, say) nothing is left behind: the error is logged and
// the result is null.
SceneObject* Instantiate(const Template& source, Transform* parent = nullptr);
SceneObject* Instantiate(const Template& source, Scene& scene);
// A copy of a live object and its children, through the field tables (every component type must be
// registered; otherwise std::logic_error). References inside the copied hierarchy point into the copy;
// those to outside objects and template assets stay as they are. With no parent the copy is a root of the
// active scene at the original's world position and rotation.
SceneObject& Instantiate(const SceneObject& original, Transform* parent = nullptr);

namespace detail {
// Builds every root of a scene description into `scene` (one id scope), then activates them in order.
// False, with nothing left behind and `error` set, on a failure.
bool BuildSceneRoots(const Template& description, Scene& scene, std::string& error);
} // namespace detail

} // namespace Orvo
