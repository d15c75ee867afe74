/*
 * Keeps a table from an object's handle slot to its part, so that a lookup is normally one index
 * and one check. Awake fills the slot, OnDestroy empties it, and On falls back to a component
 * search when the table has no answer.
 */
#include "game/level/PhysicalSystem/PhysicalBodyPart.h"

#include "engine/scene/SceneObject.h"
#include "engine/scene/TypeRegistry.h"
#include "game/level/PhysicalSystem/PhysicalBody.h"

namespace Tumblix::PhysicalSystem {

PhysicalBody* PhysicalBodyPart::ParentBody() const {
    return parentBody.Get();
}

void PhysicalBodyPart::SetParentBody(PhysicalBody* body) {
    parentBody = body;
}

PhysicalBodyPart* PhysicalBodyPart::On(const Orvo::SceneObject& object) {
    const uint32_t slot = object.handleSlot();
    // A slot number alone proves nothing, as the entry may belong to another object that had the
    // slot before; hence the comparison of the objects themselves.
    if (slot < byObjectSlot.size())
        if (PhysicalBodyPart* part = byObjectSlot[slot].Get(); part && &part->sceneObject() == &object)
            return part;
    // Not awoken yet (or not there at all).
    return object.GetComponent<PhysicalBodyPart>();
}

void PhysicalBodyPart::Awake() {
    const uint32_t slot = sceneObject().handleSlot();
    if (slot >= byObjectSlot.size())
        byObjectSlot.resize(slot + 1);
    // The first part of an object stays its part, as a component search would find it.
    if (PhysicalBodyPart* known = byObjectSlot[slot].Get(); !known || &known->sceneObject() != &sceneObject())
        byObjectSlot[slot] = this;
}

void PhysicalBodyPart::OnDestroy() {
    const uint32_t slot = sceneObject().handleSlot();
    // Only the part that owns the entry clears it. A second part on the same object must not wipe
    // the first one's.
    if (slot < byObjectSlot.size() && byObjectSlot[slot] == Orvo::Ref<PhysicalBodyPart>(this))
        byObjectSlot[slot] = nullptr;
}

void PhysicalBodyPart::RegisterFields(Orvo::TypeRegistry& registry) {
    registry.Register<PhysicalBodyPart>("PhysicalBodyPart")
        .ORVO_FIELD(PhysicalBodyPart, parentBody)
        .ORVO_FIELD(PhysicalBodyPart, shouldBeIgnored);
}

} // namespace Tumblix::PhysicalSystem
