/*
 * Produces the scene copies that the pools hand out, through one process-wide function that can be
 * replaced or, when none is set, through the engine's Instantiate. Clone first makes sure the pool
 * components are known to the engine's type registry.
 */
#include "framework/core/Pools/ObjectCloner.h"

#include "engine/scene/SceneObject.h"
#include "engine/scene/Template.h"
#include "engine/scene/TypeRegistry.h"
#include "framework/core/Pools/ObjectPool.h"
#include "framework/core/Pools/PoolManager.h"
#include "framework/core/Pools/PoolableObjectInfo.h"

namespace Modules::General::Obsolete {

namespace {
// Built on first use, so SetCloneFunction works even when it is called from a static initialiser
// elsewhere.
ObjectCloner::CloneFunction& Function() {
    static ObjectCloner::CloneFunction function;
    return function;
}
} // namespace

Orvo::SceneObject& ObjectCloner::Clone(const Orvo::SceneObject& original) {
    EnsureTypesRegistered();
    if (const CloneFunction& f = Function())
        return f(original);
    return Orvo::Instantiate(original, nullptr);
}

void ObjectCloner::SetCloneFunction(CloneFunction function) {
    Function() = std::move(function);
}

void ObjectCloner::EnsureTypesRegistered() {
    static bool done = false;
    if (done)
        return;
    // The flag keeps the Register calls to a single run, although Clone and PoolManager::OnCreated
    // both ask for them.
    done = true;
    Orvo::TypeRegistry& registry = Orvo::TypeRegistry::Global();
    registry.Register<PoolableObjectInfo>("PoolableObjectInfo")
        .Field("poolReference", &PoolableObjectInfo::poolReference);
    registry.Register<ObjectPool>("ObjectPool")
        .Field("protoform", &ObjectPool::protoform)
        .Field("protoformAsset", &ObjectPool::protoformAsset)
        .Field("preInstantiateCount", &ObjectPool::preInstantiateCount)
        .Field("autoExtend", &ObjectPool::autoExtend);
    registry.Register<PoolManager>("PoolManager");
}

} // namespace Modules::General::Obsolete
