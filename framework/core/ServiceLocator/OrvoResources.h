#pragma once

#include "framework/core/ServiceLocator/ServiceLifetime.h"

#include <functional>
#include <string>

namespace Modules::General::ServiceLocator {

// How the framework reaches the engine's assets: load by resource path, clone, and the destroyed-object test.
// The application connects these to the engine at start-up; until then loading finds nothing (and says so),
// cloning copies objects whose type can be copied, and nothing counts as destroyed.
// Thread-safe.
struct OrvoResourceHooks {
    // The asset of that type at that path, or null when there is none.
    std::function<Object(const std::string& path, Type type)> load;
    // A new copy of the object (never called with null).
    std::function<Object(const Object& original)> instantiate;
    std::function<bool(const Object& object)> isDestroyed;
};

class OrvoResources {
public:
    // Installs the hooks (empty members keep the defaults); answers the ones in force before.
    static OrvoResourceHooks SetHooks(OrvoResourceHooks hooks);

    static Object Load(const std::string& path, Type type);
    // ArgumentException when the original is null, as the engine's clone refuses it.
    static Object Instantiate(const Object& original);
    static bool IsDestroyed(const Object& object);
};

} // namespace Modules::General::ServiceLocator
