/*
 * Answers dependency checks from worker threads with a status that can be set beforehand. The
 * mutex in State guards the status and the logging switch, and WaitUntilIdle joins the workers.
 */
#include "platform/desktop/sdk/AppDependencyCheckStandIn.h"

#include "platform/desktop/sdk/StandInWorkers.h"

#include <mutex>

namespace Orvo {

struct AppDependencyCheckStandIn::State {
    mutable std::mutex mutex;
    std::string status = Available;
    bool debugLogging = false;
    StandInWorkerThreads workers;
};

AppDependencyCheckStandIn::AppDependencyCheckStandIn() : state(std::make_shared<State>()) {}

// Joins the workers first, so no check is still running when the object goes.
AppDependencyCheckStandIn::~AppDependencyCheckStandIn() {
    WaitUntilIdle();
}

AppDependencyCheckStandIn& AppDependencyCheckStandIn::Default() {
    // Not deleted, so the joining destructor does not run for it at exit.
    static auto* service = new AppDependencyCheckStandIn();
    return *service;
}

void AppDependencyCheckStandIn::SetStatus(std::string status) {
    std::lock_guard lock(state->mutex);
    state->status = std::move(status);
}

void AppDependencyCheckStandIn::CheckAndFixDependencies(std::function<void(const std::string&)> done) {
    state->workers.Start([s = state, done = std::move(done)] {
        std::string status;
        {
            // The status is copied and the lock released before done runs, so done may call
            // SetStatus without deadlock.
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
    state->workers.JoinAll();
}

} // namespace Orvo
