#pragma once

#include "framework/extras/Reflection/MemberTable.h"

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace Modules::General::Reflection {

// Lookup flags of CreateDelegateToMethod.
enum BindingFlags : int { Default = 0, Instance = 4, Static = 8, Public = 16, NonPublic = 32 };

// A method found by name, callable with its parameters (as std::any, in order) and without an instance.
struct DynamicMethod {
    std::vector<ParameterInfo> parameters;
    std::function<std::any(std::span<const std::any> arguments)> invoke;
    explicit operator bool() const { return static_cast<bool>(invoke); }
};

// Reads and writes fields and properties of an object, or of a class, by name, and binds callbacks to
// methods and property accessors, through the member tables. A member is looked up on `type` by exact
// name: instance members when `obj` is given, static ones when it is null; no type has no members.
// Holds no state.
class ReflectionHelper {
public:
    static const FieldInfo* GetFieldInfo(Type type, void* obj, std::string_view fieldName);
    static const PropertyInfo* GetPropertyInfo(Type type, void* obj, std::string_view propertyName);

    // Nothing for no field or a null value; a value of another type is an InvalidCastException.
    template <class T>
    static std::optional<T> GetFieldValue(Type type, void* obj, std::string_view fieldName) {
        const FieldInfo* field = GetFieldInfo(type, obj, fieldName);
        return field ? Convert<T>(field->get(obj)) : std::nullopt;
    }
    // Nothing happens for a missing field.
    static void SetFieldValue(Type type, void* obj, std::string_view fieldName, const std::any& fieldValue);

    template <class T>
    static std::optional<T> GetPropertyValue(Type type, void* obj, std::string_view propertyName) {
        const PropertyInfo* property = GetPropertyInfo(type, obj, propertyName);
        return property && property->get ? Convert<T>(property->get(obj)) : std::nullopt;
    }
    static void SetPropertyValue(Type type, void* obj, std::string_view propertyName,
                                 const std::any& propertyValue);

    // A std::function<V()> bound to obj and the getter. A getter of another type: an ArgumentException when
    // throwOnBindFailure, else an empty callback. A missing property always throws.
    template <class F>
    static F CreateDelegateToPropertyGet(Type type, void* obj, std::string_view propertyName,
                                         bool throwOnBindFailure) {
        using V = typename Signature<F>::Result;
        const PropertyInfo* property = RequireProperty(type, obj, propertyName);
        if (!property->get || Signature<F>::Arity != 0 || property->valueType != typeid(V))
            return BindFailure<F>(throwOnBindFailure);
        auto get = property->get;
        return F([get, obj] { return MemberDetail::Cast<V>(get(obj)); });
    }
    // A std::function<void(V)> bound to obj and the setter.
    template <class F>
    static F CreateDelegateToPropertySet(Type type, void* obj, std::string_view propertyName,
                                         bool throwOnBindFailure) {
        const PropertyInfo* property = RequireProperty(type, obj, propertyName);
        if constexpr (Signature<F>::Arity == 1 && std::is_void_v<typename Signature<F>::Result>) {
            using V = typename Signature<F>::template Argument<0>;
            if (property->set && property->valueType == typeid(V)) {
                auto set = property->set;
                return F([set, obj](V value) { set(obj, std::any(std::move(value))); });
            }
        }
        return BindFailure<F>(throwOnBindFailure);
    }
    // A std::function<R(A...)> bound to objectInstance (null for a static method) and the method found by
    // name with the flags.
    template <class F>
    static F CreateDelegateToMethod(Type objectType, std::string_view methodName, int bindingFlags,
                                    bool throwOnBindFailure, void* objectInstance) {
        const MethodInfo* method = RequireMethod(objectType, methodName, bindingFlags);
        if (!Signature<F>::Fits(*method))
            return BindFailure<F>(throwOnBindFailure);
        return Signature<F>::Bind(method->invoke, objectInstance);
    }
    static DynamicMethod CreateDelegateToMethod(Type objectType, std::string_view methodName,
                                                int bindingFlags);

private:
    template <class F>
    struct Signature;
    template <class R, class... A>
    struct Signature<std::function<R(A...)>> {
        using Result = R;
        static constexpr size_t Arity = sizeof...(A);
        template <size_t I>
        using Argument = std::tuple_element_t<I, std::tuple<A...>>;

        static bool Fits(const MethodInfo& method) {
            std::vector<std::type_index> wanted{typeid(std::decay_t<A>)...};
            if (method.returnType != typeid(R) || method.parameters.size() != wanted.size())
                return false;
            for (size_t i = 0; i < wanted.size(); ++i)
                if (method.parameters[i].type != wanted[i])
                    return false;
            return true;
        }
        static std::function<R(A...)> Bind(std::function<std::any(void*, std::span<const std::any>)> invoke,
                                           void* object) {
            return [invoke, object](A... arguments) -> R {
                std::vector<std::any> packed{std::any(std::decay_t<A>(arguments))...};
                std::any result = invoke(object, packed);
                if constexpr (!std::is_void_v<R>)
                    return MemberDetail::Cast<R>(result);
            };
        }
    };

    template <class T>
    static std::optional<T> Convert(const std::any& value) {
        if (!value.has_value())
            return std::nullopt;
        return MemberDetail::Cast<T>(value);
    }
    template <class F>
    static F BindFailure(bool throwOnBindFailure) {
        if (throwOnBindFailure)
            ThrowBindFailure();
        return F();
    }
    [[noreturn]] static void ThrowBindFailure();
    static const PropertyInfo* RequireProperty(Type type, void* obj, std::string_view propertyName);
    static const MethodInfo* RequireMethod(Type type, std::string_view methodName, int bindingFlags);
};

} // namespace Modules::General::Reflection
