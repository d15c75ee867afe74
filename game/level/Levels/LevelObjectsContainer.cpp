/*
 * Turns a template index from a level record into a live level object. The catalogue loads once,
 * and each index then resolves through its item to a template, to that template's pool and to a
 * copy popped from it. Pools are remembered by index, so the item's link is loaded only while no
 * pool is known.
 */
#include "game/level/Levels/LevelObjectsContainer.h"

#include "engine/base/Log.h"
#include "engine/base/ProcessState.h"
#include "engine/resources/Resources.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Template.h"
#include "framework/core/Pools/PoolManager.h"
#include "framework/core/Singletons/OrvoSingleton.h"
#include "game/level/Objects/LevelObject.h"

#include <optional>

namespace Tumblix::Level {

LevelObjectsContainer& LevelObjectsContainer::Asset() {
    static std::unique_ptr<LevelObjectsContainer> asset;
    // Registered once, on the first call; a process reset drops the catalogue together with its
    // remembered pools, and the next call loads it again.
    static const Orvo::ProcessState::Registration reset = Orvo::ProcessState::OnReset([] { asset.reset(); });
    if (!asset) {
        std::optional<LevelObjectsContainer> loaded =
            Orvo::Resources::Load<LevelObjectsContainer>(ResourcePath);
        if (!loaded)
            Orvo::Log::Error(std::string("The level-object catalogue '") + ResourcePath +
                             "' is missing or broken: no level object can be built");
        // An empty catalogue is kept after a failed load too, so the load is not repeated on every
        // call.
        asset =
            std::make_unique<LevelObjectsContainer>(loaded ? std::move(*loaded) : LevelObjectsContainer{});
    }
    return *asset;
}

std::vector<std::int32_t> LevelObjectsContainer::Indexes() const {
    std::vector<std::int32_t> indexes;
    indexes.reserve(items.size());
    for (const Item& item : items)
        indexes.push_back(item.Index);
    return indexes;
}

LevelObject* LevelObjectsContainer::Get(std::int32_t index) {
    const Item* item = nullptr;
    // The first item wins when two share an index.
    for (const Item& candidate : items)
        if (candidate.Index == index) {
            item = &candidate;
            break;
        }
    if (!item) {
        Orvo::Log::Error("LevelObjectsContainer has no item with index " + std::to_string(index));
        return nullptr;
    }
    // The lookup inserts an empty entry for a new index, which is why the failure path below
    // erases it again.
    Modules::General::Obsolete::ObjectPool* pool = objectPools[index].Get();
    if (!pool) {
        std::shared_ptr<const Orvo::Template> asset = Orvo::Template::Load(item->Link);
        if (!asset) {
            Orvo::Log::Error("LevelObjectsContainer item " + std::to_string(index) + " names no template ('" +
                             item->Link + "')");
            objectPools.erase(index);
            return nullptr;
        }
        pool = &Modules::General::Obsolete::PoolManager::Instance()->PoolForObject(asset);
        objectPools[index] = pool;
    }
    Orvo::SceneObject* copy = pool->Pop();
    if (!copy)
        return nullptr;
    auto* object = copy->GetComponent<LevelObject>();
    if (!object)
        Orvo::Log::Error("LevelObjectsContainer item " + std::to_string(index) + " ('" + item->Link +
                         "') has no LevelObject on its root");
    return object;
}

} // namespace Tumblix::Level
