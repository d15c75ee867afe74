#include "engine/scene/Template.h"
#include "engine/base/Log.h"
#include "engine/json/MathJson.h"
#include "engine/resources/Resources.h"
#include "engine/scene/Engine.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "engine/scene/TypeRegistry.h"

#include <algorithm>
#include <set>
#include <unordered_map>

namespace Orvo {

namespace {

struct TemplateError : std::runtime_error {
    using std::runtime_error::runtime_error;
};
// A fault of the chain of templates being loaded (a cycle, or too many within each other): reported as it
// stands by the template that started the load, not wrapped at every template it passed through.
struct ChainError : TemplateError {
    using TemplateError::TemplateError;
};

std::unordered_map<std::string, std::shared_ptr<const Template>>& Cache() {
    static std::unordered_map<std::string, std::shared_ptr<const Template>> cache;
    return cache;
}

// Paths being loaded right now, outermost first: a path met again closes a cycle.
std::vector<std::string>& LoadingStack() {
    static std::vector<std::string> stack;
    return stack;
}

std::function<std::string(std::string_view)>& GuidResolver() {
    static std::function<std::string(std::string_view)> resolver;
    return resolver;
}

const std::set<std::string, std::less<>> kNodeMembers = {
    "name",     "id",    "active",     "layer",    "tag",      "position", "euler",
    "rotation", "scale", "components", "children", "template", "overrides"};
const std::set<std::string, std::less<>> kComponentMembers = {"type", "enabled", "fields"};
const std::set<std::string, std::less<>> kOverrideMembers = {"target", "type", "index", "fields"};

// Without recursion: a hostile document may nest far deeper than the stack allows.
bool NestsWithin(const Json& document, size_t limit) {
    std::vector<std::pair<const Json*, size_t>> open{{&document, 1}};
    while (!open.empty()) {
        auto [value, depth] = open.back();
        open.pop_back();
        if (!value->is_structured())
            continue;
        if (depth > limit)
            return false;
        for (const Json& item : *value)
            if (item.is_structured())
                open.emplace_back(&item, depth + 1);
    }
    return true;
}

std::string Chain(const std::vector<std::string>& paths, size_t from, const std::string& last) {
    std::string text;
    for (size_t i = from; i < paths.size(); ++i)
        text += "'" + paths[i] + "' -> ";
    return text + "'" + last + "'";
}

std::string ComponentLocation(const TemplateNode& node, size_t index, const ComponentType* type) {
    return node.Location() + ", component " + std::to_string(index) + " (" + type->name + ")";
}

std::string OverrideLocation(const TemplateNode& node, size_t index, const ComponentType* type) {
    return node.Location() + ", override " + std::to_string(index) + " (" + type->name + ")";
}

// The children and component types a node ends up with once built: a placed template's own, then the
// node's additions (the builder attaches them in that order).
void EffectiveChildren(const TemplateNode& node, std::vector<const TemplateNode*>& out) {
    if (node.placed)
        EffectiveChildren(node.placed->roots().front(), out);
    for (const TemplateNode& child : node.children)
        out.push_back(&child);
}

void EffectiveTypes(const TemplateNode& node, std::vector<const ComponentType*>& out) {
    if (node.placed)
        EffectiveTypes(node.placed->roots().front(), out);
    for (const auto& entry : node.components)
        out.push_back(entry.type);
}

const std::string& EffectiveName(const TemplateNode& node) {
    return node.name ? *node.name : node.placed->name();
}

const TemplateNode* FindRecord(const TemplateNode& root, std::string_view path) {
    const TemplateNode* at = &root;
    while (!path.empty()) {
        size_t slash = path.find('/');
        std::string_view part = path.substr(0, slash);
        path = slash == std::string_view::npos ? std::string_view() : path.substr(slash + 1);
        if (part.empty())
            continue;
        std::vector<const TemplateNode*> children;
        EffectiveChildren(*at, children);
        auto found = std::find_if(children.begin(), children.end(),
                                  [&](const TemplateNode* c) { return EffectiveName(*c) == part; });
        if (found == children.end())
            return nullptr;
        at = *found;
    }
    return at;
}

} // namespace

std::string TemplateNode::Location() const {
    std::vector<const TemplateNode*> line;
    for (const TemplateNode* n = this; n; n = n->parent)
        line.push_back(n);
    std::string text;
    for (auto it = line.rbegin(); it != line.rend(); ++it) {
        const TemplateNode& n = **it;
        if (!n.parent)
            text += n.sceneRoot ? "object " + std::to_string(n.index) : std::string("root");
        else
            text += ", child " + std::to_string(n.index);
        if (n.name)
            text += " '" + *n.name + "'";
    }
    return text;
}

// Reads a whole document into records, checking shape, known types and fields, value kinds of the
// transform members, unique ids, references to declared ids, placed and referenced templates. Messages
// name where in the document a fault lies; that text is only made when one is found. Other templates are
// loaded once the document is read, so a chain of templates costs stack per template, not per object.
class TemplateReader {
public:
    explicit TemplateReader(Template& t) : target(t) {}

