#pragma once

#include "engine/resources/Resources.h"
#include "framework/core/Reflection/Type.h"

#include <functional>
#include <memory>
#include <string>

namespace Modules::General {

// The engine's resources by run-time type: a loader per type (templates, text files and any JSON settings
// class registered with RegisterJson), installed as the service container's resource hooks. With no type
// asked, a JSON template loads as a template and any other file as text. Templates are instantiated into
// the active scene (the copy is owned by its scene). Thread-safe.
class OrvoResourceLoaders {
public:
    using Object = Reflection::Object;
    using Type = Reflection::Type;
    using Loader = std::function<Object(const std::string& path)>;

    static void Register(Type type, Loader loader);
    template <class T>
    static void RegisterJson() {
        Register(Type::Of<T>(), [](const std::string& path) -> Object {
            std::optional<T> value = Orvo::Resources::Load<T>(path);
            return value ? Object::Of(std::make_shared<T>(std::move(*value))) : Object();
        });
    }

    // The asset at a resource path as that type (none: whatever it is); null when there is none.
    static Object Load(const std::string& path, Type type);
    // A copy of a loaded asset: a template is built in the scene, anything copyable is copied.
    static Object Instantiate(const Object& original);

    // Connects OrvoResources to these loaders, and template asset ids to the GUID map (start-up).
    static void Install();
};

} // namespace Modules::General
