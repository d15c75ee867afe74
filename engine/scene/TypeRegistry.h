#pragma once

#include "engine/json/Json.h"
#include "engine/json/MathJson.h"
#include "engine/scene/Ref.h"
#include "engine/scene/SceneObject.h"

#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <typeinfo>
#include <vector>

namespace Orvo {

class Template;

// How reference fields are written and read: a reference inside a template is {"ref": "<object id>"}
// (optionally with "index": <position among the object's components>); outside objects, when cloning, are
// named by the context in its own way.
class FieldContext {
public:
    virtual ~FieldContext() = default;
    // The object or component a reference names; null for a JSON null. Throws JsonError for a reference
    // that names nothing known.
    virtual Object* Resolve(const Json& reference) = 0;
    // The JSON naming a target (null for none).
    virtual Json ReferenceTo(const Object* target) = 0;
    // The same for template assets ({"template": "<path>"} in a template): by default a context knows
    // none and throws JsonError.
    virtual std::shared_ptr<const Template> ResolveTemplate(const Json& reference);
    virtual Json ReferenceToTemplate(const std::shared_ptr<const Template>& asset);
};

// Reads and writes one field value. Plain values use their JSON forms; Ref<T> and lists of them go through
// the context.
template <class V>
struct FieldCodec {
    static Json Write(const V& value, FieldContext&) { return Json(JsonDetail::WriteValue(value)); }
    static void Read(V& value, const Json& json, FieldContext&) { json.get_to(value); }
};

template <class U>
struct FieldCodec<Ref<U>> {
    static Json Write(const Ref<U>& value, FieldContext& context) { return context.ReferenceTo(value.Get()); }
    static void Read(Ref<U>& value, const Json& json, FieldContext& context) {
        Object* target = context.Resolve(json);
        if (!target) {
            value = nullptr;
            return;
        }
        U* typed = dynamic_cast<U*>(target);
        if constexpr (std::is_base_of_v<Component, U>) {
            if (!typed)
                if (auto* object = dynamic_cast<SceneObject*>(target))
                    typed = object->GetComponent<U>();
        }
        if (!typed)
            throw JsonError("the reference " + json.dump() + " names nothing of the field's type");
        value = Ref<U>(typed);
    }
};

// A field holding a template asset receives the asset itself (shared: every holder sees the same one).
template <>
struct FieldCodec<std::shared_ptr<const Template>> {
    static Json Write(const std::shared_ptr<const Template>& value, FieldContext& context) {
        return context.ReferenceToTemplate(value);
    }
    static void Read(std::shared_ptr<const Template>& value, const Json& json, FieldContext& context) {
        value = context.ResolveTemplate(json);
    }
};

template <class U>
struct FieldCodec<std::vector<Ref<U>>> {
    static Json Write(const std::vector<Ref<U>>& value, FieldContext& context) {
        Json list = Json::array();
        for (const Ref<U>& r : value)
            list.push_back(FieldCodec<Ref<U>>::Write(r, context));
        return list;
    }
    static void Read(std::vector<Ref<U>>& value, const Json& json, FieldContext& context) {
        if (!json.is_array())
            throw JsonError("a list of references must be an array");
        std::vector<Ref<U>> result(json.size());
        for (size_t i = 0; i < json.size(); ++i)
            FieldCodec<Ref<U>>::Read(result[i], json[i], context);
        value = std::move(result);
    }
};

struct FieldInfo {
    std::string name;
    std::function<Json(const Component&, FieldContext&)> get;
    std::function<void(Component&, const Json&, FieldContext&)> set;
};

// A component type known by name: how to make one and its named fields.
struct ComponentType {
    std::string name;
    const std::type_info* type = nullptr;
    std::function<std::unique_ptr<Component>()> create;
    std::vector<FieldInfo> fields;

    const FieldInfo* FindField(std::string_view fieldName) const {
        for (const FieldInfo& f : fields)
            if (f.name == fieldName)
                return &f;
        return nullptr;
    }
};

template <class T>
class ComponentTypeBuilder;

// The field tables: component types registered by name so templates and scene descriptions can make them
// and set their fields. Modules register their types at start-up (a static library drops unreferenced
// registration objects, so registration is an explicit call). Main thread only.
class TypeRegistry {
public:
    static TypeRegistry& Global();

    // Registering the same type again starts its field list afresh; a name taken by another type throws
    // std::logic_error.
    template <class T>
    ComponentTypeBuilder<T> Register(std::string name);

    const ComponentType* Find(std::string_view name) const;
    const ComponentType* Find(const std::type_info& type) const;
    const ComponentType* FindFor(const Component& component) const { return Find(typeid(component)); }

private:
    ComponentType& Add(std::string name, const std::type_info& type);
    std::vector<std::unique_ptr<ComponentType>> types;
};

template <class T>
class ComponentTypeBuilder {
public:
    explicit ComponentTypeBuilder(ComponentType& type) : type(&type) {}

    // A data member (of T or of a base of T).
    template <class V, class C>
    ComponentTypeBuilder& Field(std::string name, V C::*member) {
        static_assert(std::is_base_of_v<C, T>, "the member belongs to another type");
        type->fields.push_back({std::move(name),
                                [member](const Component& c, FieldContext& ctx) {
                                    return FieldCodec<V>::Write(static_cast<const T&>(c).*member, ctx);
                                },
                                [member](Component& c, const Json& json, FieldContext& ctx) {
                                    FieldCodec<V>::Read(static_cast<T&>(c).*member, json, ctx);
                                }});
        return *this;
    }
    // A value read by get(const T&) and written by set(T&, V).
    template <class V, class Get, class Set>
    ComponentTypeBuilder& Property(std::string name, Get get, Set set) {
        type->fields.push_back({std::move(name),
                                [get](const Component& c, FieldContext& ctx) {
                                    return FieldCodec<V>::Write(get(static_cast<const T&>(c)), ctx);
                                },
                                [set](Component& c, const Json& json, FieldContext& ctx) {
                                    V value{};
                                    FieldCodec<V>::Read(value, json, ctx);
                                    set(static_cast<T&>(c), std::move(value));
                                }});
        return *this;
    }
    // The fields of a registered base type, ahead of those added after.
    template <class Base>
    ComponentTypeBuilder& Inherit() {
        static_assert(std::is_base_of_v<Base, T>);
        const ComponentType* base = TypeRegistry::Global().Find(typeid(Base));
        if (!base)
            throw std::logic_error("base type of '" + type->name + "' is not registered");
        for (const FieldInfo& f : base->fields)
            type->fields.push_back(f);
        return *this;
    }

private:
    ComponentType* type;
};

template <class T>
ComponentTypeBuilder<T> TypeRegistry::Register(std::string name) {
    static_assert(std::is_base_of_v<Component, T> && std::is_default_constructible_v<T>,
                  "registered types are default-constructible components");
    ComponentType& type = Add(std::move(name), typeid(T));
    type.create = [] {
        auto component = std::unique_ptr<Component>(new T());
        detail::NoteFrameCallbacks<T>(*component);
        return component;
    };
    return ComponentTypeBuilder<T>(type);
}

} // namespace Orvo

// A data member registered under its own name, so the name is written once:
// registry.Register<Spring>("Spring").ORVO_FIELD(Spring, stiffness)
#define ORVO_FIELD(Class, member) Field(#member, &Class::member)
