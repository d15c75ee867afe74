/*
 * Works out which address and which scene object stand for a pooled target, and passes a unit's
 * restore on to its group.
 */
#include "framework/pools/PoolUnit.h"

#include "engine/scene/SceneObject.h"
#include "framework/pools/UnitGroup.h"

namespace Modules::General::Pool {

const void* PoolTarget::Identity() const {
    if (plainObject)
        return plainObject.get();
    // The cast yields the complete object's address, the same form Pool::Restore looks up.
    if (Orvo::Object* o = engineObject.Get())
        return dynamic_cast<const void*>(o);
    return nullptr;
}

Orvo::SceneObject* PoolUnit::GetTargetGo() const {
    // A null here fails both casts and ends in the final return.
    Orvo::Object* o = target.engineObject.Get();
    if (auto* go = dynamic_cast<Orvo::SceneObject*>(o))
        return go;
    if (auto* c = dynamic_cast<Orvo::Component*>(o))
        return &c->sceneObject();
    return nullptr;
}

void PoolUnit::Restore() {
    if (parentList)
        parentList->RestoreUnit(*this);
}

} // namespace Modules::General::Pool
