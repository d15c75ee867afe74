#include "platform/desktop/sdk/AppDependencyCheckStandIn.h"

#include <mutex>
#include <thread>
#include <vector>

namespace Orvo {

struct AppDependencyCheckStandIn::State {
    mutable std::mutex mutex;
    std::string status = Available;
    bool debugLogging = false;
    std::vector<std::thread> workers;
};

AppDependencyCheckStandIn::AppDependencyCheckStandIn() : state(std::make_shared<State>()) {}

AppDependencyCheckStandIn::~AppDependencyCheckStandIn() {
    WaitUntilIdle();
}

AppDependencyCheckStandIn& AppDependencyCheckStandIn::Default() {
    static auto* service = new AppDependencyCheckStandIn();
    return *service;
}

void AppDependencyCheckStandIn::SetStatus(std::string status) {
    std::lock_guard lock(state->mutex);
    state->status = std::move(status);
}

void AppDependencyCheckStandIn::CheckAndFixDependencies(std::function<void(const std::string&)> done) {
    std::lock_guard lock(state->mutex);
    state->workers.emplace_back([s = state, done = std::move(done)] {
        std::string status;
        {
            std::lock_guard inner(s->mutex);
            status = s->status;
        }
        if (done)
            done(status);
    });
}

void AppDependencyCheckStandIn::SetDebugLogging(bool enabled) {
    std::lock_guard lock(state->mutex);
    state->debugLogging = enabled;
}

bool AppDependencyCheckStandIn::IsDebugLogging() const {
    std::lock_guard lock(state->mutex);
    return state->debugLogging;
}

void AppDependencyCheckStandIn::WaitUntilIdle() {
    for (;;) {
        std::vector<std::thread> running;
        {
            std::lock_guard lock(state->mutex);
            running.swap(state->workers);
        }
        if (running.empty())
            return;
        for (std::thread& worker : running)
            worker.join();
    }
}

} // namespace Orvo
