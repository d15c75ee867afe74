/*
 * Detects recycling by comparing usage counts. Set records the count held by the object's
 * PoolableObjectInfo, and Get returns the component only while that count is unchanged and the
 * object is not parked. ObjectPool::Pop raises the count, so an object that was returned and taken
 * again no longer matches.
 */
#pragma once

#include "engine/scene/Ref.h"
#include "engine/scene/SceneObject.h"
#include "framework/core/Debug/CustomDebug.h"
#include "framework/core/Pools/PoolableObjectInfo.h"

namespace Modules::General::Obsolete {

// Holds a component of a pooled object and forgets it once that object has gone back and been reused.
template <class T>
class PoolableReference {
public:
    PoolableReference() = default;
    explicit PoolableReference(T* componentOfPoolableObject) { Set(componentOfPoolableObject); }
    PoolableReference(const PoolableReference&) = default;
    PoolableReference& operator=(const PoolableReference&) = default;

    void Reset() {
        _pooledObj = nullptr;
        _objComponent = nullptr;
        _initialUsageCount = 0;
    }
    void Set(T* componentOfPoolableObject) { Set(componentOfPoolableObject, false); }
    void Set(T* componentOfPoolableObject, bool allowNonePoolable) {
        if (!componentOfPoolableObject) {
            Reset();
            return;
        }
        _objComponent = Orvo::Ref<T>(componentOfPoolableObject);
        PoolableObjectInfo* info = componentOfPoolableObject->template GetComponent<PoolableObjectInfo>();
        _pooledObj = Orvo::Ref<PoolableObjectInfo>(info);
        if (info) {
            _initialUsageCount = info->usageCount();
        } else if (allowNonePoolable) {
            _initialUsageCount = 0;
        } else {
            CustomDebug::LogError("Object for PoolableReference must be poolable");
        }
    }
    T* Get() {
        T* component = _objComponent.Get();
        if (!component)
            return nullptr;
        PoolableObjectInfo* info = _pooledObj.Get();
        // Without pool info there is no count to compare, so the component is returned for as long
        // as it lives.
        if (!info)
            return component;
        // With a recorded count of 3, the object is refused while parked, and also after the next
        // Pop, when its count is 4. The Reset below makes the refusal last until the next Set.
        if (info->usageCount() == _initialUsageCount && !info->IsAvailableForPooling())
            return component;
        Reset();
        return nullptr;
    }

private:
    Orvo::Ref<PoolableObjectInfo> _pooledObj;
    int _initialUsageCount = 0;
    Orvo::Ref<T> _objComponent;
};

} // namespace Modules::General::Obsolete
