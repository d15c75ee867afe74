#pragma once

#include "engine/base/Delegate.h"

#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace Modules::General {

// One-shot callbacks waiting under a text key. Main thread.
template <typename T>
class CallbackCache {
public:
    using Callback = Orvo::Delegate<void(const T&)>;

    // A callback already waiting under the key is not added again.
    void AddCallback(std::string_view key, Callback callback) {
        auto& list = callbacks[std::string(key)];
        for (const Callback& held : list)
            if (held == callback)
                return;
        list.push_back(std::move(callback));
    }
    // Calls the key's callbacks in the order added, then forgets the key; false when none waited. A
    // callback that throws leaves the key in place.
    bool Call(std::string_view key, const T& arg) {
        auto it = callbacks.find(key);
        if (it == callbacks.end())
            return false;
        std::vector<Callback> waiting = it->second;
        for (const Callback& callback : waiting)
            callback(arg);
        callbacks.erase(std::string(key));
        return true;
    }
    bool DoesCallersExist(std::string_view key) const { return callbacks.find(key) != callbacks.end(); }
    void RemoveAll(std::string_view key) { callbacks.erase(std::string(key)); }

private:
    std::map<std::string, std::vector<Callback>, std::less<>> callbacks;
};

} // namespace Modules::General