    void Node(Json& json, TemplateNode& node) {
        if (!json.is_object())
            throw TemplateError(node.Location() + ": an object must be a JSON object");
        if (auto name = json.find("name"); name != json.end() && name->is_string())
            node.name = name->get<std::string>();
        auto at = [&] { return node.Location(); };
        for (auto it = json.begin(); it != json.end(); ++it)
            if (!kNodeMembers.contains(it.key()))
                throw TemplateError(at() + ": unknown member '" + it.key() + "'");
        bool placing = json.contains("template");
        if (placing) {
            if (!json["template"].is_string())
                throw TemplateError(at() + ": 'template' must be a path");
            placements.emplace_back(&node, json["template"].get<std::string>());
        } else if (!node.name) {
            throw TemplateError(at() + ": 'name' must be a string");
        }
        Require(json, "name", &Json::is_string, "a string", at);
        Require(json, "tag", &Json::is_string, "a string", at);
        Require(json, "active", &Json::is_boolean, "true or false", at);
        if (json.contains("tag"))
            node.tag = json["tag"].get<std::string>();
        if (json.contains("active"))
            node.active = json["active"].get<bool>();
        if (json.contains("layer")) {
            const Json& layer = json["layer"];
            if (!layer.is_number_integer() || layer.get<int64_t>() < 0 || layer.get<int64_t>() > 31)
                throw TemplateError(at() + ": 'layer' must be a whole number 0..31");
            node.layer = layer.get<int>();
        }
        node.position = Read<Vector3>(json, "position", at);
        node.euler = Read<Vector3>(json, "euler", at);
        node.scale = Read<Vector3>(json, "scale", at);
        node.rotation = Read<Quaternion>(json, "rotation", at);
        if (json.contains("id")) {
            if (!json["id"].is_string())
                throw TemplateError(at() + ": 'id' must be a string");
            std::string id = json["id"].get<std::string>();
            if (!ids.insert(id).second)
                throw TemplateError(at() + ": the id '" + id + "' is used twice");
            node.id = std::move(id);
        }
        if (json.contains("components")) {
            Json& list = json["components"];
            if (!list.is_array())
                throw TemplateError(at() + ": 'components' must be an array");
            node.components.resize(list.size());
            for (size_t i = 0; i < list.size(); ++i)
                Component(list[i], node, i);
        }
        if (json.contains("overrides")) {
            Json& list = json["overrides"];
            if (!placing)
                throw TemplateError(at() + ": 'overrides' needs a placed 'template'");
            if (!list.is_array())
                throw TemplateError(at() + ": 'overrides' must be an array");
            node.overrides.resize(list.size());
            for (size_t i = 0; i < list.size(); ++i)
                Override(list[i], node, i);
        }
        if (json.contains("children")) {
            Json& list = json["children"];
            if (!list.is_array())
                throw TemplateError(at() + ": 'children' must be an array");
            // Sized once: the records must not move after their children point at them.
            node.children.resize(list.size());
            for (size_t i = 0; i < list.size(); ++i) {
                node.children[i].parent = &node;
                node.children[i].index = i;
                Node(list[i], node.children[i]);
            }
        }
    }

