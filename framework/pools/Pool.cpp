/*
 * Finds the group or unit behind a key or target and moves scene objects between the manager's two
 * anchors. Giving a target back goes through unitGroupMark to its unit, from there to the unit's
 * group, and returns here in OnRestoreUnit.
 */
#include "framework/pools/Pool.h"

#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "framework/pools/IPoolRestorable.h"
#include "framework/pools/PoolManager.h"

#include <vector>

namespace Modules::General::Pool {

Pool::TemplateKey Pool::GetInstanceId(const Orvo::Object* protoform) {
    if (!protoform)
        return {false, 0};
    // The cast through unsigned avoids sign extension: a 32-bit id of -2 becomes 4294967294. The
    // true flag keeps ids apart from plain addresses with the same number.
    return {true, static_cast<std::uintptr_t>(static_cast<unsigned>(protoform->GetInstanceID()))};
}

void Pool::SetRestoreComponentsByDefault(bool value, bool applyForAlreadyCreatedGroups) {
    restoreComponentsByDefault = value;
    if (applyForAlreadyCreatedGroups)
        for (auto& [key, group] : poolCache)
            group->SetRestoreComponents(value);
}

bool Pool::RestoreByIdentity(const void* target) {
    auto it = unitGroupMark.find(target);
    if (it == unitGroupMark.end())
        return false;
    it->second->Restore();
    return true;
}

void Pool::ClearGroupByKey(TemplateKey key, bool clearWorkList) {
    auto it = poolCache.find(key);
    if (it == poolCache.end())
        return;
    // A group that still holds working units reports false and stays in the cache.
    if (it->second->Clear(clearWorkList))
        poolCache.erase(it);
}

bool Pool::Clear(bool clearWorkList) {
    // The keys are copied first because ClearGroupByKey erases from poolCache, which would break a
    // loop running over the map itself.
    std::vector<TemplateKey> keys;
    for (auto& [key, group] : poolCache)
        keys.push_back(key);
    for (const TemplateKey& key : keys)
        ClearGroupByKey(key, clearWorkList);
    return poolCache.empty();
}

void Pool::OnTookUnit(PoolUnit& unit) {
    if (Orvo::SceneObject* go = unit.GetTargetGo())
        if (Orvo::Transform* anchor = poolManager->WorkAnchor())
            go->transform().SetParent(anchor, true);
}

void Pool::OnRestoreUnit(PoolUnit& unit, bool restoreComponents) {
    Orvo::SceneObject* go = unit.GetTargetGo();
    if (!go)
        return;
    // Components put themselves in order before the object moves under the idle anchor.
    if (restoreComponents)
        for (IPoolRestorable* restorable : go->GetComponents<IPoolRestorable>())
            restorable->Restore();
    if (Orvo::Transform* anchor = poolManager->IdleAnchor())
        go->transform().SetParent(anchor, true);
}

} // namespace Modules::General::Pool
