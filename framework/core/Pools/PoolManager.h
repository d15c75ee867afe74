#pragma once

#include "engine/scene/Ref.h"
#include "framework/core/Singletons/OrvoSingleton.h"

#include <map>
#include <memory>
#include <vector>

namespace Orvo {
class SceneObject;
class Template;
class Transform;
} // namespace Orvo

namespace Modules::General::Obsolete {

class ObjectPool;

// One pool per template, made on demand: per live template object, and per template asset (so every holder
// of one asset, in any level, takes copies from one pool). Lives in the scene that was current when it was
// first asked for and dies with it; the next Instance after that makes a new one. Main thread only.
class PoolManager : public SingletonBehaviour<PoolManager> {
public:
    std::vector<Orvo::Ref<ObjectPool>> pools;
    std::map<int, Orvo::Ref<ObjectPool>> poolMap; // by the template's instance id
    // By template asset. The pool holds its asset, so a key cannot be reused while its pool lives.
    std::map<const Orvo::Template*, Orvo::Ref<ObjectPool>> assetPoolMap;
    Orvo::Ref<Orvo::Transform> poolObjectsRoot;

    // The live manager, or a new object "PoolManager" in the active scene.
    static PoolManager* Instance();

    Orvo::Transform& PoolObjectsRoot();
    ObjectPool* FindPool(const Orvo::SceneObject& protoform) const;
    ObjectPool& PoolForObject(Orvo::SceneObject& protoform);
    ObjectPool* FindPool(const Orvo::Template& protoform) const;
    // Throws std::invalid_argument for a null asset.
    ObjectPool& PoolForObject(const std::shared_ptr<const Orvo::Template>& protoform);
    void RemoveObjectPool(ObjectPool* pool);

protected:
    void OnCreated() override;
};

} // namespace Modules::General::Obsolete