    // Loads the templates the document places and names, then checks what needed them: overrides, and
    // how deep objects nest counting placed templates. Then every {"ref": id} names an object.
    void Finish() {
        for (auto& [node, path] : placements) {
            const TemplateNode* owner = node;
            node->placed = Load(path, [owner] { return owner->Location(); });
        }
        for (const TemplateUse& use : templateUses)
            if (!target.Referenced(use.path))
                target.referenced.emplace_back(use.path, Load(use.path, use.where));
        for (auto& [node, i] : overrides)
            CheckOverride(*node, i);
        for (const TemplateNode& root : target.rootNodes)
            CheckHeight(root);
        for (const RefUse& use : refs)
            if (!ids.contains(use.id))
                throw TemplateError(use.where() + ": no object has the id '" + use.id + "'");
    }

private:
    using Where = std::function<std::string()>;
    struct RefUse {
        std::string id;
        Where where;
    };
    struct TemplateUse {
        std::string path;
        Where where;
    };

    const ComponentType& TypeOf(Json& entry, const Where& where) {
        if (!entry.is_object() || !entry.contains("type") || !entry["type"].is_string())
            throw TemplateError(where() + ": a component is {\"type\": \"<name>\", \"fields\": {...}}");
        std::string typeName = entry["type"].get<std::string>();
        const ComponentType* type = TypeRegistry::Global().Find(typeName);
        if (!type)
            throw TemplateError(where() + " (" + typeName + "): no component type is registered as '" +
                                typeName + "'");
        return *type;
    }

    void Fields(Json& entry, Json& out, const ComponentType& type, const Where& at) {
        if (!entry.contains("fields"))
            return;
        Json& fields = entry["fields"];
        if (!fields.is_object())
            throw TemplateError(at() + ": 'fields' must be an object");
        for (auto it = fields.begin(); it != fields.end(); ++it) {
            if (!type.FindField(it.key()))
                throw TemplateError(at() + ": '" + type.name + "' has no field '" + it.key() + "'");
            std::string field = it.key();
            CollectReferences(it.value(), [at, field] { return at() + ", field '" + field + "'"; });
        }
        out = std::move(fields);
    }

    void Component(Json& entry, TemplateNode& node, size_t i) {
        const ComponentType& type =
            TypeOf(entry, [&] { return node.Location() + ", component " + std::to_string(i); });
        TemplateNode::ComponentEntry& record = node.components[i];
        record.type = &type;
        const TemplateNode* owner = &node;
        Where at = [owner, i, t = &type] { return ComponentLocation(*owner, i, t); };
        for (auto it = entry.begin(); it != entry.end(); ++it)
            if (!kComponentMembers.contains(it.key()))
                throw TemplateError(at() + ": unknown member '" + it.key() + "'");
        Require(entry, "enabled", &Json::is_boolean, "true or false", at);
        if (entry.contains("enabled"))
            record.enabled = entry["enabled"].get<bool>();
        Fields(entry, record.fields, type, at);
    }

    void Override(Json& entry, TemplateNode& node, size_t i) {
        const ComponentType& type =
            TypeOf(entry, [&] { return node.Location() + ", override " + std::to_string(i); });
        TemplateNode::Override& record = node.overrides[i];
        record.type = &type;
        const TemplateNode* owner = &node;
        Where at = [owner, i, t = &type] { return OverrideLocation(*owner, i, t); };
        for (auto it = entry.begin(); it != entry.end(); ++it)
            if (!kOverrideMembers.contains(it.key()))
                throw TemplateError(at() + ": unknown member '" + it.key() + "'");
        Require(entry, "target", &Json::is_string, "a child path", at);
        if (entry.contains("target"))
            record.target = entry["target"].get<std::string>();
        if (entry.contains("index")) {
            if (!entry["index"].is_number_unsigned())
                throw TemplateError(at() + ": 'index' must be a whole number from 0");
            record.index = entry["index"].get<size_t>();
        }
        Fields(entry, record.fields, type, at);
        overrides.emplace_back(&node, i);
    }

    // Once the placed template is known: its target and component exist.
    void CheckOverride(const TemplateNode& node, size_t i) {
        const TemplateNode::Override& record = node.overrides[i];
        auto at = [&] { return OverrideLocation(node, i, record.type); };
        const TemplateNode* targetNode = FindRecord(node, record.target);
        if (!targetNode)
            throw TemplateError(at() + ": the template '" + node.placed->path() + "' has no child '" +
                                record.target + "'");
        std::vector<const ComponentType*> types;
        EffectiveTypes(*targetNode, types);
        if (size_t(std::count(types.begin(), types.end(), record.type)) <= record.index)
            throw TemplateError(at() + ": '" + (record.target.empty() ? EffectiveName(node) : record.target) +
                                "' has no " + record.type->name + " at " + std::to_string(record.index));
    }

