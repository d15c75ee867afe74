#include "engine/scene/Object.h"

namespace Orvo {

Object::Object() : instanceId(nextInstanceId++) {
    if (!freeSlots.empty()) {
        slot = freeSlots.back();
        freeSlots.pop_back();
    } else {
        slot = static_cast<uint32_t>(slots.size());
        slots.push_back({});
    }
    slots[slot].object = this;
    generation = slots[slot].generation;
}

Object::~Object() {
    Slot& s = slots[slot];
    s.object = nullptr;
    // Generation 0 is never handed out, so a default Ref can never match a slot.
    if (++s.generation == 0)
        s.generation = 1;
    freeSlots.push_back(slot);
}

} // namespace Orvo
