/*
 * Keeps the units of one template in an idle list and a work list, which own them. Register
 * creates, counts and marks a unit, RestoreUnit moves it from work to idle and then tells the
 * pool, and ClearList undoes what Register did.
 */
#include "framework/pools/UnitGroup.h"

#include "engine/base/Log.h"
#include "framework/core/Pools/ObjectCloner.h"
#include "framework/pools/Pool.h"

#include <algorithm>

namespace Modules::General::Pool {

void UnitGroup::SetTemplate(Orvo::Object* newTemplate) {
    if (template_) {
        Orvo::Log::Error("You can't reset the template!");
        return;
    }
    // A component stands for the object it sits on. Any other kind of object leaves template_
    // empty, and CopyTemplate then returns null.
    if (auto* go = dynamic_cast<Orvo::SceneObject*>(newTemplate))
        template_ = Orvo::Ref<Orvo::SceneObject>(go);
    else if (auto* c = dynamic_cast<Orvo::Component*>(newTemplate))
        template_ = Orvo::Ref<Orvo::SceneObject>(&c->sceneObject());
}

Orvo::SceneObject* UnitGroup::CopyTemplate() {
    Orvo::SceneObject* source = template_.Get();
    if (!source)
        return nullptr;
    return &Obsolete::ObjectCloner::Clone(*source);
}

Orvo::Component* UnitGroup::FirstComponent(Orvo::SceneObject& copy) {
    // The Transform comes first on every object, as the engine's base component query finds it.
    return copy.GetComponent<Orvo::Component>();
}

std::unique_ptr<PoolUnit> UnitGroup::Register(PoolTarget target) {
    if (!target.engineObject && !target.plainObject)
        return nullptr;
    auto unit = std::make_unique<PoolUnit>(std::move(target), this);
    ++pool->createdCount;
    // The mark holds the unit's own address, which does not change when its unique_ptr moves
    // between lists.
    pool->MarkUnit(unit->target.Identity(), *unit);
    return unit;
}

void UnitGroup::OnTook(PoolUnit& unit) {
    pool->OnTookUnit(unit);
}

void UnitGroup::RestoreUnit(PoolUnit& unit) {
    // A second restore of the same unit ends here, so it cannot enter the idle list twice.
    if (unit.State != PoolUnitStateType::Work)
        return;
    auto it = std::find_if(workList.begin(), workList.end(), [&](const auto& u) { return u.get() == &unit; });
    if (it == workList.end())
        return;
    // Moved first, so the erase below removes only an empty pointer and the unit lives on.
    idleList.push_back(std::move(*it));
    workList.erase(it);
    unit.State = PoolUnitStateType::Idle;
    // Comes last, with lists and State settled, so a component that gives its unit back again from
    // Restore meets the State check above.
    pool->OnRestoreUnit(unit, restoreComponents);
}

void UnitGroup::ClearList(std::vector<std::unique_ptr<PoolUnit>>& poolUnits) {
    while (!poolUnits.empty()) {
        PoolUnit& unit = *poolUnits.back();
        // Must precede both the destruction, since Identity reads the live target, and pop_back,
        // which frees the unit the mark points to.
        pool->UnmarkUnit(unit.target.Identity());
        if (Orvo::SceneObject* go = unit.GetTargetGo())
            Orvo::Destroy(*go);
        --pool->createdCount;
        poolUnits.pop_back();
    }
}

bool UnitGroup::Clear(bool clearWorkList) {
    ClearList(idleList);
    if (clearWorkList)
        ClearList(workList);
    // False tells the pool to keep this group, because working units still point to it through
    // parentList.
    return workList.empty();
}

} // namespace Modules::General::Pool