    // Objects nest at most kMaxHeight deep once built, placed templates counted: building recurses per level.
    void CheckHeight(const TemplateNode& root) {
        std::vector<std::pair<const TemplateNode*, size_t>> open{{&root, 1}};
        while (!open.empty()) {
            auto [node, depth] = open.back();
            open.pop_back();
            size_t height = depth + (node->placed ? node->placed->height - 1 : 0);
            if (height > Template::kMaxHeight)
                throw TemplateError(node->Location() + ": objects nest more than " +
                                    std::to_string(Template::kMaxHeight) +
                                    " deep, counting placed templates");
            target.height = std::max(target.height, height);
            for (const TemplateNode& child : node->children)
                open.emplace_back(&child, depth + 1);
        }
    }

    // References inside a field value: {"ref": id} to an object of this document, {"template": path} or
    // {"templateGuid": id} to another template.
    void CollectReferences(Json& value, const Where& where) {
        std::vector<Json*> open{&value};
        while (!open.empty()) {
            Json* v = open.back();
            open.pop_back();
            if (v->is_object() && v->contains("ref")) {
                if (!(*v)["ref"].is_string())
                    throw TemplateError(where() + ": 'ref' must be an id");
                refs.push_back({(*v)["ref"].get<std::string>(), where});
                continue;
            }
            if (v->is_object() && v->contains("template")) {
                if (!(*v)["template"].is_string() || v->size() != 1)
                    throw TemplateError(where() + ": a template is {\"template\": \"<path>\"}");
                templateUses.push_back({(*v)["template"].get<std::string>(), where});
                continue;
            }
            if (v->is_object() && v->contains("templateGuid")) {
                if (!(*v)["templateGuid"].is_string() || v->size() != 1)
                    throw TemplateError(where() + ": a template is {\"templateGuid\": \"<asset id>\"}");
                std::string guid = (*v)["templateGuid"].get<std::string>();
                std::string path = GuidResolver() ? GuidResolver()(guid) : std::string();
                if (path.empty())
                    throw TemplateError(where() + ": no template has the asset id '" + guid + "'");
                target.guidPaths.emplace_back(guid, path);
                templateUses.push_back({std::move(path), where});
                continue;
            }
            if (v->is_structured())
                for (Json& item : *v)
                    open.push_back(&item);
        }
    }

    std::shared_ptr<const Template> Load(const std::string& path, const Where& where) {
        Template::Failure failure;
        auto loaded = Template::LoadQuietly(path, failure);
        if (!loaded) {
            if (!failure.chain.empty())
                throw ChainError(failure.chain);
            throw TemplateError(where() + ": the template '" + path + "' could not be loaded (" +
                                failure.message + ")");
        }
        return loaded;
    }

    static void Require(const Json& json, const char* key, bool (Json::*test)() const noexcept,
                        const char* what, const Where& at) {
        if (json.contains(key) && !(json[key].*test)())
            throw TemplateError(at() + ": '" + key + "' must be " + what);
    }
    template <class V>
    static std::optional<V> Read(const Json& json, const char* key, const Where& at) {
        if (!json.contains(key))
            return std::nullopt;
        try {
            return json[key].get<V>();
        } catch (const std::exception& e) {
            throw TemplateError(at() + ": '" + key + "': " + e.what());
        }
    }

