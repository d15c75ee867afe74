#pragma once

#include "engine/scene/Behaviour.h"
#include "engine/scene/Ref.h"

namespace Orvo {
class Transform;
}

namespace Modules::General::Obsolete {

class ObjectPool;

// Put on every copy a pool makes: which pool owns it and whether it is parked.
class PoolableObjectInfo : public Orvo::Behaviour {
public:
    Orvo::Ref<ObjectPool> poolReference;
    bool inPool = false;

    // Gives the owning object back to its pool; nothing when it is parked already or its pool is gone.
    void ReturnToPool();
    // The owning pool, after CheckPool.
    ObjectPool* GetPool();
    // Without a live pool, takes (or makes) the manager's pool for this object.
    void CheckPool();
    Orvo::Transform& CachedTransform();

    // Times the object was taken for use; a PoolableReference compares it to notice recycling.
    int usageCount() const { return usages; }
    // Parked and so free for the next Pop.
    bool IsAvailableForPooling() const { return inPool; }

private:
    friend class ObjectPool;
    Orvo::Ref<Orvo::Transform> cachedTransform;
    int usages = 0;
};

} // namespace Modules::General::Obsolete
