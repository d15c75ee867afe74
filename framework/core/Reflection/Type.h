#pragma once

#include "framework/core/IDisposable.h"
#include "framework/core/Reflection/TypeDeclaration.h"
#include "framework/core/Reflection/TypeName.h"

#include <atomic>
#include <cstddef>
#include <functional>
#include <memory>
#include <mutex>
#include <span>
#include <string>
#include <typeinfo>
#include <utility>
#include <vector>

namespace Modules::General::Reflection {

class Object;
class TypeInfo;
struct ConstructorInfo;

// Run-time identity of one class or interface. Compares by identity, keys maps, and knows the type's full
// name, the classes it may be viewed as and its declared constructors. A default Type is "no type".
class Type {
public:
    constexpr Type() = default;
    explicit constexpr Type(const TypeInfo* info) : info(info) {}

    template <class T>
    static Type Of();

    explicit operator bool() const { return info != nullptr; }
    bool operator==(const Type& other) const = default;

    // "Modules.General.ServiceLocator.ServiceContainer"; "null" for no type.
    const std::string& FullName() const;
    // The last name of FullName, without namespaces.
    const std::string& Name() const;

    // A ReadOnlyList<T> request type, and its T.
    bool IsList() const;
    Type ElementType() const;
    // ReadOnlyList<this type>; no type for a list type.
    Type ListType() const;

    const std::vector<ConstructorInfo>& Constructors() const;
    bool HasParameterlessConstructor() const;
    // A new object from the public parameterless constructor; InvalidOperationException when there is none.
    Object CreateInstance() const;

    // True when an object of this type can be viewed as `target` (itself or a declared base, transitively).
    bool IsAssignableTo(Type target) const;
    // The direct bases (declared, or added with DeclareBase), in the order they were added.
    std::vector<Type> BaseTypes() const;

    const TypeInfo* Info() const { return info; }

private:
    const TypeInfo* info = nullptr;
};

// One declared public constructor: its parameter types in order and a way to call it.
struct ConstructorInfo {
    std::vector<Type> parameterTypes;
    // One argument per parameter, in order; a null argument gives the parameter's default.
    Object (*invoke)(std::span<const Object> arguments) = nullptr;

    // "Ns.Consumer(Ns.IA, Ns.IB)"
    std::string Signature(Type declaringType) const;
};

using Caster = void* (*)(void*);

// What the run time knows of one type. Made once per type by Type::Of and never freed.
// Thread-safe: declarations are filled once, on first query; bases may be added from any thread.
class TypeInfo {
public:
    struct Description {
        std::string fullName;
        const std::type_info* cppType = nullptr;
        bool polymorphic = false;
        IDisposable* (*asDisposable)(void* object) = nullptr;
        Object (*copy)(const void* object) = nullptr;
        void (*declare)(const TypeInfo& self) = nullptr;
        Type (*listType)() = nullptr;
        Type elementType;
        Object (*makeList)(std::vector<Object>&& elements) = nullptr;
        std::vector<Object> (*listElements)(const Object& list) = nullptr;
    };

    explicit TypeInfo(Description description);
    TypeInfo(const TypeInfo&) = delete;
    TypeInfo& operator=(const TypeInfo&) = delete;

    const std::string& FullName() const { return description.fullName; }
    const std::string& Name() const { return name; }
    // A small number of its own, dense from 0 in the order types became known: an index for per-type slots.
    std::size_t Index() const { return index; }
    const std::type_info& CppType() const { return *description.cppType; }
    bool IsPolymorphic() const { return description.polymorphic; }
    Type ElementType() const { return description.elementType; }
    Type ListType() const { return description.listType ? description.listType() : Type(); }

    const std::vector<ConstructorInfo>& Constructors() const;
    // The same object seen as `target`, or null when it is none.
    void* CastTo(void* object, const TypeInfo* target) const {
        if (target == this)
            return object;
        // The common view, the first declared base, inline; the rest walks the bases.
        if (isDeclared.load(std::memory_order_acquire))
            if (const BaseLink* head = bases.load(std::memory_order_acquire); head && head->base == target)
                return head->cast(object);
        return CastToBase(object, target);
    }
    bool IsAssignableTo(const TypeInfo* target) const;
    std::vector<Type> Bases() const;
    // Records that this type may be viewed as `base`; repeated additions are ignored.
    void AddBase(const TypeInfo* base, Caster cast) const;
    void AddConstructor(ConstructorInfo constructor) const;

    IDisposable* AsDisposable(void* object) const;
    Object Copy(const void* object) const;
    bool CanCopy() const { return description.copy != nullptr; }
    Object MakeList(std::vector<Object>&& elements) const;
    std::vector<Object> ListElements(const Object& list) const;

private:
    struct BaseLink {
        const TypeInfo* base;
        Caster cast;
        const BaseLink* next;
    };

    void EnsureDeclared() const;
    void* CastToBase(void* object, const TypeInfo* target) const;

