#include "engine/base/ProcessState.h"

#include <algorithm>
#include <mutex>
#include <utility>
#include <vector>

namespace Orvo {

namespace {

struct Entry {
    uint64_t id;
    std::function<void()> reset;
};

struct Registry {
    std::mutex mutex;
    std::vector<Entry> entries; // in registration order, ids rising
    uint64_t nextId = 1;
    bool resetting = false;
};

// Never destroyed: registrations held in statics may go after it at exit.
Registry& R() {
    static Registry* registry = new Registry;
    return *registry;
}

} // namespace

ProcessState::Registration::Registration(std::function<void()> reset) {
    Registry& r = R();
    std::lock_guard lock(r.mutex);
    id = r.nextId++;
    r.entries.push_back({id, std::move(reset)});
}

ProcessState::Registration::Registration(Registration&& other) noexcept : id(std::exchange(other.id, 0)) {}

ProcessState::Registration& ProcessState::Registration::operator=(Registration&& other) noexcept {
    if (this != &other) {
        Registration gone(std::move(*this));
        id = std::exchange(other.id, 0);
    }
    return *this;
}

ProcessState::Registration::~Registration() {
    if (id == 0)
        return;
    Registry& r = R();
    std::lock_guard lock(r.mutex);
    auto found =
        std::find_if(r.entries.begin(), r.entries.end(), [this](const Entry& e) { return e.id == id; });
    if (found != r.entries.end())
        r.entries.erase(found);
}

void ProcessState::ResetAll() {
    Registry& r = R();
    uint64_t below;
    {
        std::lock_guard lock(r.mutex);
        if (r.resetting)
            return;
        r.resetting = true;
        below = r.nextId;
    }
    // The lock is not held while a reset runs: resets touch other state, which may register or unregister.
    // Each round runs, newest first, what was registered before it began; a later round takes what the
    // resets of the earlier ones registered.
    uint64_t from = 0;
    while (true) {
        std::vector<uint64_t> round;
        {
            std::lock_guard lock(r.mutex);
            for (const Entry& e : r.entries)
                if (e.id >= from && e.id < below)
                    round.push_back(e.id);
            if (round.empty()) {
                r.resetting = false;
                return;
            }
        }
        for (auto id = round.rbegin(); id != round.rend(); ++id) {
            std::function<void()> reset;
            {
                std::lock_guard lock(r.mutex);
                auto found = std::find_if(r.entries.begin(), r.entries.end(),
                                          [&](const Entry& e) { return e.id == *id; });
                if (found == r.entries.end())
                    continue; // unregistered by an earlier reset of this round
                reset = found->reset;
            }
            try {
                reset();
            } catch (...) {
                std::lock_guard lock(r.mutex);
                r.resetting = false;
                throw;
            }
        }
        std::lock_guard lock(r.mutex);
        from = below;
        below = r.nextId;
    }
}

} // namespace Orvo
