#pragma once

#include "engine/scene/Ref.h"
#include "engine/scene/SceneObject.h"
#include "framework/pools/PoolUnit.h"

#include <memory>
#include <type_traits>
#include <vector>

namespace Modules::General::Pool {

class Pool;

// Every unit of one template within a pool: idle ones in the order they came back, working ones in the
// order they were taken.
class UnitGroup {
public:
    explicit UnitGroup(Pool& pool) : pool(&pool) {}

    Pool* pool;
    std::vector<std::unique_ptr<PoolUnit>> idleList;
    std::vector<std::unique_ptr<PoolUnit>> workList;
    Orvo::Ref<Orvo::SceneObject> template_;
    bool restoreComponents = true;

    // A component sets its object, a scene object itself, anything else nothing. A second call is refused
    // with an error in the engine log.
    void SetTemplate(Orvo::Object* newTemplate);
    void SetTemplate(const void*) {}
    void SetRestoreComponents(bool value) { restoreComponents = value; }

    // The idle unit that waited longest, or a new one; null when none can be made or it is not a T.
    template <class T>
    T* TakeUnit() {
        std::unique_ptr<PoolUnit> unit;
        if (!idleList.empty()) {
            unit = std::move(idleList.front());
            idleList.erase(idleList.begin());
        } else {
            unit = CreateNewUnit<T>();
            if (!unit)
                return nullptr;
            unit->SetParentList(this);
        }
        PoolUnit& taken = *unit;
        workList.push_back(std::move(unit));
        taken.State = PoolUnitStateType::Work;
        OnTook(taken);
        return As<T>(taken.target);
    }
    void RestoreUnit(PoolUnit& unit);
    // Clears the idle units (and the working ones when asked); true when no unit is left in use.
    bool Clear(bool clearWorkList);
    void ClearList(std::vector<std::unique_ptr<PoolUnit>>& poolUnits);

    template <class T>
    std::unique_ptr<PoolUnit> CreateNewUnit() {
        PoolTarget target;
        if constexpr (std::is_same_v<T, Orvo::SceneObject> || std::is_same_v<T, Orvo::Component>) {
            Orvo::SceneObject* copy = CopyTemplate();
            if (!copy)
                return nullptr;
            if constexpr (std::is_same_v<T, Orvo::SceneObject>)
                target.engineObject = Orvo::Ref<Orvo::Object>(copy);
            else
                target.engineObject = Orvo::Ref<Orvo::Object>(FirstComponent(*copy));
        } else {
            static_assert(!std::is_base_of_v<Orvo::Object, T>,
                          "engine objects come from a template: take a SceneObject or a Component");
            static_assert(std::is_default_constructible_v<T>,
                          "plain units are made by their default constructor");
            target.plainObject = std::make_shared<T>();
        }
        target.type = typeid(T);
        return Register(std::move(target));
    }

private:
    template <class T>
    static T* As(const PoolTarget& target) {
        if constexpr (std::is_base_of_v<Orvo::Object, T>)
            return dynamic_cast<T*>(target.engineObject.Get());
        else
            return target.type == typeid(T) ? static_cast<T*>(target.plainObject.get()) : nullptr;
    }
    Orvo::SceneObject* CopyTemplate();
    static Orvo::Component* FirstComponent(Orvo::SceneObject& copy);
    std::unique_ptr<PoolUnit> Register(PoolTarget target);
    void OnTook(PoolUnit& unit);
};

} // namespace Modules::General::Pool