    Description description;
    std::string name;
    std::size_t index;
    mutable std::once_flag declared;
    mutable std::atomic<bool> isDeclared{false};
    mutable std::vector<ConstructorInfo> constructors; // written only inside `declared`
    mutable std::atomic<const BaseLink*> bases{nullptr};
};

// A shared reference to an object of a known Type: what the container stores and hands out.
// The pointer points at the object viewed as GetType(); As<T> gives the view of another declared base.
class Object {
public:
    Object() = default;
    Object(std::nullptr_t) {}
    Object(std::shared_ptr<void> pointer, Type type) : pointer(std::move(pointer)), type(type) {
        if (!this->pointer)
            this->type = Type();
    }

    // The object typed as T.
    template <class T>
    static Object Of(std::shared_ptr<T> object);
    // The object typed as its run-time class when that class is known to the type registry, else as T.
    template <class T>
    static Object From(std::shared_ptr<T> object);

    explicit operator bool() const { return pointer != nullptr; }
    Type GetType() const { return type; }
    void* Get() const { return pointer.get(); }
    const std::shared_ptr<void>& Pointer() const { return pointer; }

    // The object as a T, or null when it is none.
    template <class T>
    std::shared_ptr<T> As() const&;
    template <class T>
    std::shared_ptr<T> As() &&;
    Object As(Type target) const;

    IDisposable* AsDisposable() const { return pointer ? type.Info()->AsDisposable(pointer.get()) : nullptr; }

    // The same object seen as the same type.
    bool operator==(const Object& other) const {
        return pointer.get() == other.pointer.get() && type == other.type;
    }

private:
    std::shared_ptr<void> pointer;
    Type type;
};

namespace Detail {

void RegisterType(const TypeInfo* info);
const TypeInfo* FindRegisteredType(const std::type_info& cppType);

template <class T, class B>
void* Upcast(void* object) {
    return static_cast<B*>(static_cast<T*>(object));
}

template <class P>
struct Parameter {
    static_assert(sizeof(P) == 0,
                  "A constructor parameter is a std::shared_ptr<Service> or a ReadOnlyList<Service>");
};

template <class X>
struct Parameter<std::shared_ptr<X>> {
    static Type GetType() { return Type::Of<X>(); }
    static std::shared_ptr<X> From(const Object& argument) { return argument.template As<X>(); }
};

template <class X>
struct Parameter<ReadOnlyList<X>> {
    static Type GetType() { return Type::Of<ReadOnlyList<X>>(); }
    static ReadOnlyList<X> From(const Object& argument) {
        auto list = argument.template As<ReadOnlyList<X>>();
        return list ? *list : ReadOnlyList<X>{};
    }
};

template <class T, class Signature>
struct ConstructorOf {
    static_assert(sizeof(Signature) == 0, "ServiceConstructors lists function types returning the class");
};

template <class T, class R, class... Args>
struct ConstructorOf<T, R(Args...)> {
    static_assert(std::is_same_v<R, T>, "Every signature in ServiceConstructors must return its own class");
    static_assert(std::is_constructible_v<T, Args...>,
                  "ServiceConstructors names a constructor the class lacks");

    static ConstructorInfo Make() {
        return ConstructorInfo{{Parameter<std::remove_cvref_t<Args>>::GetType()...}, &Invoke};
    }

    static Object Invoke(std::span<const Object> arguments) {
        return InvokeWith(arguments, std::index_sequence_for<Args...>{});
    }

