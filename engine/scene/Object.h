#pragma once

#include <cstdint>
#include <vector>

namespace Orvo {

// Base of everything a Ref can point at (scene objects and components). Each live Object holds a slot in a
// handle table; destroying it bumps the slot's generation, so every Ref to it reads as null afterwards.
// Main thread only.
class Object {
public:
    Object();
    virtual ~Object();
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;

    // Unique among every Object created in this process.
    int GetInstanceID() const { return instanceId; }

    uint32_t handleSlot() const { return slot; }
    uint32_t handleGeneration() const { return generation; }
    // The live object in a slot, or null when the generation no longer matches.
    static Object* Resolve(uint32_t slot, uint32_t generation) {
        if (slot >= slots.size())
            return nullptr;
        const Slot& s = slots[slot];
        return s.generation == generation ? s.object : nullptr;
    }

private:
    struct Slot {
        Object* object = nullptr;
        uint32_t generation = 1;
    };
    static inline std::vector<Slot> slots;
    static inline std::vector<uint32_t> freeSlots;
    static inline int nextInstanceId = 1;

    int instanceId;
    uint32_t slot;
    uint32_t generation;
};

} // namespace Orvo
