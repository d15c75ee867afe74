/*
 * Turns JSON descriptions into checked records and builds scene objects from them. Template::Read
 * parses the text and passes it to TemplateReader, which fills TemplateNode records and, in
 * Finish, loads the other templates and checks what depends on them. Builder makes the objects
 * under an inactive root and then sets the queued component fields; its callers switch the roots
 * on last. TemplateCopier goes the other way and records a live hierarchy, so that the same
 * Builder can clone it. The template cache, the stack of paths being loaded and the guid resolver
 * are statics shared by all loads.
 */
#include "engine/scene/Template.h"
#include "engine/base/Log.h"
#include "engine/json/MathJson.h"
#include "engine/resources/Resources.h"
#include "engine/scene/Engine.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/TemplateNode.h"
#include "engine/scene/Transform.h"
#include "engine/scene/TypeRegistry.h"

#include <algorithm>
#include <set>
#include <span>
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

// Empty until SetGuidResolver is called. CollectReferences then gets an empty path for a guid and
// refuses the document, so the resolver must be set before templates with guid references are
// loaded.
std::function<std::string(std::string_view)>& GuidResolver() {
    static std::function<std::string(std::string_view)> resolver;
    return resolver;
}

// The keys of a reference inside a field value. Reader, builder and copier share them; the members of a
// node, a component and an override are each named once, in the reader's tables.
namespace ReferenceKey {
constexpr const char* kObject = "ref";
constexpr const char* kIndex = "index"; // of the component on the object named
constexpr const char* kTemplate = "template";
constexpr const char* kTemplateGuid = "templateGuid";
// Only in copies of live objects: what the copied hierarchy points at outside itself.
constexpr const char* kExternal = "external";
constexpr const char* kExternalTemplate = "externalTemplate";
} // namespace ReferenceKey

// The name member is read before anything else (messages name the node by it), and a scene description
// names itself with it too.
constexpr const char* kNameKey = "name";
constexpr const char* kObjectsKey = "objects";
// Components and overrides both have these.
constexpr const char* kTypeKey = "type";
constexpr const char* kFieldsKey = "fields";

