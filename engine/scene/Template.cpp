#include "engine/scene/Template.h"
#include "engine/base/Log.h"
#include "engine/json/MathJson.h"
#include "engine/resources/Resources.h"
#include "engine/scene/Engine.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "engine/scene/TypeRegistry.h"

#include <set>
#include <unordered_map>

namespace Orvo {

namespace {

struct TemplateError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

std::unordered_map<std::string, std::shared_ptr<const Template>>& Cache() {
    static std::unordered_map<std::string, std::shared_ptr<const Template>> cache;
    return cache;
}

// Paths being loaded right now, to catch a template that contains itself.
std::vector<std::string>& LoadingStack() {
    static std::vector<std::string> stack;
    return stack;
}

const std::set<std::string, std::less<>> kNodeMembers = {"name",  "id",         "active",   "layer",
                                                         "tag",   "position",   "euler",    "rotation",
                                                         "scale", "components", "children", "template"};
const std::set<std::string, std::less<>> kComponentMembers = {"type", "enabled", "fields"};

std::string Describe(const Json& node, const std::string& where) {
    auto it = node.find("name");
    if (it != node.end() && it->is_string())
        return where + " '" + it->get<std::string>() + "'";
    return where;
}

} // namespace

// Checks a whole document before anything is built: shape, known types and fields, value kinds of the
// transform members, unique ids, references to declared ids, nested templates.
class TemplateValidator {
public:
    explicit TemplateValidator(Template& t) : target(t) {}

    void Node(const Json& node, const std::string& where) {
        if (!node.is_object())
            throw TemplateError(where + ": an object must be a JSON object");
        std::string at = Describe(node, where);
        for (auto it = node.begin(); it != node.end(); ++it)
            if (!kNodeMembers.contains(it.key()))
                throw TemplateError(at + ": unknown member '" + it.key() + "'");
        bool instance = node.contains("template");
        if (instance) {
            if (!node["template"].is_string())
                throw TemplateError(at + ": 'template' must be a path");
            std::string path = node["template"].get<std::string>();
            if (!target.nested.contains(path)) {
                std::string error;
                auto nested = Template::LoadQuietly(path, error);
                if (!nested)
                    throw TemplateError(at + ": the template '" + path + "' could not be loaded (" + error +
                                        ")");
                target.nested.emplace(path, nested);
            }
        } else if (!node.contains("name") || !node["name"].is_string()) {
            throw TemplateError(at + ": 'name' must be a string");
        }
        Require(node, "name", &Json::is_string, "a string", at);
        Require(node, "tag", &Json::is_string, "a string", at);
        Require(node, "active", &Json::is_boolean, "true or false", at);
        if (node.contains("layer")) {
            const Json& layer = node["layer"];
            if (!layer.is_number_integer() || layer.get<int>() < 0 || layer.get<int>() > 31)
                throw TemplateError(at + ": 'layer' must be a whole number 0..31");
        }
        for (const char* v : {"position", "euler", "scale"})
            Check<Vector3>(node, v, at);
        Check<Quaternion>(node, "rotation", at);
        if (node.contains("id")) {
            if (!node["id"].is_string())
                throw TemplateError(at + ": 'id' must be a string");
            if (!ids.insert(node["id"].get<std::string>()).second)
                throw TemplateError(at + ": the id '" + node["id"].get<std::string>() + "' is used twice");
        }
        if (node.contains("components")) {
            const Json& list = node["components"];
            if (!list.is_array())
                throw TemplateError(at + ": 'components' must be an array");
            for (size_t i = 0; i < list.size(); ++i)
                Component(list[i], at + ", component " + std::to_string(i));
        }
        if (node.contains("children")) {
            const Json& list = node["children"];
            if (!list.is_array())
                throw TemplateError(at + ": 'children' must be an array");
            for (size_t i = 0; i < list.size(); ++i)
                Node(list[i], at + ", child " + std::to_string(i));
        }
    }

