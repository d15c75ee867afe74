#pragma once

#include "engine/base/Log.h"
#include "engine/json/Json.h"
#include "engine/resources/Resources.h"
#include "engine/scene/Component.h"
#include "engine/scene/Engine.h"
#include "engine/scene/Ref.h"
#include "engine/scene/SceneObject.h"
#include "framework/core/Abstraction/IInitializableService.h"
#include "framework/core/Exceptions.h"
#include "framework/core/Initialization/InitQueueServiceAttribute.h"
#include "framework/core/Reflection/Type.h"
#include "framework/core/Singletons/SingletonEngine.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>

namespace Modules::General {

// The classes the start-up queue can be configured with, by full name, each with its attribute values and
// the ways to make one. Classes named only in authored data join at start-up with Register<T>(); the
// framework's own are registered by RegisterFrameworkServices. Thread-safe.
class InitQueueServiceRegistry {
public:
    using Type = Reflection::Type;
    using Object = Reflection::Object;

    struct Entry {
        Type type;
        InitQueueServiceAttribute attribute;
        // A new object by plain construction; throws when the class has no public parameterless
        // constructor. A component is made on a new scene object, named after the class, that survives
        // scene loads.
        Object (*create)() = nullptr;
        // The object's component of this class, or null (for classes that are no components, always null).
        Object (*componentOf)(Orvo::SceneObject& object) = nullptr;
        // The settings asset at a content path read into this class, or null; absent for classes that
        // cannot be read from JSON.
        Object (*loadAsset)(const std::string& path) = nullptr;
        // For a component: what reads the object while its component lives and null once it is destroyed,
        // so the container never answers a dead component. Null for classes that are no components.
        std::function<Object()> (*whileAlive)(const Object& object) = nullptr;
    };

    template <class T>
    static Type Register();
    // For a class that states its values some other way: Declaration is an InitQueueService<...>.
    template <class T, class Declaration>
    static Type Register();

    // The registered class of that full name ("Modules.General.Scheduler"), or no type.
    static Type Resolve(std::string_view serviceClass);
    // What the queue knows of a type; null for a type without the attribute.
    static std::shared_ptr<const Entry> Find(Type type);

    // The framework's own queue classes; safe to call more than once.
    static void RegisterFrameworkServices();

private:
    static void Add(std::shared_ptr<const Entry> entry);

    template <class T>
    static Object Create();
    template <class T>
    static Object ComponentOf(Orvo::SceneObject& object);
    template <class T>
    static Object LoadAsset(const std::string& path);
    template <class T>
    static std::function<Object()> WhileAlive(const Object& object);
};

namespace Detail {

template <class T>
concept ReadableFromJson = std::is_default_constructible_v<T> && std::is_move_constructible_v<T> &&
    requires(const Orvo::Json& json, T& value) {
    json.get_to(value);
};

[[noreturn]] void ThrowNoParameterlessConstructor(Reflection::Type type);
[[noreturn]] void ThrowNoEngine(Reflection::Type type);

// A component belongs to its scene object; the container's reference to it does not own it.
template <class T>
Reflection::Object Unowned(T* component) {
    if (!component)
        return nullptr;
    return Reflection::Object::Of(std::shared_ptr<T>(std::shared_ptr<void>(), component));
}

} // namespace Detail

template <class T>
Reflection::Object InitQueueServiceRegistry::Create() {
    if constexpr (std::is_base_of_v<Orvo::Component, T> && std::is_default_constructible_v<T> &&
                  !std::is_abstract_v<T>) {
        Orvo::Engine* engine = SingletonEngine();
        if (!engine)
            Detail::ThrowNoEngine(Type::Of<T>());
        Orvo::SceneObject& object = engine->CreateObject(Type::Of<T>().Name());
        engine->DontDestroyOnLoad(object);
        return Detail::Unowned(&object.AddComponent<T>());
    } else if constexpr (!std::is_base_of_v<Orvo::Component, T> && std::is_default_constructible_v<T> &&
                         !std::is_abstract_v<T>) {
        return Object::Of(std::make_shared<T>());
    } else {
        Detail::ThrowNoParameterlessConstructor(Type::Of<T>());
    }
}

template <class T>
Reflection::Object InitQueueServiceRegistry::ComponentOf(Orvo::SceneObject& object) {
    if constexpr (std::is_base_of_v<Orvo::Component, T>)
        return Detail::Unowned(object.GetComponent<T>());
    else
        return nullptr;
}

template <class T>
std::function<Reflection::Object()> InitQueueServiceRegistry::WhileAlive(const Object& object) {
    if constexpr (std::is_base_of_v<Orvo::Component, T>) {
        std::shared_ptr<T> component = object.As<T>();
        if (!component)
            return {};
        return [alive = Orvo::Ref<T>(component.get())] { return Detail::Unowned(alive.Get()); };
    } else {
        return {};
    }
}

template <class T>
Reflection::Object InitQueueServiceRegistry::LoadAsset(const std::string& path) {
    if (std::optional<T> asset = Orvo::Resources::Load<T>(path))
        return Object::Of(std::make_shared<T>(std::move(*asset)));
    Orvo::Log::Error("Settings asset '" + path + "' of " + Type::Of<T>().FullName() + " was not found.");
    return nullptr;
}

template <class T>
Reflection::Type InitQueueServiceRegistry::Register() {
    static_assert(HasInitQueueService<T>,
                  "A queue class carries InitQueueService (using QueueService = ...)");
    return Register<T, typename T::QueueService>();
}

template <class T, class Declaration>
Reflection::Type InitQueueServiceRegistry::Register() {
    using Binding = typename Declaration::Binding;
    if constexpr (!std::is_void_v<Binding>) {
        static_assert(std::is_base_of_v<Binding, T>, "A queue class is bound to one of its own bases");
        Reflection::DeclareBase<T, Binding>();
    }
    if constexpr (std::is_base_of_v<Abstraction::IInitializableService, T>)
        Reflection::DeclareBase<T, Abstraction::IInitializableService>();
    Object (*loadAsset)(const std::string&) = nullptr;
    if constexpr (Detail::ReadableFromJson<T>)
        loadAsset = &LoadAsset<T>;
    auto entry = std::make_shared<Entry>(
        Entry{Type::Of<T>(), Declaration::Attribute(), &Create<T>, &ComponentOf<T>, loadAsset, nullptr});
    if constexpr (std::is_base_of_v<Orvo::Component, T>)
        entry->whileAlive = &WhileAlive<T>;
    Add(entry);
    return entry->type;
}

} // namespace Modules::General
