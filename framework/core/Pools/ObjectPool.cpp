#include "framework/core/Pools/ObjectPool.h"

#include "engine/scene/Engine.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Template.h"
#include "engine/scene/Transform.h"
#include "framework/core/Pools/IPoolCallback.h"
#include "framework/core/Pools/ObjectCloner.h"
#include "framework/core/Pools/PoolManager.h"
#include "framework/core/Pools/PoolableObjectInfo.h"

#include <stdexcept>

namespace Modules::General::Obsolete {

namespace {

// The copy itself and, while it is active, its active descendants.
std::vector<IPoolCallback*> CallbacksInHierarchy(const Orvo::SceneObject& go) {
    return go.activeInHierarchy() ? go.GetComponentsInChildren<IPoolCallback>()
                                  : go.GetComponents<IPoolCallback>();
}

} // namespace

void ObjectPool::OnStarted() {
    Parent = Orvo::Ref<Orvo::Transform>(&transform());
    try {
        for (int i = 0; i < preInstantiateCount; ++i)
            Push(CreateNewObject());
    } catch (const std::runtime_error&) {
        // A template asset that cannot be built: logged by the build, the pool starts with what it has.
    }
}

Orvo::SceneObject& ObjectPool::CreateNewObject() {
    Orvo::SceneObject* source = protoform.Get();
    if (!source && !protoformAsset)
        throw std::logic_error("Missing protoform in pool : " + name());
    Orvo::SceneObject* made = nullptr;
    if (source) {
        made = &ObjectCloner::Clone(*source);
        made->SetName(source->name());
    } else {
        // As a copy of a live template: a root of the active scene.
        made = Orvo::Instantiate(*protoformAsset, sceneObject().engine().activeScene());
        if (!made)
            throw std::runtime_error("Template '" + protoformAsset->path() +
                                     "' could not be built in pool : " + name());
    }
    Orvo::SceneObject& copy = *made;
    auto* info = copy.GetComponent<PoolableObjectInfo>();
    if (!info)
        info = &copy.AddComponent<PoolableObjectInfo>();
    info->poolReference = Orvo::Ref<ObjectPool>(this);
    return copy;
}

void ObjectPool::Push(Orvo::SceneObject& go) {
    auto* info = go.GetComponent<PoolableObjectInfo>();
    if (!info) {
        // A foreign object handed to the pool becomes one of its copies rather than being lost.
        info = &go.AddComponent<PoolableObjectInfo>();
        info->poolReference = Orvo::Ref<ObjectPool>(this);
    }
    // Parking twice would put the copy on the stack twice and hand it out twice.
    if (info->inPool)
        return;
    info->inPool = true;
    PushObject(go);
    for (IPoolCallback* callback : CallbacksInHierarchy(go))
        callback->OnReturnToPool();
    for (IPoolCallback* callback : go.GetComponents<IPoolCallback>())
        callback->OnPush();

    Orvo::Transform& t = go.transform();
    t.SetPosition(POOL_POSITION);
    if (Orvo::Transform* parent = Parent.Get()) {
        if (t.parent() != parent)
            t.SetParent(parent, true);
    } else if (PoolManager* manager = PoolManager::Instance()) {
        Orvo::Transform& root = manager->PoolObjectsRoot();
        if (t.parent() != &root)
            t.SetParent(root, true);
    }
    go.SetActive(false);
    currentCount = GetStackLength();
}

Orvo::SceneObject* ObjectPool::Pop(const PreAction& preAction) {
    Orvo::SceneObject* go = PopObject();
    if (!go) {
        if (!autoExtend) {
            currentCount = GetStackLength();
            return nullptr;
        }
        try {
            go = &CreateNewObject();
        } catch (const std::runtime_error&) {
            return nullptr; // the build logged why
        }
    }
    go->SetActive(true);
    if (auto* info = go->GetComponent<PoolableObjectInfo>()) {
        info->inPool = false;
        ++info->usages;
    }
    if (preAction)
        preAction(*go);
    for (IPoolCallback* callback : CallbacksInHierarchy(*go))
        callback->OnCreateFromPool();
    for (IPoolCallback* callback : go->GetComponents<IPoolCallback>())
        callback->OnPop();
    currentCount = GetStackLength();
    return go;
}

int ObjectPool::GetObjectsCount() {
    return GetStackLength();
}

Orvo::SceneObject* ObjectPool::PopObjectForUnload() {
    return PopObject();
}

void ObjectPool::PushObject(Orvo::SceneObject& go) {
    stack.emplace_back(&go);
}

Orvo::SceneObject* ObjectPool::PopObject() {
    // A parked copy destroyed by someone else is skipped, never handed out.
    while (!stack.empty()) {
        Orvo::SceneObject* go = stack.back().Get();
        stack.pop_back();
        if (go && !go->destroyPending())
            return go;
    }
    return nullptr;
}

} // namespace Modules::General::Obsolete
