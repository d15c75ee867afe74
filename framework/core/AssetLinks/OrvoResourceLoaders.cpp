/*
 * Turns resource paths into typed objects and makes copies of loaded ones. Load picks a loader
 * from a shared, locked registry by the requested type, or inspects the file when no type is
 * given. Install wires Load and Instantiate into the service layer, so asset links reach them
 * through OrvoResources.
 */
#include "framework/core/AssetLinks/OrvoResourceLoaders.h"

#include "engine/scene/SceneObject.h"
#include "engine/scene/Template.h"
#include "framework/core/AssetLinks/AssetLink.h"
#include "framework/core/Exceptions.h"
#include "framework/core/ServiceLocator/OrvoResources.h"

#include <mutex>
#include <unordered_map>

namespace Modules::General {

namespace {

using Object = Reflection::Object;
using Type = Reflection::Type;

// The cast shares the found template rather than copying it, so a change made through the Object
// reaches its other holders too.
Object LoadTemplate(const std::string& path) {
    auto found = Orvo::Template::Load(path);
    return found ? Object::Of(std::const_pointer_cast<Orvo::Template>(found)) : Object();
}

Object LoadText(const std::string& path) {
    auto text = Orvo::Resources::LoadText(path);
    return text ? Object::Of(std::make_shared<Orvo::TextResource>(std::move(*text))) : Object();
}

// A JSON file that reads as a template is one; anything else is its text.
Object LoadAny(const std::string& path) {
    auto file = Orvo::Resources::Resolve(path);
    if (!file)
        return nullptr;
    if (file->extension() == ".json") {
        auto text = Orvo::Resources::LoadText(path);
        std::string error;
        // The parse is only a probe: its error text is ignored, and a JSON file that is no
        // template falls through to plain text.
        if (text && Orvo::Template::Parse(text->text, path, error))
            return LoadTemplate(path);
    }
    return LoadText(path);
}

struct Registry {
    std::mutex lock;
    std::unordered_map<Type, OrvoResourceLoaders::Loader> loaders{
        {Type::Of<Orvo::Template>(), &LoadTemplate},
        {Type::Of<Orvo::TextResource>(), &LoadText},
    };
};

Registry& Loaders() {
    static Registry registry;
    return registry;
}

} // namespace

void OrvoResourceLoaders::Register(Type type, Loader loader) {
    Registry& registry = Loaders();
    std::lock_guard lock(registry.lock);
    // A later registration replaces the loader of that type, the two built-in ones included.
    registry.loaders.insert_or_assign(type, std::move(loader));
}

Reflection::Object OrvoResourceLoaders::Load(const std::string& path, Type type) {
    if (!type)
        return LoadAny(path);
    // The loader is copied under the lock and called outside it, so one that loads or registers
    // something itself does not deadlock on the non-recursive mutex.
    Loader loader;
    {
        Registry& registry = Loaders();
        std::lock_guard lock(registry.lock);
        auto found = registry.loaders.find(type);
        if (found != registry.loaders.end())
            loader = found->second;
    }
    return loader ? loader(path) : Object();
}

Reflection::Object OrvoResourceLoaders::Instantiate(const Object& original) {
    if (auto source = original.As<Orvo::Template>()) {
        Orvo::SceneObject* copy = Orvo::Instantiate(*source);
        if (!copy)
            return nullptr;
        // The scene owns the copy; this reference does not.
        return Object::Of(std::shared_ptr<Orvo::SceneObject>(std::shared_ptr<void>(), copy));
    }
    const Reflection::TypeInfo* info = original.GetType().Info();
    if (!info->CanCopy())
        throw NotSupportedException("Objects of type '" + original.GetType().FullName() +
                                    "' cannot be cloned.");
    return info->Copy(original.Get());
}

// The resolver's deduced return type is std::string, so the path is copied out before the
// temporary link that holds it is destroyed.
void OrvoResourceLoaders::Install() {
    // Template fields may name templates by asset id, as asset links do.
    Orvo::Template::SetGuidResolver(
        [](std::string_view guid) { return AssetLink::FromGuid(std::string(guid)).ResourcePath(); });
    ServiceLocator::OrvoResources::SetHooks(
        {[](const std::string& path, Type type) { return Load(path, type); },
         [](const Object& original) { return Instantiate(original); }, nullptr});
}

} // namespace Modules::General
