#pragma once

#include "framework/core/Exceptions.h"
#include "framework/core/Reflection/FieldJson.h"
#include "framework/core/Reflection/Type.h"

#include <any>
#include <functional>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <typeindex>
#include <vector>

namespace Modules::General::Reflection {

// How a class shows its fields, properties and methods by name at run time (C++ has no reflection): a
// table per Type, declared once by the class's own code with MemberTable::Declare<T>(). Values cross as
// std::any of the member's exact type; an empty any is null. Objects are passed as a pointer to T (null
// for static members). Thread-safe: tables are declared at start-up and read from anywhere.
struct FieldInfo {
    std::string name;
    bool isStatic = false;
    // A compile-time constant (static, never written).
    bool isConstant = false;
    std::type_index valueType = typeid(void);
    std::function<std::any(void* object)> get;
    std::function<void(void* object, const std::any& value)> set; // empty for a constant
    // Named markers the class put on the field: C++ fields carry no attributes.
    std::vector<std::string> markers{};
    // The value's JSON text, and a value read from JSON (empty when it does not fit the field's type); both
    // empty for a value type with no JSON form.
    std::function<std::string(const std::any& value)> toJson{};
    std::function<std::any(const Orvo::Json& json)> fromJson{};

    bool HasMarker(std::string_view marker) const;
};

struct PropertyInfo {
    std::string name;
    bool isStatic = false;
    std::type_index valueType = typeid(void);
    std::function<std::any(void* object)> get;                    // empty: no getter
    std::function<void(void* object, const std::any& value)> set; // empty: no setter
};

struct ParameterInfo {
    std::string name;
    std::type_index type = typeid(void);
};

struct MethodInfo {
    std::string name;
    bool isStatic = false;
    bool isPublic = true;
    std::vector<ParameterInfo> parameters;
    std::type_index returnType = typeid(void);
    std::function<std::any(void* object, std::span<const std::any> arguments)> invoke;
};

namespace MemberDetail {
template <class V>
const V& Cast(const std::any& value) {
    if (const V* typed = std::any_cast<V>(&value))
        return *typed;
    throw InvalidCastException("Specified cast is not valid.");
}
template <class R, class F>
std::any ResultOf(F&& call) {
    if constexpr (std::is_void_v<R>) {
        call();
        return {};
    } else {
        return std::any(call());
    }
}
} // namespace MemberDetail

class MemberTable {
public:
    template <class T>
    class Builder;

    // The table of a type (empty for a type that declared none).
    static const MemberTable& Of(Type type);
    template <class T>
    static Builder<T> Declare();

    const FieldInfo* FindField(std::string_view name, bool isStatic) const;
    const PropertyInfo* FindProperty(std::string_view name, bool isStatic) const;
    const MethodInfo* FindMethod(std::string_view name, bool isStatic) const;
    const std::vector<FieldInfo>& Fields() const { return fields; }

private:
    static MemberTable& Edit(Type type);

    std::vector<FieldInfo> fields;
    std::vector<PropertyInfo> properties;
    std::vector<MethodInfo> methods;
};

template <class T>
class MemberTable::Builder {
public:
    explicit Builder(MemberTable& table) : table(table) {}