    void Component(const Json& entry, const std::string& where) {
        if (!entry.is_object() || !entry.contains("type") || !entry["type"].is_string())
            throw TemplateError(where + ": a component is {\"type\": \"<name>\", \"fields\": {...}}");
        std::string typeName = entry["type"].get<std::string>();
        std::string at = where + " (" + typeName + ")";
        for (auto it = entry.begin(); it != entry.end(); ++it)
            if (!kComponentMembers.contains(it.key()))
                throw TemplateError(at + ": unknown member '" + it.key() + "'");
        const ComponentType* type = TypeRegistry::Global().Find(typeName);
        if (!type)
            throw TemplateError(at + ": no component type is registered as '" + typeName + "'");
        Require(entry, "enabled", &Json::is_boolean, "true or false", at);
        if (entry.contains("fields")) {
            const Json& fields = entry["fields"];
            if (!fields.is_object())
                throw TemplateError(at + ": 'fields' must be an object");
            for (auto it = fields.begin(); it != fields.end(); ++it) {
                if (!type->FindField(it.key()))
                    throw TemplateError(at + ": '" + typeName + "' has no field '" + it.key() + "'");
                CollectRefs(it.value(), at + ", field '" + it.key() + "'");
            }
        }
    }

    void CollectRefs(const Json& value, const std::string& where) {
        if (value.is_object() && value.contains("ref")) {
            if (!value["ref"].is_string())
                throw TemplateError(where + ": 'ref' must be an id");
            refs.emplace_back(value["ref"].get<std::string>(), where);
            return;
        }
        if (value.is_structured())
            for (const Json& item : value)
                CollectRefs(item, where);
    }

    void Finish() {
        for (const auto& [id, where] : refs)
            if (!ids.contains(id))
                throw TemplateError(where + ": no object has the id '" + id + "'");
    }

private:
    static void Require(const Json& node, const char* key, bool (Json::*test)() const noexcept,
                        const char* what, const std::string& at) {
        if (node.contains(key) && !(node[key].*test)())
            throw TemplateError(at + ": '" + key + "' must be " + what);
    }
    template <class V>
    static void Check(const Json& node, const char* key, const std::string& at) {
        if (!node.contains(key))
            return;
        try {
            (void)node[key].get<V>();
        } catch (const std::exception& e) {
            throw TemplateError(at + ": '" + key + "': " + e.what());
        }
    }

    Template& target;
    std::set<std::string> ids;
    std::vector<std::pair<std::string, std::string>> refs;
};

std::shared_ptr<const Template> Template::Read(std::string_view text, std::string path, std::string& error,
                                               bool scene) {
    auto t = std::make_shared<Template>();
    t->sourcePath = path;
    std::string label = (scene ? "Scene '" : "Template '") + path + "'";
    auto& stack = LoadingStack();
    if (std::find(stack.begin(), stack.end(), path) != stack.end()) {
        error = label + " is broken: it contains itself";
        return nullptr;
    }
    stack.push_back(path);
    struct Pop {
        ~Pop() { LoadingStack().pop_back(); }
    } pop;
    try {
        Json document = ParseJson(text);
        TemplateValidator validator(*t);
        if (scene) {
            if (!document.is_object() || !document.contains("objects") || !document["objects"].is_array())
                throw TemplateError("a scene is {\"name\": \"...\", \"objects\": [...]}");
            for (auto it = document.begin(); it != document.end(); ++it)
                if (it.key() != "name" && it.key() != "objects")
                    throw TemplateError("unknown member '" + it.key() + "'");
            if (document.contains("name") && !document["name"].is_string())
                throw TemplateError("'name' must be a string");
            const Json& objects = document["objects"];
            for (size_t i = 0; i < objects.size(); ++i)
                validator.Node(objects[i], "object " + std::to_string(i));
            validator.Finish();
            std::string fallback = path.substr(path.find_last_of('/') + 1);
            t->documentName = document.value("name", fallback);
            t->rootNodes.assign(objects.begin(), objects.end());
        } else {
            validator.Node(document, "root");
            validator.Finish();
            if (document.contains("name"))
                t->documentName = document["name"].get<std::string>();
            else
                t->documentName = t->Nested(document["template"].get<std::string>())->name();
            t->rootNodes.push_back(std::move(document));
        }
    } catch (const std::exception& e) {
        error = label + " is broken: " + e.what();
        return nullptr;
    }
    return t;
}

std::shared_ptr<const Template> Template::Parse(std::string_view text, std::string path, std::string& error) {
    return Read(text, std::move(path), error, false);
}

std::shared_ptr<const Template> Template::ParseScene(std::string_view text, std::string path,
                                                     std::string& error) {
    return Read(text, std::move(path), error, true);
}

std::shared_ptr<const Template> Template::LoadQuietly(std::string_view path, std::string& error) {
    std::string key = Resources::contentRoot().string() + "|" + std::string(path);
    auto& cache = Cache();
    if (auto it = cache.find(key); it != cache.end())
        return it->second;
    std::optional<TextAsset> text = Resources::LoadText(path);
    if (!text) {
        error = "Template '" + std::string(path) + "' was not found";
        return nullptr;
    }
    auto t = Parse(text->text, std::string(path), error);
    if (t)
        cache.emplace(key, t);
    return t;
}

std::shared_ptr<const Template> Template::Load(std::string_view path) {
    std::string error;
    auto t = LoadQuietly(path, error);
    if (!t)
        Log::Error(error);
    return t;
}

void Template::ClearCache() {
    Cache().clear();
}

const Template* Template::Nested(const std::string& path) const {
    auto it = nested.find(path);
    return it == nested.end() ? nullptr : it->second.get();
}

namespace {

// Builds nodes into a scene. Objects first (the root inactive, so nothing wakes), then every field, so a
// reference may point at an object that comes later in the document.
class Builder : public FieldContext {
public:
    Builder(const Template& source, const std::vector<Ref<Object>>* externals = nullptr)
        : source(source), externals(externals) {}

