#include "framework/host/InteropServices/PInvokeCallbacks.h"

#include <map>
#include <mutex>

namespace Modules::Vrex::InteropServices::PInvoke {

namespace {

struct Handles {
    std::mutex mutex;
    std::map<std::intptr_t, std::shared_ptr<CallbackWrapper>> live;
    // Never reused: a late call through a freed handle must not reach a newer wrapper.
    std::intptr_t next = 1;
};

Handles& Table() {
    static Handles table;
    return table;
}

} // namespace

std::intptr_t CallbackWrapper::ToIntPtr() {
    auto& table = Table();
    std::lock_guard lock(table.mutex);
    if (handle != 0 && table.live.count(handle))
        return handle;
    handle = table.next++;
    table.live.emplace(handle, shared_from_this());
    return handle;
}

void CallbackWrapper::Dispose() {
    std::shared_ptr<CallbackWrapper> released;
    auto& table = Table();
    std::lock_guard lock(table.mutex);
    auto found = table.live.find(handle);
    if (found != table.live.end() && found->second.get() == this) {
        released = std::move(found->second);
        table.live.erase(found);
    }
    handle = 0;
}

std::shared_ptr<CallbackWrapper> CallbackWrapper::Lookup(std::intptr_t ptr) {
    if (ptr == 0)
        return nullptr;
    auto& table = Table();
    std::lock_guard lock(table.mutex);
    auto found = table.live.find(ptr);
    return found == table.live.end() ? nullptr : found->second;
}

void CallbackWrapper::Free(std::intptr_t ptr) {
    std::shared_ptr<CallbackWrapper> released;
    auto& table = Table();
    std::lock_guard lock(table.mutex);
    auto found = table.live.find(ptr);
    if (found != table.live.end()) {
        released = std::move(found->second);
        table.live.erase(found);
    }
}

int CallbackWrapper::LiveHandleCount() {
    auto& table = Table();
    std::lock_guard lock(table.mutex);
    return static_cast<int>(table.live.size());
}

} // namespace Modules::Vrex::InteropServices::PInvoke
