#pragma once

#include <functional>
#include <memory>

namespace Modules::Analytics {

// The worker that takes SDK calls off the main thread: jobs run one after another on one background
// thread, in the order they were posted. Thread-safe.
class AnalyticsWorker {
public:
    static AnalyticsWorker& Instance();

    void Post(std::function<void()> job);
    // Returns once every job posted before the call has run (tests, benchmarks, shutdown).
    void WaitUntilIdle();

    AnalyticsWorker();
    ~AnalyticsWorker();
    AnalyticsWorker(const AnalyticsWorker&) = delete;
    AnalyticsWorker& operator=(const AnalyticsWorker&) = delete;

private:
    struct State;
    std::unique_ptr<State> state;
};

} // namespace Modules::Analytics