// Without recursion: a hostile document may nest far deeper than the stack allows.
bool NestsWithin(const Json& document, size_t limit) {
    // The document counts as depth 1 and scalars add no level: {"a": [1]} is 2 deep, so it passes
    // a limit of 2 and fails a limit of 1. Pending values wait in this vector instead of on the
    // call stack.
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

// Joins the paths from position `from` on and closes with `last`: for paths a, b, c, from 1 and
// last b the result is 'b' -> 'c' -> 'b'. That lets a cycle message leave out the templates that
// merely lead into the loop.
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

// A node may lack a name just where it places a template, so `placed` is needed then. It is filled
// by Finish, which means this may not be called on such a node before its template is loaded.
const std::string& EffectiveName(const TemplateNode& node) {
    return node.name ? *node.name : node.placed->name();
}

// Walks names down from `root` through effective children, so it sees into placed templates. For
// "Arm/Hand" the first pass takes Arm and leaves Hand; the second finds no slash and takes the
// rest. Empty parts are skipped, so "Arm//Hand" leads to the same record and an empty path returns
// `root` itself. Among siblings of the same name the first one wins, and an unmatched name gives
// null.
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

// Climbs the parent links and prints them in reverse, giving text such as: object 2 'Car', child 0
// 'Wheel'. A template's root is printed as root, without a number. The names shown are the node's
// own, so a placed node that gives none appears by position alone.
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
        if (auto name = json.find(kNameKey); name != json.end() && name->is_string())
            node.name = name->get<std::string>();
        Reading<TemplateNode> reading{node, [n = &node] { return n->Location(); }};
        ReadMembers(json, NodeMembers(), reading);
    }

    // Loads the templates the document places and names, then checks what needed them: overrides, and
    // how deep objects nest counting placed templates. Then every {"ref": id} names an object.
    void Finish() {
        // Placed templates come first, because FindRecord, EffectiveTypes and CheckHeight below
        // follow node->placed. Loading one that is not cached runs a new read with its own
        // TemplateReader, and the stack in LoadingStack is what links the two for cycle detection.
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
        // Checked after reading and not during it, because a field may refer to an object further
        // down or under another root. Ids inside placed templates are not in this set, so they
        // cannot be named from here.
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

    // One node, component or override being read into its record.
    template <class Record>
    struct Reading {
        Record& record;
        Where at;
        bool placing = false; // a node that places a template
    };
    // A member of a record: its key, how it is read when present and, where its absence means something,
    // what that absence does.
    template <class Record>
    struct Member {
        const char* key;
        void (TemplateReader::*read)(Json& value, const char* key, Reading<Record>& r);
        void (TemplateReader::*absent)(Reading<Record>& r) = nullptr;
    };
    template <class Record>
    using Members = std::span<const Member<Record>>;

    // The schema of a document, each member once. A member not listed is refused; the listed ones are
    // checked in this order, so a record with several faults reports the first of them in this order.
    static Members<TemplateNode> NodeMembers() {
        using R = TemplateNode;
        // `template` leads because it sets `placing`, which NameAbsent and ReadOverrides look at;
        // moved behind `name`, a placed node without a name would be refused. `children` comes
        // last, so a node's own member faults are reported before those of its descendants.
        static const Member<R> members[] = {
            {"template", &TemplateReader::ReadPlaced},
            {kNameKey, &TemplateReader::ReadString<R, &R::name>, &TemplateReader::NameAbsent},
            {"tag", &TemplateReader::ReadString<R, &R::tag>},
            {"active", &TemplateReader::ReadBool<R, &R::active>},
            {"layer", &TemplateReader::ReadLayer},
            {"position", &TemplateReader::ReadValue<R, &R::position>},
            {"euler", &TemplateReader::ReadValue<R, &R::euler>},
            {"scale", &TemplateReader::ReadValue<R, &R::scale>},
            {"rotation", &TemplateReader::ReadValue<R, &R::rotation>},
            {"id", &TemplateReader::ReadId},
            {"components", &TemplateReader::ReadComponents},
            {"overrides", &TemplateReader::ReadOverrides},
            {"children", &TemplateReader::ReadChildren},
        };
        return members;
    }
    // The type of a component or override is read first, by TypeOf: messages name the entry by it.
    static Members<TemplateNode::ComponentEntry> ComponentMembers() {
        using R = TemplateNode::ComponentEntry;
        // The null reader marks `type` as a known member: ReadMembers accepts it but reads
        // nothing, as TypeOf has already taken the value.
        static const Member<R> members[] = {
            {kTypeKey, nullptr},
            {"enabled", &TemplateReader::ReadBool<R, &R::enabled>},
            {kFieldsKey, &TemplateReader::ReadFields<R>},
        };
        return members;
    }
    static Members<TemplateNode::Override> OverrideMembers() {
        using R = TemplateNode::Override;
        static const Member<R> members[] = {
            {kTypeKey, nullptr},
            {"target", &TemplateReader::ReadTarget},
            {"index", &TemplateReader::ReadIndex},
            {kFieldsKey, &TemplateReader::ReadFields<R>},
        };
        return members;
    }

    template <class Record>
    void ReadMembers(Json& json, Members<Record> members, Reading<Record>& r) {
        // Unknown members are refused before values are looked at, so a node with "postion" and a
        // layer of 99 reports the misspelt key and not the layer. The second loop follows the
        // table instead of the JSON, which makes the order of keys in the document irrelevant and
        // lets one reader rely on what an earlier one stored.
        for (auto it = json.begin(); it != json.end(); ++it)
            if (std::none_of(members.begin(), members.end(),
                             [&](const Member<Record>& m) { return it.key() == m.key; }))
                throw TemplateError(r.at() + ": unknown member '" + it.key() + "'");
        for (const Member<Record>& m : members) {
            auto it = json.find(m.key);
            if (it == json.end()) {
                if (m.absent)
                    (this->*m.absent)(r);
            } else if (m.read) {
                (this->*m.read)(*it, m.key, r);
            }
        }
    }

    // The member to fill is a template argument, so `name` and `tag` share this code while both
    // instances fit the function pointer in the table. A member that is absent stays an empty
    // optional, which the builder takes as leave it as it is.
    template <class Record, std::optional<std::string> Record::*field>
    void ReadString(Json& value, const char* key, Reading<Record>& r) {
        if (!value.is_string())
            throw TemplateError(r.at() + ": '" + key + "' must be a string");
        r.record.*field = value.get<std::string>();
    }
    template <class Record, std::optional<bool> Record::*field>
    void ReadBool(Json& value, const char* key, Reading<Record>& r) {
        if (!value.is_boolean())
            throw TemplateError(r.at() + ": '" + key + "' must be true or false");
        r.record.*field = value.get<bool>();
    }
    // Transform members: the value's own reader says what is wrong with it.
    template <class Record, auto field>
    void ReadValue(Json& value, const char* key, Reading<Record>& r) {
        using V = typename std::remove_reference_t<decltype(r.record.*field)>::value_type;
        try {
            r.record.*field = value.get<V>();
        } catch (const std::exception& e) {
            throw TemplateError(r.at() + ": '" + key + "': " + e.what());
        }
    }

    void ReadPlaced(Json& value, const char* key, Reading<TemplateNode>& r) {
        if (!value.is_string())
            throw TemplateError(r.at() + ": '" + key + "' must be a path");
        // Only noted here; Finish loads the template once this document has been read. The
        // record's address is kept, so the vector holding it may not be resized in between.
        placements.emplace_back(&r.record, value.get<std::string>());
        r.placing = true;
    }
    // A placed template gives the node its root's name.
    void NameAbsent(Reading<TemplateNode>& r) {
        if (!r.placing)
            throw TemplateError(r.at() + ": '" + kNameKey + "' must be a string");
    }
    void ReadLayer(Json& value, const char* key, Reading<TemplateNode>& r) {
        // A fraction fails the integer test, even one written as 3.0. A value above the int64_t
        // range, such as 18446744073709551615, turns negative in the conversion (-1 here) and is
        // caught by the lower bound, before the narrowing to int.
        if (!value.is_number_integer() || value.get<int64_t>() < 0 || value.get<int64_t>() > 31)
            throw TemplateError(r.at() + ": '" + key + "' must be a whole number 0..31");
        r.record.layer = value.get<int>();
    }
    void ReadId(Json& value, const char* key, Reading<TemplateNode>& r) {
        if (!value.is_string())
            throw TemplateError(r.at() + ": '" + key + "' must be a string");
        std::string id = value.get<std::string>();
        if (!ids.insert(id).second)
            throw TemplateError(r.at() + ": the id '" + id + "' is used twice");
        r.record.id = std::move(id);
    }
    void ReadComponents(Json& list, const char* key, Reading<TemplateNode>& r) {
        if (!list.is_array())
            throw TemplateError(r.at() + ": '" + key + "' must be an array");
        r.record.components.resize(list.size());
        for (size_t i = 0; i < list.size(); ++i)
            Component(list[i], r.record, i);
    }
    void ReadOverrides(Json& list, const char* key, Reading<TemplateNode>& r) {
        if (!r.placing)
            throw TemplateError(r.at() + ": '" + key + "' needs a placed 'template'");
        if (!list.is_array())
            throw TemplateError(r.at() + ": '" + key + "' must be an array");
        r.record.overrides.resize(list.size());
        for (size_t i = 0; i < list.size(); ++i)
            Override(list[i], r.record, i);
    }
    void ReadChildren(Json& list, const char* key, Reading<TemplateNode>& r) {
        if (!list.is_array())
            throw TemplateError(r.at() + ": '" + key + "' must be an array");
        TemplateNode& node = r.record;
        // Sized once: the records must not move after their children point at them.
        node.children.resize(list.size());
        for (size_t i = 0; i < list.size(); ++i) {
            // Set before the child is read, since Location follows `parent` and prints `index` as
            // soon as a fault is found in it.
            node.children[i].parent = &node;
            node.children[i].index = i;
            Node(list[i], node.children[i]);
        }
    }
    void ReadTarget(Json& value, const char* key, Reading<TemplateNode::Override>& r) {
        if (!value.is_string())
            throw TemplateError(r.at() + ": '" + key + "' must be a child path");
        r.record.target = value.get<std::string>();
    }
    void ReadIndex(Json& value, const char* key, Reading<TemplateNode::Override>& r) {
        if (!value.is_number_unsigned())
            throw TemplateError(r.at() + ": '" + key + "' must be a whole number from 0");
        r.record.index = value.get<size_t>();
    }
    // Field names are checked against the type's table now; their values only when they are set.
    template <class Record>
    void ReadFields(Json& fields, const char* key, Reading<Record>& r) {
        if (!fields.is_object())
            throw TemplateError(r.at() + ": '" + key + "' must be an object");
        const ComponentType& type = *r.record.type;
        for (auto it = fields.begin(); it != fields.end(); ++it) {
            if (!type.FindField(it.key()))
                throw TemplateError(r.at() + ": '" + type.name + "' has no field '" + it.key() + "'");
            std::string field = it.key();
            CollectReferences(it.value(), [at = r.at, field] { return at() + ", field '" + field + "'"; });
        }
        // The parsed document is dropped after the read, so the object is moved instead of copied.
        // CollectReferences has copied out the ids and paths by then and keeps no pointer into it.
        r.record.fields = std::move(fields);
    }

    const ComponentType& TypeOf(Json& entry, const Where& where) {
        if (!entry.is_object() || !entry.contains(kTypeKey) || !entry[kTypeKey].is_string())
            throw TemplateError(where() + ": a component is {\"type\": \"<name>\", \"fields\": {...}}");
        std::string typeName = entry[kTypeKey].get<std::string>();
        const ComponentType* type = TypeRegistry::Global().Find(typeName);
        if (!type)
            throw TemplateError(where() + " (" + typeName + "): no component type is registered as '" +
                                typeName + "'");
        return *type;
    }

    void Component(Json& entry, TemplateNode& node, size_t i) {
        const ComponentType& type =
            TypeOf(entry, [&] { return node.Location() + ", component " + std::to_string(i); });
        TemplateNode::ComponentEntry& record = node.components[i];
        record.type = &type;
        // The location function is copied into RefUse and TemplateUse and may run in Finish, long
        // after this call, so it captures the node's address, the index and the type by value and
        // nothing by reference to a local.
        Reading<TemplateNode::ComponentEntry> reading{
            record, [owner = &node, i, t = &type] { return ComponentLocation(*owner, i, t); }};
        ReadMembers(entry, ComponentMembers(), reading);
    }

    void Override(Json& entry, TemplateNode& node, size_t i) {
        const ComponentType& type =
            TypeOf(entry, [&] { return node.Location() + ", override " + std::to_string(i); });
        TemplateNode::Override& record = node.overrides[i];
        record.type = &type;
        Reading<TemplateNode::Override> reading{
            record, [owner = &node, i, t = &type] { return OverrideLocation(*owner, i, t); }};
        ReadMembers(entry, OverrideMembers(), reading);
        overrides.emplace_back(&node, i);
    }

    // Once the placed template is known: its target and component exist.
    void CheckOverride(const TemplateNode& node, size_t i) {
        const TemplateNode::Override& record = node.overrides[i];
        auto at = [&] { return OverrideLocation(node, i, record.type); };
        // The search starts at the placing node and not at the placed root, so it also covers
        // children this node adds itself; the builder queues overrides after those children exist.
        const TemplateNode* targetNode = FindRecord(node, record.target);
        if (!targetNode)
            throw TemplateError(at() + ": the template '" + node.placed->path() + "' has no child '" +
                                record.target + "'");
        std::vector<const ComponentType*> types;
        EffectiveTypes(*targetNode, types);
        // `index` counts among components of the same type. With two of that type 0 and 1 pass,
        // while 2 is refused because 2 <= 2.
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
            // The placing node and the placed root become one object, hence the minus one: a node
            // at depth 3 that places a template of height 4 reaches 3 + 4 - 1 = 6. Children the
            // node adds itself are followed separately at depth 4.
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
            if (v->is_object() && v->contains(ReferenceKey::kObject)) {
                if (!(*v)[ReferenceKey::kObject].is_string())
                    throw TemplateError(where() + ": 'ref' must be an id");
                refs.push_back({(*v)[ReferenceKey::kObject].get<std::string>(), where});
                continue;
            }
            if (v->is_object() && v->contains(ReferenceKey::kTemplate)) {
                if (!(*v)[ReferenceKey::kTemplate].is_string() || v->size() != 1)
                    throw TemplateError(where() + ": a template is {\"template\": \"<path>\"}");
                templateUses.push_back({(*v)[ReferenceKey::kTemplate].get<std::string>(), where});
                continue;
            }
            if (v->is_object() && v->contains(ReferenceKey::kTemplateGuid)) {
                if (!(*v)[ReferenceKey::kTemplateGuid].is_string() || v->size() != 1)
                    throw TemplateError(where() + ": a template is {\"templateGuid\": \"<asset id>\"}");
                std::string guid = (*v)[ReferenceKey::kTemplateGuid].get<std::string>();
                std::string path = GuidResolver() ? GuidResolver()(guid) : std::string();
                if (path.empty())
                    throw TemplateError(where() + ": no template has the asset id '" + guid + "'");
                // Recorded in two steps: guid to path here, path to template through templateUses.
                // ReferencedByGuid follows the same two steps, so a template reached by both path
                // and guid is held once.
                target.guidPaths.emplace_back(guid, path);
                templateUses.push_back({std::move(path), where});
                continue;
            }
            if (v->is_structured())
                for (Json& item : *v)
                    open.push_back(&item);
        }
    }

    // Returns a template or throws, so callers do not test for null. A chain fault is passed on
    // bare: with a placing b and b placing c, wrapping would repeat the could-not-be-loaded text
    // for c and again for b. Other failures get the place of the reference in front.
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

    Template& target;
    std::set<std::string> ids;
    std::vector<RefUse> refs;
    // Both this list and `overrides` point into node vectors that are sized once before their
    // elements are read, which keeps the addresses good until Finish.
    std::vector<std::pair<TemplateNode*, std::string>> placements;
    std::vector<TemplateUse> templateUses;
    std::vector<std::pair<const TemplateNode*, size_t>> overrides;
};

