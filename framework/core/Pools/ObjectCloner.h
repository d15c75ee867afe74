#pragma once

#include <functional>

namespace Orvo {
class SceneObject;
}

namespace Modules::General::Obsolete {

// How the pools copy a template: the engine's Instantiate of a live object (a root of the active scene at the
// template's world pose). Replaceable so a host can copy through its own means.
class ObjectCloner {
public:
    using CloneFunction = std::function<Orvo::SceneObject&(const Orvo::SceneObject& original)>;

    static Orvo::SceneObject& Clone(const Orvo::SceneObject& original);
    // An empty function restores the engine's copy.
    static void SetCloneFunction(CloneFunction function);

    // The pool components are registered with the engine's field tables so copies of copies keep them.
    static void EnsureTypesRegistered();
};

} // namespace Modules::General::Obsolete
