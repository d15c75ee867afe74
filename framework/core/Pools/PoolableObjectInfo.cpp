/*
 * Ties a copy to its pool: a return goes through the pool's Push, which sets inPool, and a missing
 * pool is looked up again through the PoolManager.
 */
#include "framework/core/Pools/PoolableObjectInfo.h"

#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "framework/core/Pools/ObjectPool.h"
#include "framework/core/Pools/PoolManager.h"

namespace Modules::General::Obsolete {

void PoolableObjectInfo::ReturnToPool() {
    if (ObjectPool* pool = poolReference.Get(); pool && !inPool)
        pool->Push(sceneObject());
}

ObjectPool* PoolableObjectInfo::GetPool() {
    CheckPool();
    return poolReference.Get();
}

void PoolableObjectInfo::CheckPool() {
    if (poolReference)
        return;
    // The object itself serves as the template of this pool. Without a manager the reference stays
    // empty and GetPool gives null.
    if (PoolManager* manager = PoolManager::Instance())
        poolReference = Orvo::Ref<ObjectPool>(&manager->PoolForObject(sceneObject()));
}

Orvo::Transform& PoolableObjectInfo::CachedTransform() {
    if (!cachedTransform)
        cachedTransform = Orvo::Ref<Orvo::Transform>(&transform());
    return *cachedTransform;
}

} // namespace Modules::General::Obsolete
