/*
 * Hands out reusable units, one group per template, and remembers which unit each target belongs
 * to. TakeObject finds or makes the group and asks it for a unit; Restore turns the target into an
 * address and looks it up in unitGroupMark. That map holds raw pointers to units owned by the
 * groups, so a unit must be unmarked before it is freed.
 */
#pragma once

#include "framework/pools/UnitGroup.h"

#include <cstdint>
#include <map>
#include <memory>
#include <type_traits>
#include <utility>

namespace Modules::General::Pool {

class PoolManager;

// Units grouped by template. Main thread only.
class Pool {
public:
    // A template that is an engine object is keyed by its instance id, anything else by its address.
    using TemplateKey = std::pair<bool, std::uintptr_t>;

    // Keeps the manager's address, so the manager must outlive the pool.
    explicit Pool(PoolManager& manager) : poolManager(&manager) {}

    PoolManager* poolManager;
    std::map<TemplateKey, std::unique_ptr<UnitGroup>> poolCache;
    // Filled when a unit is registered, not when it is taken. Giving back an already idle target
    // therefore still returns true, though nothing moves.
    std::map<const void*, PoolUnit*> unitGroupMark;
    bool restoreComponentsByDefault = true;

    int CreatedCount() const { return createdCount; }

    Orvo::SceneObject* TakeScenePiece(Orvo::SceneObject& protoform) {
        return TakeObject<Orvo::SceneObject>(&protoform);
    }
    template <class T, class P>
    T* TakeObject(P* protoform) {
        return GetUnitGroup<T>(protoform).template TakeUnit<T>();
    }
    template <class T, class P>
    UnitGroup& GetUnitGroup(P* protoform) {
        // The key comes from the template alone, so asking with another T returns the same group.
        TemplateKey key = GetInstanceId(protoform);
        auto it = poolCache.find(key);
        if (it != poolCache.end())
            return *it->second;
        auto group = std::make_unique<UnitGroup>(*this);
        // Only an engine object becomes the group's template; for a plain P the group keeps none.
        // SetTemplate takes a non-const pointer, hence the cast.
        if constexpr (std::is_base_of_v<Orvo::Object, std::remove_cv_t<P>>)
            group->SetTemplate(const_cast<std::remove_cv_t<P>*>(protoform));
        // The default is read once, when the group is made.
        group->SetRestoreComponents(restoreComponentsByDefault);
        return *poolCache.emplace(key, std::move(group)).first->second;
    }
    void SetRestoreComponentsByDefault(bool value, bool applyForAlreadyCreatedGroups);
    template <class T, class P>
    void SetRestoreComponentsForObject(P* protoform, bool value) {
        // Makes the group if there is none yet, so the value can be set before the first take.
        GetUnitGroup<T>(protoform).SetRestoreComponents(value);
    }

    // Gives the target back; false when it is not a unit of this pool.
    template <class T>
    bool Restore(T* target) {
        // The dynamic_cast gives the address of the complete object, so a target passed through a
        // base pointer still matches its mark. It needs a polymorphic type; others use their
        // address as it stands.
        if constexpr (std::is_polymorphic_v<T>)
            return RestoreByIdentity(dynamic_cast<const void*>(target));
        else
            return RestoreByIdentity(static_cast<const void*>(target));
    }
    template <class P>
    void ClearGroup(P* protoform, bool clearWorkList) {
        ClearGroupByKey(GetInstanceId(protoform), clearWorkList);
    }
    // True when every group was dropped.
    bool Clear(bool clearWorkList);

    void MarkUnit(const void* target, PoolUnit& holder) { unitGroupMark[target] = &holder; }
    void UnmarkUnit(const void* target) { unitGroupMark.erase(target); }

    static TemplateKey GetInstanceId(const Orvo::Object* protoform);
    // Chosen for pointers that do not convert to Orvo::Object*. For derived classes the other
    // overload wins, as a conversion to a base pointer ranks above one to void*.
    static TemplateKey GetInstanceId(const void* protoform) {
        return {false, reinterpret_cast<std::uintptr_t>(protoform)};
    }

    void OnTookUnit(PoolUnit& unit);
    void OnRestoreUnit(PoolUnit& unit, bool restoreComponents);

private:
    // UnitGroup adjusts createdCount directly as it registers and destroys units.
    friend class UnitGroup;
    bool RestoreByIdentity(const void* target);
    void ClearGroupByKey(TemplateKey key, bool clearWorkList);
    int createdCount = 0;
};

} // namespace Modules::General::Pool