    Template& target;
    std::set<std::string> ids;
    std::vector<RefUse> refs;
    std::vector<std::pair<TemplateNode*, std::string>> placements;
    std::vector<TemplateUse> templateUses;
    std::vector<std::pair<const TemplateNode*, size_t>> overrides;
};

std::shared_ptr<const Template> Template::Read(std::string_view text, std::string path, Failure& failure,
                                               bool scene) {
    auto t = std::make_shared<Template>();
    t->sourcePath = path;
    std::string label = (scene ? "Scene '" : "Template '") + path + "'";
    auto& stack = LoadingStack();
    if (auto met = std::find(stack.begin(), stack.end(), path); met != stack.end()) {
        failure.chain = met + 1 == stack.end()
                            ? "the template '" + path + "' contains itself"
                            : "the templates " + Chain(stack, size_t(met - stack.begin()), path) +
                                  " reference each other in a cycle";
        failure.message = label + " is broken: " + failure.chain;
        return nullptr;
    }
    if (stack.size() >= Template::kMaxChain) {
        failure.chain = "templates hold templates more than " + std::to_string(kMaxChain) + " deep (" +
                        Chain(stack, 0, path) + ")";
        failure.message = label + " is broken: " + failure.chain;
        return nullptr;
    }
    stack.push_back(path);
    struct Pop {
        ~Pop() { LoadingStack().pop_back(); }
    } pop;
    try {
        Json document = ParseJson(text);
        if (!NestsWithin(document, kMaxDepth))
            throw TemplateError("it nests deeper than " + std::to_string(kMaxDepth) +
                                " levels of arrays and objects");
        TemplateReader reader(*t);
        if (scene) {
            if (!document.is_object() || !document.contains("objects") || !document["objects"].is_array())
                throw TemplateError("a scene is {\"name\": \"...\", \"objects\": [...]}");
            for (auto it = document.begin(); it != document.end(); ++it)
                if (it.key() != "name" && it.key() != "objects")
                    throw TemplateError("unknown member '" + it.key() + "'");
            if (document.contains("name") && !document["name"].is_string())
                throw TemplateError("'name' must be a string");
            Json& objects = document["objects"];
            t->rootNodes.resize(objects.size());
            for (size_t i = 0; i < objects.size(); ++i) {
                t->rootNodes[i].sceneRoot = true;
                t->rootNodes[i].index = i;
                reader.Node(objects[i], t->rootNodes[i]);
            }
            reader.Finish();
            std::string fallback = path.substr(path.find_last_of('/') + 1);
            t->documentName = document.value("name", fallback);
        } else {
            t->rootNodes.resize(1);
            reader.Node(document, t->rootNodes.front());
            reader.Finish();
            t->documentName = EffectiveName(t->rootNodes.front());
        }
    } catch (const ChainError& e) {
        failure.chain = e.what();
        failure.message = label + " is broken: " + e.what();
        return nullptr;
    } catch (const std::exception& e) {
        failure.message = label + " is broken: " + e.what();
        return nullptr;
    }
    return t;
}

std::shared_ptr<const Template> Template::Parse(std::string_view text, std::string path, std::string& error) {
    Failure failure;
    auto t = Read(text, std::move(path), failure, false);
    error = std::move(failure.message);
    return t;
}

std::shared_ptr<const Template> Template::ParseScene(std::string_view text, std::string path,
                                                     std::string& error) {
    Failure failure;
    auto t = Read(text, std::move(path), failure, true);
    error = std::move(failure.message);
    return t;
}

std::shared_ptr<const Template> Template::LoadQuietly(std::string_view path, Failure& failure) {
    std::string key = Resources::contentRoot().string() + "|" + std::string(path);
    auto& cache = Cache();
    if (auto it = cache.find(key); it != cache.end())
        return it->second;
    std::optional<TextResource> text = Resources::LoadText(path);
    if (!text) {
        failure.message = "Template '" + std::string(path) + "' was not found";
        return nullptr;
    }
    auto t = Read(text->text, std::string(path), failure, false);
    if (t)
        cache.emplace(key, t);
    return t;
}

std::shared_ptr<const Template> Template::Load(std::string_view path) {
    Failure failure;
    auto t = LoadQuietly(path, failure);
    if (!t)
        Log::Error(failure.message);
    return t;
}

void Template::ClearCache() {
    Cache().clear();
}

void Template::SetGuidResolver(std::function<std::string(std::string_view guid)> resolver) {
    GuidResolver() = std::move(resolver);
}

std::shared_ptr<const Template> Template::Referenced(std::string_view path) const {
    for (const auto& [p, t] : referenced)
        if (p == path)
            return t;
    return nullptr;
}

std::shared_ptr<const Template> Template::ReferencedByGuid(std::string_view guid) const {
    for (const auto& [g, p] : guidPaths)
        if (g == guid)
            return Referenced(p);
    return nullptr;
}

// What a copy of a live object points at outside itself.
struct TemplateExternals {
    std::vector<Ref<Object>> objects;
    std::vector<std::shared_ptr<const Template>> templates;
};

namespace {

// Builds records into a scene. Objects first (the root inactive, so nothing wakes), then every field, so a
// reference may point at an object that comes later in the document.
class Builder : public FieldContext {
public:
    Builder(const Template& source, const TemplateExternals* externals = nullptr)
        : source(source), externals(externals) {}

