#pragma once

#include "engine/scene/Ref.h"
#include "framework/pools/Pool.h"

#include <map>
#include <memory>
#include <string>

namespace Orvo {
class Transform;
}

namespace Modules::General::Pool {

// Named pools of reusable units, one manager per process. Working units sit under the "Work" anchor, idle
// ones under the inactive "Idle" anchor; both live in a "PoolManager" object of the scene that was active
// when they were made, and are made again when that scene has gone. Main thread only.
class PoolManager {
public:
    static PoolManager& Instance();

    // The default pool "Pool".
    class Pool& Pool();
    Orvo::Transform* WorkAnchor();
    Orvo::Transform* IdleAnchor();

    class Pool& MakePool(const std::string& poolName);
    class Pool* GetPool(const std::string& poolName);
    void ClearPoolGroup(const std::string& poolName, Orvo::SceneObject* protoform, bool clearWorkList);
    template <class P>
    void ClearGroup(const std::string& poolName, P* protoform, bool clearWorkList) {
        if (class Pool* pool = GetPool(poolName))
            pool->ClearGroup(protoform, clearWorkList);
    }
    void ClearPool(const std::string& poolName, bool clearWorkList);

private:
    PoolManager() = default;
    void EnsureAnchors();

    static std::unique_ptr<PoolManager>& InstanceSlot();
    std::map<std::string, std::unique_ptr<class Pool>> pools;
    class Pool* defaultPool = nullptr;
    Orvo::Ref<Orvo::Transform> workAnchor;
    Orvo::Ref<Orvo::Transform> idleAnchor;
};

} // namespace Modules::General::Pool
