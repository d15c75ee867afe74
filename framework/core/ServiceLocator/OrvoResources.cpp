#include "framework/core/ServiceLocator/OrvoResources.h"

#include "engine/base/Log.h"
#include "framework/core/Exceptions.h"

#include <mutex>

namespace Modules::General::ServiceLocator {

namespace {

Object LoadNothing(const std::string& path, Type type) {
    Orvo::Log::Warning("Resource '" + path + "' of type '" + type.FullName() + "' was not found.");
    return nullptr;
}

Object CopyIfPossible(const Object& original) {
    const Reflection::TypeInfo* info = original.GetType().Info();
    if (!info->CanCopy())
        throw NotSupportedException("Objects of type '" + original.GetType().FullName() +
                                    "' cannot be cloned.");
    return info->Copy(original.Get());
}

bool NeverDestroyed(const Object&) {
    return false;
}

OrvoResourceHooks Defaults() {
    return {&LoadNothing, &CopyIfPossible, &NeverDestroyed};
}

std::mutex& HooksLock() {
    static std::mutex lock;
    return lock;
}

OrvoResourceHooks& Hooks() {
    static OrvoResourceHooks hooks = Defaults();
    return hooks;
}

OrvoResourceHooks Current() {
    std::lock_guard lock(HooksLock());
    return Hooks();
}

} // namespace

OrvoResourceHooks OrvoResources::SetHooks(OrvoResourceHooks hooks) {
    OrvoResourceHooks defaults = Defaults();
    if (!hooks.load)
        hooks.load = defaults.load;
    if (!hooks.instantiate)
        hooks.instantiate = defaults.instantiate;
    if (!hooks.isDestroyed)
        hooks.isDestroyed = defaults.isDestroyed;
    std::lock_guard lock(HooksLock());
    return std::exchange(Hooks(), std::move(hooks));
}

Object OrvoResources::Load(const std::string& path, Type type) {
    return Current().load(path, type);
}

Object OrvoResources::Instantiate(const Object& original) {
    if (!original)
        throw ArgumentException("The Object you want to instantiate is null.", "original");
    return Current().instantiate(original);
}

bool OrvoResources::IsDestroyed(const Object& object) {
    return object && Current().isDestroyed(object);
}

} // namespace Modules::General::ServiceLocator