    // A root of the build, left inactive so nothing wakes; `active` receives the state it should end in.
    // On a failure nothing it made is left.
    SceneObject& Root(const Json& node, Scene& scene, Transform* parent, bool& active) {
        Ref<SceneObject> created;
        try {
            return Node(node, scene, parent, "root", true, active, &created);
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
                    throw TemplateError(p.where + ", field '" + it.key() + "': " + e.what());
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
            if (!externals || k >= externals->size())
                throw JsonError("unknown outside reference");
            return (*externals)[k].Get();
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

private:
    struct Pending {
        Ref<Component> component;
        const ComponentType* type;
        const Json* fields;
        std::string where;
    };

    SceneObject& Node(const Json& node, Scene& scene, Transform* parent, const std::string& where, bool root,
                      bool& active, Ref<SceneObject>* created) {
        std::string at = Describe(node, where);
        SceneObject* made = nullptr;
        if (node.contains("template")) {
            const Template* nested = source.Nested(node["template"].get<std::string>());
            if (!nested)
                throw TemplateError(at + ": template not loaded");
            Builder inner(*nested);
            bool innerActive = true;
            made = &inner.Root(nested->roots().front(), scene, parent, innerActive);
            if (created)
                *created = made;
            inner.ApplyFields();
            active = node.value("active", innerActive);
        } else {
            made = &scene.CreateObject(node["name"].get<std::string>(), parent);
            if (created)
                *created = made;
            if (root)
                made->SetActive(false);
            active = node.value("active", true);
        }
        // Below the inactive root this wakes nothing; the root itself stays off until the build is done.
        if (!root)
            made->SetActive(active);
        SceneObject& o = *made;
        if (node.contains("name"))
            o.SetName(node["name"].get<std::string>());
        if (node.contains("layer"))
            o.SetLayer(node["layer"].get<int>());
        if (node.contains("tag"))
            o.SetTag(node["tag"].get<std::string>());
        Transform& t = o.transform();
        if (node.contains("position"))
            t.SetLocalPosition(node["position"].get<Vector3>());
        if (node.contains("rotation"))
            t.SetLocalRotation(node["rotation"].get<Quaternion>());
        if (node.contains("euler"))
            t.SetLocalEulerAngles(node["euler"].get<Vector3>());
        if (node.contains("scale"))
            t.SetLocalScale(node["scale"].get<Vector3>());
        if (node.contains("id"))
            ids[node["id"].get<std::string>()] = &o;
        if (node.contains("components")) {
            const Json& list = node["components"];
            for (size_t i = 0; i < list.size(); ++i) {
                const Json& entry = list[i];
                std::string name = entry["type"].get<std::string>();
                const ComponentType* type = TypeRegistry::Global().Find(name);
                if (!type)
                    throw TemplateError(at + ": no component type is registered as '" + name + "'");
                Component& c = o.AttachComponent(type->create());
                if (entry.contains("enabled"))
                    if (auto* b = dynamic_cast<Behaviour*>(&c))
                        b->SetEnabled(entry["enabled"].get<bool>());
                if (entry.contains("fields"))
                    pending.push_back({Ref<Component>(c), type, &entry["fields"],
                                       at + ", component " + std::to_string(i) + " (" + name + ")"});
            }
        }
        if (node.contains("children")) {
            const Json& list = node["children"];
            for (size_t i = 0; i < list.size(); ++i) {
                bool childActive = true;
                Node(list[i], scene, &t, at + ", child " + std::to_string(i), false, childActive, nullptr);
            }
        }
        return o;
    }

    const Template& source;
    const std::vector<Ref<Object>>* externals;
    std::unordered_map<std::string, SceneObject*> ids;
    std::vector<Pending> pending;
};

SceneObject* BuildInto(const Template& source, Scene& scene, Transform* parent,
                       const std::vector<Ref<Object>>* externals, std::string& error) {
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
        for (const Json& node : description.roots()) {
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

namespace {

// Writes a live hierarchy as a template node; references leaving it become outside references.
class Writer : public FieldContext {
public:
    std::vector<Ref<Object>> externals;

    explicit Writer(const SceneObject& root) {
        std::vector<const SceneObject*> all;
        Collect(root, all);
        for (size_t i = 0; i < all.size(); ++i)
            ids[all[i]] = std::to_string(i).insert(0, 1, '#');
    }

    Json Node(const SceneObject& o) {
        Json node = Json::object();
        node["name"] = o.name();
        node["id"] = ids.at(&o);
        node["active"] = o.activeSelf();
        node["layer"] = o.layer();
        node["tag"] = o.tag();
        const Transform& t = o.transform();
        node["position"] = t.localPosition();
        node["rotation"] = t.localRotation();
        node["scale"] = t.localScale();
        Json components = Json::array();
        for (Component* c : o.GetComponents<Component>()) {
            if (dynamic_cast<Transform*>(c))
                continue;
            const ComponentType* type = TypeRegistry::Global().FindFor(*c);
            if (!type)
                throw std::logic_error("cannot copy '" + o.name() + "': a component type is not registered");
            Json entry = {{"type", type->name}};
            if (auto* b = dynamic_cast<Behaviour*>(c))
                entry["enabled"] = b->enabled();
            Json fields = Json::object();
            for (const FieldInfo& f : type->fields)
                fields[f.name] = f.get(*c, *this);
            entry["fields"] = std::move(fields);
            components.push_back(std::move(entry));
        }
        node["components"] = std::move(components);
        Json children = Json::array();
        for (int i = 0; i < t.childCount(); ++i)
            children.push_back(Node(t.GetChild(i).sceneObject()));
        node["children"] = std::move(children);
        return node;
    }

    Object* Resolve(const Json&) override { throw std::logic_error("a writer only writes"); }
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
        externals.emplace_back(const_cast<Object*>(target));
        return {{"external", externals.size() - 1}};
    }

private:
    static void Collect(const SceneObject& o, std::vector<const SceneObject*>& out) {
        out.push_back(&o);
        const Transform& t = o.transform();
        for (int i = 0; i < t.childCount(); ++i)
            Collect(t.GetChild(i).sceneObject(), out);
    }
    std::unordered_map<const SceneObject*, std::string> ids;
};

} // namespace

SceneObject& Instantiate(const SceneObject& original, Transform* parent) {
    Writer writer(original);
    Json node = writer.Node(original);
    if (!parent) {
        node["position"] = original.transform().position();
        node["rotation"] = original.transform().rotation();
    }
    auto copy = std::make_shared<Template>();
    copy->SetFromNode(std::move(node), "copy of '" + original.name() + "'");
    Scene& scene = parent ? parent->sceneObject().scene() : original.engine().activeScene();
    std::string error;
    SceneObject* o = BuildInto(*copy, scene, parent, &writer.externals, error);
    if (!o)
        throw std::logic_error(error);
    return *o;
}

} // namespace Orvo
