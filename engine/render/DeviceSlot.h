#pragma once

#include <atomic>
#include <cstdint>
#include <memory>

namespace Orvo {

// What a render backend keeps for one mesh or texture (buffers, texture names, its journal entry). It goes
// with the resource; a copy of the resource starts without one and gets a new id.
class DeviceSlot {
public:
    DeviceSlot() : id(NextId()) {}
    DeviceSlot(const DeviceSlot&) : id(NextId()) {}
    DeviceSlot& operator=(const DeviceSlot&) {
        owner = nullptr;
        data.reset();
        return *this;
    }

    uint64_t Id() const { return id; }

    // For the backend: data is its own when owner is the backend.
    const void* owner = nullptr;
    std::shared_ptr<void> data;

private:
    static uint64_t NextId() {
        static std::atomic<uint64_t> next{1};
        return next++;
    }
    uint64_t id;
};

} // namespace Orvo
