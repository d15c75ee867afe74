#include "framework/core/Pools/ObjectPoolHelper.h"

#include "engine/scene/Engine.h"
#include "engine/scene/SceneObject.h"
#include "framework/core/Pools/ObjectCloner.h"
#include "framework/core/Pools/PoolManager.h"
#include "framework/core/Pools/PoolableObjectInfo.h"

namespace Modules::General::Obsolete {

Orvo::SceneObject& ObjectPoolHelper::Clone(Orvo::SceneObject& t, bool autocreatepool,
                                           const ObjectPool::PreAction& preAction) {
    auto* info = t.GetComponent<PoolableObjectInfo>();
    if (Orvo::Engine::Current()) {
        ObjectPool* pool = nullptr;
        if (!info) {
            if (autocreatepool)
                if (PoolManager* manager = PoolManager::Instance())
                    pool = &manager->PoolForObject(t);
        } else {
            info->CheckPool();
            pool = info->poolReference.Get();
        }
        if (pool)
            if (Orvo::SceneObject* copy = pool->Pop(preAction))
                return *copy;
    }
    Orvo::SceneObject& copy = ObjectCloner::Clone(t);
    copy.SetName(t.name());
    return copy;
}

void ObjectPoolHelper::ReturnToPool(Orvo::SceneObject& t) {
    if (auto* info = t.GetComponent<PoolableObjectInfo>())
        info->ReturnToPool();
    else
        Orvo::Destroy(t);
}

} // namespace Modules::General::Obsolete
