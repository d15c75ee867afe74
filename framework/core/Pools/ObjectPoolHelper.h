#pragma once

#include "framework/core/Pools/ObjectPool.h"

#include <memory>

namespace Orvo {
class SceneObject;
class Template;
} // namespace Orvo

namespace Modules::General::Obsolete {

class ObjectPoolHelper {
public:
    // A copy of `t` through its pool (one made on demand when `autocreatepool`); a plain copy named as `t`
    // when there is no engine running, no pool, or an exhausted pool that does not extend.
    static Orvo::SceneObject& Clone(Orvo::SceneObject& t, bool autocreatepool = true,
                                    const ObjectPool::PreAction& preAction = nullptr);
    // The same for a template asset, through the pool of that asset; the plain copy is built into the active
    // scene. Null when the asset cannot be built (logged) or nothing runs.
    static Orvo::SceneObject* Clone(const std::shared_ptr<const Orvo::Template>& t,
                                    bool autocreatepool = true,
                                    const ObjectPool::PreAction& preAction = nullptr);
    // Back to its pool, or destroyed when it is not poolable.
    static void ReturnToPool(Orvo::SceneObject& t);
};

} // namespace Modules::General::Obsolete
