/*
 * Owns the process's named pools and the two scene anchors their units hang under. Instance makes
 * the manager on first use and a process reset drops it. WorkAnchor and IdleAnchor go through
 * EnsureAnchors on each call, so callers should ask again rather than keep the pointer.
 */
#include "framework/pools/PoolManager.h"

#include "engine/base/ProcessState.h"
#include "engine/scene/Engine.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "framework/core/Singletons/SingletonEngine.h"

namespace Modules::General::Pool {

std::unique_ptr<PoolManager>& PoolManager::InstanceSlot() {
    static std::unique_ptr<PoolManager> instance;
    static const Orvo::ProcessState::Registration reset =
        Orvo::ProcessState::OnReset([] { instance.reset(); });
    return instance;
}

PoolManager& PoolManager::Instance() {
    std::unique_ptr<PoolManager>& slot = InstanceSlot();
    if (!slot) {
        // The constructor is private, so std::make_unique could not call it.
        slot.reset(new PoolManager());
        slot->EnsureAnchors();
    }
    return *slot;
}

void PoolManager::EnsureAnchors() {
    // Losing either anchor rebuilds the pair, so both sit under the same root.
    if (workAnchor && idleAnchor)
        return;
    Orvo::Engine* engine = SingletonEngine();
    // With no engine the anchors stay empty and the next call tries again. Pool tests for null and
    // then leaves the unit's parent alone.
    if (!engine)
        return;
    // The anchors' scene has gone (or this is the first use): what was under them went with it.
    if (Orvo::Transform* old = workAnchor ? workAnchor.Get() : idleAnchor.Get())
        Orvo::Destroy(old->root().sceneObject());
    Orvo::SceneObject& root = engine->CreateObject("PoolManager");
    auto makeAnchor = [&](const char* name) {
        Orvo::SceneObject& anchor = root.scene().CreateObject(name, &root.transform());
        // Zero offset, unit scale and no rotation, so the anchor adds no transform of its own
        // between the root and a unit.
        anchor.transform().SetLocalPosition(Orvo::Vector3::zero());
        anchor.transform().SetLocalScale(Orvo::Vector3::one());
        anchor.transform().SetLocalRotation(Orvo::Quaternion::identity());
        return Orvo::Ref<Orvo::Transform>(&anchor.transform());
    };
    workAnchor = makeAnchor("Work");
    idleAnchor = makeAnchor("Idle");
    // Only the idle anchor is switched off. Pool moves units between the two anchors and does not
    // call SetActive on them itself.
    idleAnchor->sceneObject().SetActive(false);
}

Orvo::Transform* PoolManager::WorkAnchor() {
    EnsureAnchors();
    return workAnchor.Get();
}

Orvo::Transform* PoolManager::IdleAnchor() {
    EnsureAnchors();
    return idleAnchor.Get();
}

// The class keyword is needed because this method hides the type of the same name.
class Pool& PoolManager::Pool() {
    if (!defaultPool)
        defaultPool = &MakePool("Pool");
    return *defaultPool;
}

class Pool& PoolManager::MakePool(const std::string& poolName) {
    // A name already in use returns its existing pool, so MakePool("Pool") and Pool() give the
    // same object.
    auto it = pools.find(poolName);
    if (it == pools.end())
        it = pools.emplace(poolName, std::make_unique<class Pool>(*this)).first;
    return *it->second;
}

class Pool* PoolManager::GetPool(const std::string& poolName) {
    auto it = pools.find(poolName);
    return it == pools.end() ? nullptr : it->second.get();
}

void PoolManager::ClearPoolGroup(const std::string& poolName, Orvo::SceneObject* protoform,
                                 bool clearWorkList) {
    // Looks the pool up without making it, so an unknown name leaves pools unchanged.
    if (class Pool* pool = GetPool(poolName))
        pool->ClearGroup(protoform, clearWorkList);
}

void PoolManager::ClearPool(const std::string& poolName, bool clearWorkList) {
    auto it = pools.find(poolName);
    if (it == pools.end())
        return;
    // While working units remain, the pool must stay, since giving them back needs its groups and
    // marks. With clearWorkList true those units are destroyed too and the pool goes.
    if (it->second->Clear(clearWorkList)) {
        // Reset before the erase frees the pool; otherwise Pool() would return a dangling
        // reference instead of making a new one.
        if (defaultPool == it->second.get())
            defaultPool = nullptr;
        pools.erase(it);
    }
}

} // namespace Modules::General::Pool
