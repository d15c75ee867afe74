#pragma once

#include "engine/scene/Ref.h"

#include <memory>
#include <typeindex>

namespace Orvo {
class Component;
class Object;
class SceneObject;
} // namespace Orvo

namespace Modules::General::Pool {

class UnitGroup;

enum class PoolUnitStateType { None = 0, Idle = 1, Work = 2 };

// What a pool hands out: a copy of a template scene object, a component on such a copy, or a plain object.
// Engine targets are held by handle (the scene owns them), plain ones by the unit.
struct PoolTarget {
    Orvo::Ref<Orvo::Object> engineObject;
    std::shared_ptr<void> plainObject;
    std::type_index type = typeid(void);

    // The address that identifies the target in its pool's marks.
    const void* Identity() const;
};

class PoolUnit {
public:
    PoolUnit(PoolTarget target, UnitGroup* parentList) : target(std::move(target)), parentList(parentList) {}

    PoolTarget target;
    UnitGroup* parentList;
    PoolUnitStateType State = PoolUnitStateType::Idle;

    // The target if it is a scene object, the owning object if it is a component, else null.
    Orvo::SceneObject* GetTargetGo() const;
    void SetParentList(UnitGroup* list) { parentList = list; }
    // Back to its group, when it has one.
    void Restore();
};

} // namespace Modules::General::Pool
