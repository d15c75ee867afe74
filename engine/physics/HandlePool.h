#pragma once

#include <cstdint>
#include <vector>

namespace Orvo {

// Slots for the world's bodies, colliders and joints, named by (index, generation) handles. A released slot
// is reused with its generation moved on, so an old handle to it reads as invalid. `Rec` carries
// `generation` (starting at 1) and `alive`.
template <class Rec>
class HandlePool {
public:
    // A slot holding a fresh record.
    std::uint32_t Acquire() {
        std::uint32_t slot;
        if (!free.empty()) {
            slot = free.back();
            free.pop_back();
        } else {
            slot = static_cast<std::uint32_t>(records.size());
            records.emplace_back();
        }
        Rec& r = records[slot];
        const std::uint32_t generation = r.generation;
        r = Rec{};
        r.generation = generation;
        r.alive = true;
        return slot;
    }
    // The record stays as the caller left it until the slot is acquired again.
    void Release(std::uint32_t slot) {
        records[slot].alive = false;
        ++records[slot].generation;
        free.push_back(slot);
    }
    bool IsValid(std::uint32_t index, std::uint32_t generation) const {
        return index < records.size() && records[index].alive && records[index].generation == generation;
    }
    // A handle of this pool's world only.
    template <class Id>
    bool IsValid(Id id) const {
        return id.world == world && IsValid(id.index, id.generation);
    }
    template <class Id>
    Id Handle(std::uint32_t slot) const {
        return Id{slot, records[slot].generation, world};
    }
    // The number of the world whose handles this pool names.
    std::uint32_t world = 0;

    Rec& operator[](std::uint32_t slot) { return records[slot]; }
    const Rec& operator[](std::uint32_t slot) const { return records[slot]; }
    std::size_t size() const { return records.size(); }
    auto begin() { return records.begin(); }
    auto end() { return records.end(); }
    auto begin() const { return records.begin(); }
    auto end() const { return records.end(); }

private:
    std::vector<Rec> records;
    std::vector<std::uint32_t> free;
};

} // namespace Orvo
