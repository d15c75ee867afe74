/*
 * Turns a clone request into a Pop where a pool can be found, and into a plain engine copy
 * otherwise. A live object may carry a PoolableObjectInfo that names its pool, while an asset is
 * looked up through the PoolManager.
 */
#include "framework/core/Pools/ObjectPoolHelper.h"

#include "engine/scene/Engine.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Template.h"
#include "framework/core/Pools/ObjectCloner.h"
#include "framework/core/Pools/PoolManager.h"
#include "framework/core/Pools/PoolableObjectInfo.h"
#include "framework/core/Singletons/SingletonEngine.h"

namespace Modules::General::Obsolete {

Orvo::SceneObject& ObjectPoolHelper::Clone(Orvo::SceneObject& t, bool autocreatepool,
                                           const ObjectPool::PreAction& preAction) {
    auto* info = t.GetComponent<PoolableObjectInfo>();
    ObjectPool* pool = nullptr;
    if (!info) {
        if (autocreatepool)
            if (PoolManager* manager = PoolManager::Instance())
                pool = &manager->PoolForObject(t);
    } else {
        // An object that carries the info goes through its pool even when autocreatepool is false.
        // CheckPool comes first because the stored reference may be empty, and it may then make a
        // pool.
        info->CheckPool();
        pool = info->poolReference.Get();
    }
    if (pool)
        if (Orvo::SceneObject* copy = pool->Pop(preAction))
            return *copy;
    Orvo::SceneObject& copy = ObjectCloner::Clone(t);
    copy.SetName(t.name());
    return copy;
}

Orvo::SceneObject* ObjectPoolHelper::Clone(const std::shared_ptr<const Orvo::Template>& t,
                                           bool autocreatepool, const ObjectPool::PreAction& preAction) {
    if (!t)
        return nullptr;
    // Nothing to clone from: the copy goes where the pool manager singleton is made.
    Orvo::Engine* engine = SingletonEngine();
    if (!engine)
        return nullptr;
    if (autocreatepool)
        if (PoolManager* manager = PoolManager::Instance()) {
            ObjectPool& pool = manager->PoolForObject(t);
            if (Orvo::SceneObject* copy = pool.Pop(preAction))
                return copy;
            // An extending pool gives null only when the build failed, so building again here
            // would repeat the failure. A pool that does not extend is merely empty and falls
            // through to the plain build.
            if (pool.autoExtend)
                return nullptr; // the asset could not be built, and that is logged already
        }
    return Orvo::Instantiate(*t, engine->activeScene());
}

void ObjectPoolHelper::ReturnToPool(Orvo::SceneObject& t) {
    if (auto* info = t.GetComponent<PoolableObjectInfo>())
        info->ReturnToPool();
    else
        Orvo::Destroy(t);
}

} // namespace Modules::General::Obsolete