Template::Template() = default;
Template::~Template() = default;

// Shared by templates and scenes. On failure it returns null with failure.message filled;
// failure.chain is filled as well when the fault lies in how templates contain each other, which
// tells the reader above to pass it on unwrapped.
std::shared_ptr<const Template> Template::Read(std::string_view text, std::string path, Failure& failure,
                                               bool scene) {
    auto t = std::make_shared<Template>();
    t->sourcePath = path;
    std::string label = (scene ? "Scene '" : "Template '") + path + "'";
    auto& stack = LoadingStack();
    // With a and b being loaded, meeting a again gives 'a' -> 'b' -> 'a'. If the match is the last
    // entry, the template refers directly to itself and gets the shorter text. Both early returns
    // come before the push, so they leave the stack as it was.
    if (auto met = std::find(stack.begin(), stack.end(), path); met != stack.end()) {
        failure.chain = met + 1 == stack.end()
                            ? "the template '" + path + "' contains itself"
                            : "the templates " + Chain(stack, size_t(met - stack.begin()), path) +
                                  " reference each other in a cycle";
        failure.message = label + " is broken: " + failure.chain;
        return nullptr;
    }
    // Counts documents being read at once, not objects; those reads nest on the call stack, so
    // this bounds the recursion through LoadQuietly.
    if (stack.size() >= Template::kMaxChain) {
        failure.chain = "templates hold templates more than " + std::to_string(kMaxChain) + " deep (" +
                        Chain(stack, 0, path) + ")";
        failure.message = label + " is broken: " + failure.chain;
        return nullptr;
    }
    stack.push_back(path);
    // Takes the path off on return, including the returns from the catch blocks. A path left
    // behind would make the next load of this file look like a cycle.
    struct Pop {
        ~Pop() { LoadingStack().pop_back(); }
    } pop;
    try {
        Json document = ParseJson(text);
        // Must come before the reader, whose Node and ReadChildren call each other per level of
        // the document.
        if (!NestsWithin(document, kMaxDepth))
            throw TemplateError("it nests deeper than " + std::to_string(kMaxDepth) +
                                " levels of arrays and objects");
        TemplateReader reader(*t);
        if (scene) {
            if (!document.is_object() || !document.contains(kObjectsKey) || !document[kObjectsKey].is_array())
                throw TemplateError("a scene is {\"name\": \"...\", \"objects\": [...]}");
            for (auto it = document.begin(); it != document.end(); ++it)
                if (it.key() != kNameKey && it.key() != kObjectsKey)
                    throw TemplateError("unknown member '" + it.key() + "'");
            if (document.contains(kNameKey) && !document[kNameKey].is_string())
                throw TemplateError("'name' must be a string");
            Json& objects = document[kObjectsKey];
            t->rootNodes.resize(objects.size());
            for (size_t i = 0; i < objects.size(); ++i) {
                t->rootNodes[i].sceneRoot = true;
                t->rootNodes[i].index = i;
                reader.Node(objects[i], t->rootNodes[i]);
            }
            reader.Finish();
            // Used when the scene gives no name: "levels/dock.json" becomes "dock.json". Without a
            // slash find_last_of returns npos, npos + 1 wraps to 0 and the whole path is taken.
            std::string fallback = path.substr(path.find_last_of('/') + 1);
            t->documentName = document.value(kNameKey, fallback);
        } else {
            t->rootNodes.resize(1);
            reader.Node(document, t->rootNodes.front());
            reader.Finish();
            t->documentName = EffectiveName(t->rootNodes.front());
        }
    } catch (const ChainError& e) {
        // This handler has to stand before the general one, which would catch ChainError too and
        // leave failure.chain empty. The template above then throws the same text again, and the
        // label put in front is in the end that of the outermost one.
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
    // The content root is part of the key, so the same path under another root does not return a
    // template of the former one.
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
    // Failures are not remembered: a missing or broken template is read again on the next request.
    // By this point the templates it contains are in the cache already, put there by their own
    // LoadQuietly calls.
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
    // The positions in both vectors are the numbers TemplateCopier writes into the `external` and
    // `externalTemplate` members. Objects are held by Ref, so a target destroyed in the meantime
    // reads null, while templates are kept alive.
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
        // Node fills `created` as soon as the root exists, so a throw from a later step still
        // finds it; destroying the root takes the children built so far with it. If the throw
        // comes from inside a placed template before that point, the inner Root has already
        // cleaned up and `created` is null.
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
        // Called once the objects of the build exist, since a field may refer to one made after
        // its own. Entries run in the order they were queued, so an override queued after a
        // component's own fields replaces the value set there.
        for (const Pending& p : pending) {
            Ref<Component> component = p.component;
            if (!component)
                continue;
            for (auto it = p.fields->begin(); it != p.fields->end(); ++it) {
                // The lookup is not tested: the reader refused unknown names, and a copy takes its
                // names from the type's own field table.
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
        if (reference.contains(ReferenceKey::kExternal)) {
            size_t k = reference[ReferenceKey::kExternal].get<size_t>();
            // Meaningful in copies alone: a builder made for a document has no externals, so
            // `external` written in a file ends in this error.
            if (!externals || k >= externals->objects.size())
                throw JsonError("unknown outside reference");
            return externals->objects[k].Get();
        }
        std::string id = reference.at(ReferenceKey::kObject).get<std::string>();
        auto it = ids.find(id);
        if (it == ids.end())
            throw JsonError("no object has the id '" + id + "'");
        if (!reference.contains(ReferenceKey::kIndex))
            return it->second;
        // The index counts the object's full component list with the Transform at 0, the same list
        // ReferenceTo searched. For an object with a Transform and two more components, index 2 is
        // the second of them.
        std::vector<Component*> all = it->second->GetComponents<Component>();
        size_t index = reference[ReferenceKey::kIndex].get<size_t>();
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
        if (reference.contains(ReferenceKey::kExternalTemplate)) {
            size_t k = reference[ReferenceKey::kExternalTemplate].get<size_t>();
            if (!externals || k >= externals->templates.size())
                throw JsonError("unknown outside template");
            return externals->templates[k];
        }
        std::shared_ptr<const Template> found;
        if (reference.contains(ReferenceKey::kTemplate))
            found = source.Referenced(reference[ReferenceKey::kTemplate].get<std::string>());
        else if (reference.contains(ReferenceKey::kTemplateGuid))
            found = source.ReferencedByGuid(reference[ReferenceKey::kTemplateGuid].get<std::string>());
        if (!found)
            throw JsonError("a template is {\"template\": \"<path>\"} or null");
        return found;
    }

private:
    // A component whose fields are still to be set. `fields` and `node` point into the records of
    // the source template, which must outlive the builder; `index` and `isOverride` serve the
    // error text.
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
            // A builder of its own gives the placed template a separate set of ids and makes its
            // references resolve against its own templates. Its fields are applied before this
            // node's overrides are queued, so the overrides come out on top.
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
            // The placing node decides if it says anything; otherwise the state wanted by the
            // template's own root carries through, over several levels of placing if need be.
            active = node.active.value_or(innerActive);
        } else {
            made = &scene.CreateObject(*node.name, parent);
            if (created)
                *created = made;
            // Switched off while it has no behaviours yet, so nothing is woken by its short time
            // as an active object.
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
                // Exact type and not dynamic_cast, to match the reader, which counted entries by
                // registered type. `seen` grows just on a type match: for Transform, Light, Sound,
                // Light and index 1, the first Light compares 0 with 1 and the second compares 1
                // with 1.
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

// Builds one root and reports failure through `error` instead of throwing. Root cleans up after
// itself, so the catch block has something to destroy just when ApplyFields failed. The root is
// switched on last, when components have their values and references.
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
    // One builder serves the whole scene, so its ids span the roots and fields can refer from one
    // root to another. A failure at root 3 also takes down roots 0 to 2.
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
    // Switching on one root can run callbacks that destroy another, hence the test of the handle.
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

    // The hierarchy is numbered before anything is copied, so a reference to an object that comes
    // later is still seen as internal. The root gets #0, its first child #1.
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
        // A copy made without a parent becomes a scene root, where local and world pose are the
        // same, so the world values go into the local members. With a parent the local pose is
        // kept relative to the new one.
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
        // An object inside the copied hierarchy becomes an id, so the copy refers to its own
        // counterpart and not to the original. A component adds its position in its object's list.
        // Whatever is not found in `ids` falls through to the externals.
        if (auto* o = dynamic_cast<const SceneObject*>(target))
            if (auto it = ids.find(o); it != ids.end())
                return {{ReferenceKey::kObject, it->second}};
        if (auto* c = dynamic_cast<const Component*>(target))
            if (auto it = ids.find(&c->sceneObject()); it != ids.end()) {
                std::vector<Component*> all = c->sceneObject().GetComponents<Component>();
                size_t index = std::find(all.begin(), all.end(), c) - all.begin();
                return {{ReferenceKey::kObject, it->second}, {ReferenceKey::kIndex, index}};
            }
        externals.objects.emplace_back(const_cast<Object*>(target));
        return {{ReferenceKey::kExternal, externals.objects.size() - 1}};
    }
    Json ReferenceToTemplate(const std::shared_ptr<const Template>& asset) override {
        if (!asset)
            return nullptr;
        externals.templates.push_back(asset);
        return {{ReferenceKey::kExternalTemplate, externals.templates.size() - 1}};
    }

private:
    // Fills a plain record: `placed` and `overrides` stay empty even if the original came from a
    // template, so the builder makes the objects one by one from the recorded state.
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
            // The SceneObject constructor makes a Transform, and its pose is recorded above, so it
            // gets no entry. The component indexes written by ReferenceTo still match, because the
            // Transform takes position 0 in the copy as well.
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

    // Depth first with the parent ahead of its children, inactive objects included. It has to
    // visit the same objects as Node, which looks ids up with at() and would throw on one that is
    // missing.
    static void Collect(const SceneObject& o, std::vector<const SceneObject*>& out) {
        out.push_back(&o);
        const Transform& t = o.transform();
        for (int i = 0; i < t.childCount(); ++i)
            Collect(t.GetChild(i).sceneObject(), out);
    }
    std::unordered_map<const SceneObject*, std::string> ids;
};

// Clones by recording the original and building the record. `copy` and the copier's externals are
// locals that live past BuildInto, as the builder needs. Unlike the template overloads it returns
// a reference, so a failed build throws instead of giving null. Without a parent the clone goes to
// the active scene of the original's engine, which may not be the original's own scene.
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
