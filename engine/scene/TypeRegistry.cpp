/*
 * Stores component types and looks them up by name or by C++ type, scanning in order of
 * registration. Register() goes through Add(), which creates or reuses the entry that the builder
 * then fills with fields. Types of the global registry are also listed separately for
 * RegisteredTypeNames().
 */
#include "engine/scene/TypeRegistry.h"

#include "engine/scene/TypeRegistryNames.h"

namespace Orvo {

// A null reference is valid even in a context that knows no templates; only a real one throws.
std::shared_ptr<const Template> FieldContext::ResolveTemplate(const Json& reference) {
    if (reference.is_null())
        return nullptr;
    throw JsonError("template references are not read here");
}

Json FieldContext::ReferenceToTemplate(const std::shared_ptr<const Template>& asset) {
    if (!asset)
        return nullptr;
    throw JsonError("template references are not written here");
}

namespace {

// The global registry's types in registration order, read by RegisteredTypeNames (the registry owns them and
// lives to the end of the program, so the pointers stay valid).
std::vector<const ComponentType*>& GlobalTypesInOrder() {
    static std::vector<const ComponentType*> listed;
    return listed;
}

} // namespace

TypeRegistry& TypeRegistry::Global() {
    static TypeRegistry registry;
    return registry;
}

ComponentType& TypeRegistry::Add(std::string name, const std::type_info& type) {
    for (auto& t : types) {
        if (t->name == name && *t->type != type)
            throw std::logic_error("component type name '" + name + "' is already taken");
        // Reuses the entry in place, so ComponentType pointers held elsewhere stay valid, while
        // pointers to its old FieldInfo records do not.
        if (*t->type == type) {
            t->name = std::move(name);
            t->fields.clear();
            return *t;
        }
    }
    auto t = std::make_unique<ComponentType>();
    t->name = std::move(name);
    t->type = &type;
    // Each entry has its own allocation, so growing the vector never moves a ComponentType.
    types.push_back(std::move(t));
    // Reached only for a new type, which is why registering again adds no second listing.
    if (this == &Global())
        GlobalTypesInOrder().push_back(types.back().get());
    return *types.back();
}

const ComponentType* TypeRegistry::Find(std::string_view name) const {
    for (const auto& t : types)
        if (t->name == name)
            return t.get();
    return nullptr;
}

const ComponentType* TypeRegistry::Find(const std::type_info& type) const {
    for (const auto& t : types)
        if (*t->type == type)
            return t.get();
    return nullptr;
}

std::vector<std::string> RegisteredTypeNames() {
    std::vector<std::string> names;
    names.reserve(GlobalTypesInOrder().size());
    for (const ComponentType* type : GlobalTypesInOrder())
        names.push_back(type->name);
    return names;
}

} // namespace Orvo
