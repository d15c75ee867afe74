#pragma once

#include <functional>
#include <memory>
#include <string>

namespace Orvo {

// The vendor SDK's check-and-fix of its own dependencies on the desktop: answers on a worker thread with a
// status name, "Available" unless a test (or a developer) sets another. Keeps the debug-logging switch the
// SDK offers. Thread-safe.
class AppDependencyCheckStandIn {
public:
    static constexpr const char* Available = "Available";

    static AppDependencyCheckStandIn& Default();
    ~AppDependencyCheckStandIn();

    void SetStatus(std::string status);
    // `done(status name)` on a worker thread.
    void CheckAndFixDependencies(std::function<void(const std::string& status)> done);
    void SetDebugLogging(bool enabled);
    bool IsDebugLogging() const;
    void WaitUntilIdle();

private:
    struct State;
    std::shared_ptr<State> state;
    AppDependencyCheckStandIn();
};

} // namespace Orvo