    // A root of the build, left inactive so nothing wakes; `active` receives the state it should end in.
    // On a failure nothing it made is left.
    SceneObject& Root(const TemplateNode& node, Scene& scene, Transform* parent, bool& active) {
        Ref<SceneObject> created;
        try {
            return Node(node, scene, parent, true, active, &created);
        } catch (...) {
            if (created)
                DestroyImmediate(*created);
            throw;
        }
    }

    void ApplyFields() {
        for (const Pending& p : pending) {
            Ref<Component> component = p.component;
            if (!component)
                continue;
            for (auto it = p.fields->begin(); it != p.fields->end(); ++it) {
                const FieldInfo* field = p.type->FindField(it.key());
                try {
                    field->set(*component, it.value(), *this);
                } catch (const std::exception& e) {
                    std::string where = p.isOverride ? OverrideLocation(*p.node, p.index, p.type)
                                                     : ComponentLocation(*p.node, p.index, p.type);
                    throw TemplateError(where + ", field '" + it.key() + "': " + e.what());
                }
            }
        }
        pending.clear();
    }

    Object* Resolve(const Json& reference) override {
        if (reference.is_null())
            return nullptr;
        if (!reference.is_object())
            throw JsonError("a reference is {\"ref\": \"<id>\"} or null");
        if (reference.contains("external")) {
            size_t k = reference["external"].get<size_t>();
            if (!externals || k >= externals->objects.size())
                throw JsonError("unknown outside reference");
            return externals->objects[k].Get();
        }
        std::string id = reference.at("ref").get<std::string>();
        auto it = ids.find(id);
        if (it == ids.end())
            throw JsonError("no object has the id '" + id + "'");
        if (!reference.contains("index"))
            return it->second;
        std::vector<Component*> all = it->second->GetComponents<Component>();
        size_t index = reference["index"].get<size_t>();
        if (index >= all.size())
            throw JsonError("'" + id + "' has no component at " + std::to_string(index));
        return all[index];
    }
    Json ReferenceTo(const Object*) override { throw std::logic_error("a builder only reads"); }

    std::shared_ptr<const Template> ResolveTemplate(const Json& reference) override {
        if (reference.is_null())
            return nullptr;
        if (!reference.is_object())
            throw JsonError("a template is {\"template\": \"<path>\"} or null");
        if (reference.contains("externalTemplate")) {
            size_t k = reference["externalTemplate"].get<size_t>();
            if (!externals || k >= externals->templates.size())
                throw JsonError("unknown outside template");
            return externals->templates[k];
        }
        std::shared_ptr<const Template> found;
        if (reference.contains("template"))
            found = source.Referenced(reference["template"].get<std::string>());
        else if (reference.contains("templateGuid"))
            found = source.ReferencedByGuid(reference["templateGuid"].get<std::string>());
        if (!found)
            throw JsonError("a template is {\"template\": \"<path>\"} or null");
        return found;
    }

private:
    struct Pending {
        Ref<Component> component;
        const ComponentType* type;
        const Json* fields;
        const TemplateNode* node;
        size_t index;
        bool isOverride;
    };