    // `.Field("speed", &T::speed, {"SerializeMark"})` marks the field.
    template <class V>
    Builder& Field(std::string name, V T::*member, std::vector<std::string> markers = {}) {
        FieldInfo info{
            std::move(name),
            false,
            false,
            typeid(V),
            [member](void* o) { return std::any(static_cast<T*>(o)->*member); },
            [member](void* o, const std::any& v) { static_cast<T*>(o)->*member = MemberDetail::Cast<V>(v); }};
        info.markers = std::move(markers);
        if constexpr (FieldJson::HasJsonForm<V>) {
            info.toJson = [](const std::any& v) { return FieldJson::Write(MemberDetail::Cast<V>(v)); };
            info.fromJson = [](const Orvo::Json& json) { return FieldJson::Read<V>(json); };
        }
        table.fields.push_back(std::move(info));
        return *this;
    }
    template <class V>
    Builder& StaticField(std::string name, V* variable) {
        table.fields.push_back(
            {std::move(name), true, false, typeid(V), [variable](void*) { return std::any(*variable); },
             [variable](void*, const std::any& v) { *variable = MemberDetail::Cast<V>(v); }});
        return *this;
    }
    template <class V>
    Builder& Constant(std::string name, V value) {
        table.fields.push_back(
            {std::move(name), true, true, typeid(V), [value](void*) { return std::any(value); }, nullptr});
        return *this;
    }
    // Getter and setter are member functions; either may be null.
    template <class V>
    Builder& Property(std::string name, V (T::*getter)() const, void (T::*setter)(V) = nullptr) {
        PropertyInfo info{std::move(name), false, typeid(std::decay_t<V>), nullptr, nullptr};
        if (getter)
            info.get = [getter](void* o) { return std::any((static_cast<T*>(o)->*getter)()); };
        if (setter)
            info.set = [setter](void* o, const std::any& v) {
                (static_cast<T*>(o)->*setter)(MemberDetail::Cast<std::decay_t<V>>(v));
            };
        table.properties.push_back(std::move(info));
        return *this;
    }
    template <class V>
    Builder& StaticProperty(std::string name, V (*getter)(), void (*setter)(V) = nullptr) {
        PropertyInfo info{std::move(name), true, typeid(std::decay_t<V>), nullptr, nullptr};
        if (getter)
            info.get = [getter](void*) { return std::any(getter()); };
        if (setter)
            info.set = [setter](void*, const std::any& v) { setter(MemberDetail::Cast<std::decay_t<V>>(v)); };
        table.properties.push_back(std::move(info));
        return *this;
    }
    template <class R, class... A>
    Builder& Method(std::string name, R (T::*method)(A...), std::vector<std::string> parameterNames = {},
                    bool isPublic = true) {
        table.methods.push_back(
            {std::move(name), false, isPublic, Parameters<A...>(parameterNames), typeid(R),
             [method](void* o, std::span<const std::any> args) {
                 return Call<R, A...>([&](auto&&... a) { return (static_cast<T*>(o)->*method)(a...); }, args);
             }});
        return *this;
    }
    template <class R, class... A>
    Builder& StaticMethod(std::string name, R (*method)(A...), std::vector<std::string> parameterNames = {},
                          bool isPublic = true) {
        table.methods.push_back({std::move(name), true, isPublic, Parameters<A...>(parameterNames), typeid(R),
                                 [method](void*, std::span<const std::any> args) {
                                     return Call<R, A...>([&](auto&&... a) { return method(a...); }, args);
                                 }});
        return *this;
    }

private:
    template <class... A>
    static std::vector<ParameterInfo> Parameters(const std::vector<std::string>& names) {
        std::vector<std::type_index> types{typeid(std::decay_t<A>)...};
        std::vector<ParameterInfo> parameters;
        for (size_t i = 0; i < types.size(); ++i)
            parameters.push_back({i < names.size() ? names[i] : "arg" + std::to_string(i), types[i]});
        return parameters;
    }
    template <class R, class... A, class F>
    static std::any Call(F&& call, std::span<const std::any> args) {
        if (args.size() != sizeof...(A))
            throw ArgumentException("Parameter count mismatch.");
        return CallWith<R, A...>(call, args, std::index_sequence_for<A...>{});
    }
    template <class R, class... A, class F, size_t... I>
    static std::any CallWith(F& call, std::span<const std::any> args, std::index_sequence<I...>) {
        return MemberDetail::ResultOf<R>(
            [&] { return call(MemberDetail::Cast<std::decay_t<A>>(args[I])...); });
    }

    MemberTable& table;
};

template <class T>
MemberTable::Builder<T> MemberTable::Declare() {
    return Builder<T>(Edit(Type::Of<T>()));
}

} // namespace Modules::General::Reflection