    template <std::size_t... I>
    static Object InvokeWith([[maybe_unused]] std::span<const Object> arguments, std::index_sequence<I...>) {
        return Object::Of(std::make_shared<T>(Parameter<std::remove_cvref_t<Args>>::From(arguments[I])...));
    }
};

template <class T, class BaseList>
struct DeclareBases;
template <class T, class... B>
struct DeclareBases<T, Bases<B...>> {
    static_assert((std::is_base_of_v<B, T> && ...),
                  "ServiceBases names a class that is no base of this class");
    static void Apply(const TypeInfo& info) { (info.AddBase(Type::Of<B>().Info(), &Upcast<T, B>), ...); }
};

template <class T, class ConstructorList>
struct DeclareConstructors;
template <class T, class... Signatures>
struct DeclareConstructors<T, Reflection::Constructors<Signatures...>> {
    static void Apply(const TypeInfo& info) {
        (info.AddConstructor(ConstructorOf<T, Signatures>::Make()), ...);
    }
};

template <class T>
void Declare(const TypeInfo& info) {
    DeclareBases<T, typename ServiceTraits<T>::BaseList>::Apply(info);
    DeclareConstructors<T, typename ServiceTraits<T>::ConstructorList>::Apply(info);
}

template <class T>
IDisposable* AsDisposable(void* object) {
    if constexpr (std::is_base_of_v<IDisposable, T>)
        return static_cast<T*>(object);
    else if constexpr (std::is_polymorphic_v<T>)
        return dynamic_cast<IDisposable*>(static_cast<T*>(object));
    else
        return nullptr;
}

template <class T>
Object CopyOf(const void* object) {
    return Object::Of(std::make_shared<T>(*static_cast<const T*>(object)));
}

template <class T>
struct ListElement {
    using type = void;
};
template <class X>
struct ListElement<ReadOnlyList<X>> {
    using type = X;
};

template <class X>
Object MakeList(std::vector<Object>&& elements);
template <class X>
std::vector<Object> ListElements(const Object& list);

template <class T>
const TypeInfo* CreateTypeInfo() {
    TypeInfo::Description description;
    description.fullName = TypeNameOf<T>();
    description.cppType = &typeid(T);
    description.polymorphic = std::is_polymorphic_v<T>;
    description.asDisposable = &AsDisposable<T>;
    if constexpr (std::is_copy_constructible_v<T> && !std::is_abstract_v<T>)
        description.copy = &CopyOf<T>;
    using Element = typename ListElement<T>::type;
    if constexpr (std::is_void_v<Element>) {
        description.declare = &Declare<T>;
        description.listType = &Type::Of<ReadOnlyList<T>>;
    } else {
        description.elementType = Type::Of<Element>();
        description.makeList = &MakeList<Element>;
        description.listElements = &ListElements<Element>;
    }
    auto* info = new TypeInfo(std::move(description)); // lives for the process, like the type itself
    RegisterType(info);
    return info;
}

} // namespace Detail

// Lists read as "ReadOnlyList<Element>" in messages rather than as the standard container they are.
template <class X>
struct TypeName<ReadOnlyList<X>> {
    static std::string Get() { return "Modules.General.Reflection.ReadOnlyList<" + TypeNameOf<X>() + ">"; }
};

template <class T>
Type Type::Of() {
    using U = std::remove_cv_t<T>;
    if constexpr (!std::is_same_v<U, T>) {
        return Of<U>();
    } else {
        static const TypeInfo* const info = Detail::CreateTypeInfo<T>();
        return Type(info);
    }
}

template <class T>
Object Object::Of(std::shared_ptr<T> object) {
    using U = std::remove_cv_t<T>;
    return Object(std::const_pointer_cast<U>(std::move(object)), Type::Of<U>());
}

template <class T>
Object Object::From(std::shared_ptr<T> object) {
    using U = std::remove_cv_t<T>;
    if constexpr (std::is_polymorphic_v<U>) {
        if (object && typeid(*object) != typeid(U)) {
            if (const TypeInfo* runtime = Detail::FindRegisteredType(typeid(*object))) {
                void* mostDerived = dynamic_cast<void*>(const_cast<U*>(object.get()));
                return Object(std::shared_ptr<void>(std::const_pointer_cast<U>(object), mostDerived),
                              Type(runtime));
            }
        }
    }
    return Of(std::move(object));
}

template <class T>
std::shared_ptr<T> Object::As() const& {
    if (!pointer)
        return nullptr;
    void* view = type.Info()->CastTo(pointer.get(), Type::Of<T>().Info());
    if (!view)
        return nullptr;
    return std::shared_ptr<T>(pointer, static_cast<T*>(view));
}

template <class T>
std::shared_ptr<T> Object::As() && {
    if (!pointer)
        return nullptr;
    void* view = type.Info()->CastTo(pointer.get(), Type::Of<T>().Info());
    if (!view)
        return nullptr;
    return std::shared_ptr<T>(std::move(pointer), static_cast<T*>(view));
}

namespace Detail {

[[noreturn]] void ThrowListElementMismatch(const Object& element, Type elementType);

template <class X>
Object MakeList(std::vector<Object>&& elements) {
    auto list = std::make_shared<ReadOnlyList<X>>();
    list->reserve(elements.size());
    for (const Object& element : elements) {
        auto typed = element.As<X>();
        if (element && !typed)
            ThrowListElementMismatch(element, Type::Of<X>());
        list->push_back(std::move(typed));
    }
    return Object::Of(std::move(list));
}

template <class X>
std::vector<Object> ListElements(const Object& list) {
    std::vector<Object> elements;
    if (auto typed = list.As<ReadOnlyList<X>>())
        for (const auto& element : *typed)
            elements.push_back(Object::Of(element));
    return elements;
}

} // namespace Detail

// Lets objects of T be viewed as B without T declaring it (typed registrations call this).
template <class T, class B>
void DeclareBase() {
    static_assert(std::is_base_of_v<B, T>, "B is no base of T");
    if constexpr (!std::is_same_v<std::remove_cv_t<T>, std::remove_cv_t<B>>)
        Type::Of<T>().Info()->AddBase(Type::Of<B>().Info(), &Detail::Upcast<T, B>);
}

} // namespace Modules::General::Reflection

template <>
struct std::hash<Modules::General::Reflection::Type> {
    std::size_t operator()(const Modules::General::Reflection::Type& type) const noexcept {
        return std::hash<const void*>()(type.Info());
    }
};