    SceneObject& Node(const TemplateNode& node, Scene& scene, Transform* parent, bool root, bool& active,
                      Ref<SceneObject>* created) {
        SceneObject* made = nullptr;
        if (node.placed) {
            const Template& placed = *node.placed;
            Builder inner(placed);
            bool innerActive = true;
            try {
                made = &inner.Root(placed.roots().front(), scene, parent, innerActive);
                if (created)
                    *created = made;
                inner.ApplyFields();
            } catch (const std::exception& e) {
                throw TemplateError(node.Location() + ": in the template '" + placed.path() +
                                    "': " + e.what());
            }
            active = node.active.value_or(innerActive);
        } else {
            made = &scene.CreateObject(*node.name, parent);
            if (created)
                *created = made;
            if (root)
                made->SetActive(false);
            active = node.active.value_or(true);
        }
        // Below the inactive root this wakes nothing; the root itself stays off until the build is done.
        if (!root)
            made->SetActive(active);
        SceneObject& o = *made;
        if (node.name)
            o.SetName(*node.name);
        if (node.layer)
            o.SetLayer(*node.layer);
        if (node.tag)
            o.SetTag(*node.tag);
        Transform& t = o.transform();
        if (node.position)
            t.SetLocalPosition(*node.position);
        if (node.rotation)
            t.SetLocalRotation(*node.rotation);
        if (node.euler)
            t.SetLocalEulerAngles(*node.euler);
        if (node.scale)
            t.SetLocalScale(*node.scale);
        if (node.id)
            ids[*node.id] = &o;
        for (size_t i = 0; i < node.components.size(); ++i) {
            const TemplateNode::ComponentEntry& entry = node.components[i];
            Component& c = o.AttachComponent(entry.type->create());
            if (entry.enabled)
                if (auto* b = dynamic_cast<Behaviour*>(&c))
                    b->SetEnabled(*entry.enabled);
            if (!entry.fields.empty())
                pending.push_back({Ref<Component>(c), entry.type, &entry.fields, &node, i, false});
        }
        for (const TemplateNode& child : node.children) {
            bool childActive = true;
            Node(child, scene, &t, false, childActive, nullptr);
        }
        for (size_t i = 0; i < node.overrides.size(); ++i)
            QueueOverride(node, i, o);
        return o;
    }

    // An override's fields are set by this builder, after the placed template's own: its references
    // name objects and templates of this document.
    void QueueOverride(const TemplateNode& node, size_t i, SceneObject& placedRoot) {
        const TemplateNode::Override& o = node.overrides[i];
        // A path of no names ("", "/") is the root, as the reader found it.
        bool isRoot = o.target.find_first_not_of('/') == std::string::npos;
        Transform* target = isRoot ? &placedRoot.transform() : placedRoot.transform().Find(o.target);
        Component* component = nullptr;
        if (target) {
            size_t seen = 0;
            for (Component* c : target->sceneObject().GetComponents<Component>()) {
                const Component& candidate = *c;
                if (typeid(candidate) == *o.type->type && seen++ == o.index) {
                    component = c;
                    break;
                }
            }
        }
        if (!component)
            throw TemplateError(OverrideLocation(node, i, o.type) + ": no such component to override");
        pending.push_back({Ref<Component>(component), o.type, &o.fields, &node, i, true});
    }

    const Template& source;
    const TemplateExternals* externals;
    std::unordered_map<std::string, SceneObject*> ids;
    std::vector<Pending> pending;
};

SceneObject* BuildInto(const Template& source, Scene& scene, Transform* parent,
                       const TemplateExternals* externals, std::string& error) {
    Builder builder(source, externals);
    SceneObject* root = nullptr;
    Ref<SceneObject> rootRef;
    bool active = true;
    try {
        root = &builder.Root(source.roots().front(), scene, parent, active);
        rootRef = root;
        builder.ApplyFields();
    } catch (const std::exception& e) {
        if (rootRef)
            DestroyImmediate(*rootRef);
        error = "Template '" + source.path() + "' could not be built: " + e.what();
        return nullptr;
    }
    root->SetActive(active);
    return root;
}

} // namespace

bool detail::BuildSceneRoots(const Template& description, Scene& scene, std::string& error) {
    Builder builder(description);
    std::vector<std::pair<Ref<SceneObject>, bool>> made;
    try {
        for (const TemplateNode& node : description.roots()) {
            bool active = true;
            SceneObject& root = builder.Root(node, scene, nullptr, active);
            made.emplace_back(Ref<SceneObject>(root), active);
        }
        builder.ApplyFields();
    } catch (const std::exception& e) {
        for (auto& [root, active] : made)
            if (root)
                DestroyImmediate(*root);
        error = "Scene '" + description.path() + "' could not be built: " + e.what();
        return false;
    }
    for (auto& [root, active] : made)
        if (root)
            root->SetActive(active);
    return true;
}

SceneObject* Instantiate(const Template& source, Scene& scene) {
    std::string error;
    SceneObject* o = BuildInto(source, scene, nullptr, nullptr, error);
    if (!o)
        Log::Error(error);
    return o;
}

SceneObject* Instantiate(const Template& source, Transform* parent) {
    // Without a parent the caller names no engine: the copy goes to the current engine's active scene.
    Scene* scene = parent ? &parent->sceneObject().scene()
                          : (Engine::Current() ? &Engine::Current()->activeScene() : nullptr);
    if (!scene)
        throw std::logic_error("Instantiate needs a parent or a running Engine");
    std::string error;
    SceneObject* o = BuildInto(source, *scene, parent, nullptr, error);
    if (!o)
        Log::Error(error);
    return o;
}

// Records a live hierarchy as a template; references leaving it become outside references.
class TemplateCopier : public FieldContext {
public:
    TemplateExternals externals;

