/*
 * Maps templates to pools, with live objects keyed by instance id and assets by address. On
 * creation the manager adopts the pools already present in its own hierarchy; later, PoolForObject
 * looks a template up and, on a miss, creates a child object with an extending pool and records
 * it. The tables hold Ref handles, so a pool that has died reads as null and is replaced on the
 * next request.
 */
#include "framework/core/Pools/PoolManager.h"

#include "engine/scene/Engine.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Template.h"
#include "engine/scene/Transform.h"
#include "framework/core/Pools/ObjectCloner.h"
#include "framework/core/Pools/ObjectPool.h"
#include "framework/core/Singletons/SingletonEngine.h"

#include <algorithm>

namespace Modules::General::Obsolete {

PoolManager* PoolManager::Instance() {
    if (PoolManager* alive = OrvoSingleton<PoolManager>::GetSingleton(false))
        return alive;
    Orvo::Engine* engine = SingletonEngine();
    if (!engine)
        return nullptr;
    // Not under the kept singleton root: the manager and its pools die with their scene.
    Orvo::SceneObject& object = engine->CreateObject("PoolManager");
    object.AddComponent<PoolManager>();
    return OrvoSingleton<PoolManager>::GetSingleton(false);
}

void PoolManager::OnCreated() {
    SingletonBehaviour::OnCreated();
    ObjectCloner::EnsureTypesRegistered();
    for (ObjectPool* pool : sceneObject().GetComponentsInChildren<ObjectPool>(true)) {
        pools.emplace_back(pool);
        Orvo::SceneObject* protoform = pool->protoform.Get();
        // A live protoform wins over an asset when both are set, the same preference as in
        // ObjectPool::CreateNewObject.
        if (!protoform && pool->protoformAsset) {
            const Orvo::Template* asset = pool->protoformAsset.get();
            // On a duplicate, the first pool found keeps the template. The later one stays in the
            // pools list, but FindPool does not return it.
            if (!assetPoolMap.emplace(asset, Orvo::Ref<ObjectPool>(pool)).second)
                CustomDebug::LogError("Duplicate : " + asset->name());
            continue;
        }
        if (!protoform) {
            CustomDebug::LogError("Missing protoform in pool : " + pool->name(), *pool);
            continue;
        }
        int id = protoform->GetInstanceID();
        if (poolMap.contains(id)) {
            CustomDebug::LogError("Duplicate : " + protoform->name());
            continue;
        }
        poolMap.emplace(id, Orvo::Ref<ObjectPool>(pool));
    }
}

Orvo::Transform& PoolManager::PoolObjectsRoot() {
    // Made on first need, and again if the old root was destroyed. ObjectPool::Push parks copies
    // here when the pool has no live Parent.
    if (Orvo::Transform* root = poolObjectsRoot.Get())
        return *root;
    Orvo::SceneObject& object = sceneObject().scene().CreateObject("PoolObjectsRoot");
    poolObjectsRoot = Orvo::Ref<Orvo::Transform>(&object.transform());
    return object.transform();
}

// Null means either that no pool was recorded or that the recorded one has died; PoolForObject
// treats both as a miss.
ObjectPool* PoolManager::FindPool(const Orvo::SceneObject& protoform) const {
    auto it = poolMap.find(protoform.GetInstanceID());
    return it == poolMap.end() ? nullptr : it->second.Get();
}

ObjectPool& PoolManager::PoolForObject(Orvo::SceneObject& protoform) {
    if (ObjectPool* pool = FindPool(protoform))
        return *pool;
    Orvo::SceneObject& object = sceneObject().scene().CreateObject(protoform.name() + "Pool");
    object.transform().SetParent(transform(), true);
    auto& pool = object.AddComponent<ObjectPool>();
    pool.protoform = Orvo::Ref<Orvo::SceneObject>(&protoform);
    // preInstantiateCount stays 0, so the new pool starts empty and its first Pop succeeds only
    // because it may extend.
    pool.autoExtend = true;
    pools.emplace_back(&pool);
    // Assignment overwrites an entry whose pool has died, where emplace would leave the dead one
    // in place.
    poolMap[protoform.GetInstanceID()] = Orvo::Ref<ObjectPool>(&pool);
    return pool;
}

ObjectPool* PoolManager::FindPool(const Orvo::Template& protoform) const {
    auto it = assetPoolMap.find(&protoform);
    return it == assetPoolMap.end() ? nullptr : it->second.Get();
}

ObjectPool& PoolManager::PoolForObject(const std::shared_ptr<const Orvo::Template>& protoform) {
    if (!protoform)
        throw std::invalid_argument("PoolForObject needs a template");
    if (ObjectPool* pool = FindPool(*protoform))
        return *pool;
    Orvo::SceneObject& object = sceneObject().scene().CreateObject(protoform->name() + "Pool");
    object.transform().SetParent(transform(), true);
    auto& pool = object.AddComponent<ObjectPool>();
    pool.protoformAsset = protoform;
    pool.autoExtend = true;
    pools.emplace_back(&pool);
    assetPoolMap[protoform.get()] = Orvo::Ref<ObjectPool>(&pool);
    return pool;
}

void PoolManager::RemoveObjectPool(ObjectPool* pool) {
    if (!pool)
        return;
    Orvo::Ref<ObjectPool> ref(pool);
    std::erase(pools, ref);
    std::erase_if(assetPoolMap, [&](const auto& entry) { return entry.second == ref; });
    // A template that is gone can no longer give its instance id, so the entry is then searched
    // for by its pool.
    if (Orvo::SceneObject* protoform = pool->protoform.Get())
        poolMap.erase(protoform->GetInstanceID());
    else
        std::erase_if(poolMap, [&](const auto& entry) { return entry.second == ref; });
}

} // namespace Modules::General::Obsolete