    explicit TemplateCopier(const SceneObject& root) {
        std::vector<const SceneObject*> all;
        Collect(root, all);
        for (size_t i = 0; i < all.size(); ++i)
            ids[all[i]] = std::to_string(i).insert(0, 1, '#');
    }

    // With `worldPose` the root keeps the original's world position and rotation.
    std::shared_ptr<const Template> Copy(const SceneObject& original, bool worldPose) {
        auto copy = std::make_shared<Template>();
        copy->sourcePath = "copy of '" + original.name() + "'";
        copy->documentName = original.name();
        copy->rootNodes.resize(1);
        TemplateNode& root = copy->rootNodes.front();
        Node(original, root);
        if (worldPose) {
            root.position = original.transform().position();
            root.rotation = original.transform().rotation();
        }
        return copy;
    }

    Object* Resolve(const Json&) override { throw std::logic_error("a copier only writes"); }
    Json ReferenceTo(const Object* target) override {
        if (!target)
            return nullptr;
        if (auto* o = dynamic_cast<const SceneObject*>(target))
            if (auto it = ids.find(o); it != ids.end())
                return {{"ref", it->second}};
        if (auto* c = dynamic_cast<const Component*>(target))
            if (auto it = ids.find(&c->sceneObject()); it != ids.end()) {
                std::vector<Component*> all = c->sceneObject().GetComponents<Component>();
                size_t index = std::find(all.begin(), all.end(), c) - all.begin();
                return {{"ref", it->second}, {"index", index}};
            }
        externals.objects.emplace_back(const_cast<Object*>(target));
        return {{"external", externals.objects.size() - 1}};
    }
    Json ReferenceToTemplate(const std::shared_ptr<const Template>& asset) override {
        if (!asset)
            return nullptr;
        externals.templates.push_back(asset);
        return {{"externalTemplate", externals.templates.size() - 1}};
    }

private:
    void Node(const SceneObject& o, TemplateNode& node) {
        node.name = o.name();
        node.id = ids.at(&o);
        node.active = o.activeSelf();
        node.layer = o.layer();
        node.tag = o.tag();
        const Transform& t = o.transform();
        node.position = t.localPosition();
        node.rotation = t.localRotation();
        node.scale = t.localScale();
        for (Component* c : o.GetComponents<Component>()) {
            if (dynamic_cast<Transform*>(c))
                continue;
            const ComponentType* type = TypeRegistry::Global().FindFor(*c);
            if (!type)
                throw std::logic_error("cannot copy '" + o.name() + "': a component type is not registered");
            TemplateNode::ComponentEntry& entry = node.components.emplace_back();
            entry.type = type;
            if (auto* b = dynamic_cast<Behaviour*>(c))
                entry.enabled = b->enabled();
            for (const FieldInfo& f : type->fields)
                entry.fields[f.name] = f.get(*c, *this);
        }
        node.children.resize(size_t(t.childCount()));
        for (int i = 0; i < t.childCount(); ++i) {
            TemplateNode& child = node.children[size_t(i)];
            child.parent = &node;
            child.index = size_t(i);
            Node(t.GetChild(i).sceneObject(), child);
        }
    }

    static void Collect(const SceneObject& o, std::vector<const SceneObject*>& out) {
        out.push_back(&o);
        const Transform& t = o.transform();
        for (int i = 0; i < t.childCount(); ++i)
            Collect(t.GetChild(i).sceneObject(), out);
    }
    std::unordered_map<const SceneObject*, std::string> ids;
};

SceneObject& Instantiate(const SceneObject& original, Transform* parent) {
    TemplateCopier copier(original);
    std::shared_ptr<const Template> copy = copier.Copy(original, !parent);
    Scene& scene = parent ? parent->sceneObject().scene() : original.engine().activeScene();
    std::string error;
    SceneObject* o = BuildInto(*copy, scene, parent, &copier.externals, error);
    if (!o)
        throw std::logic_error(error);
    return *o;
}

} // namespace Orvo
