#pragma once

#include <functional>
#include <mutex>
#include <thread>
#include <vector>

namespace Orvo {

// The worker threads a stand-in answers on, as the real services answer off the main thread.
// Thread-safe: a worker may start further workers.
class StandInWorkerThreads {
public:
    StandInWorkerThreads() = default;
    StandInWorkerThreads(const StandInWorkerThreads&) = delete;
    StandInWorkerThreads& operator=(const StandInWorkerThreads&) = delete;

    // Runs the work on a thread of its own.
    void Start(std::function<void()> work);
    // Joins every worker started so far and those they start meanwhile, until none is left.
    void JoinAll();

private:
    std::mutex lock;
    std::vector<std::thread> workers;
};

// Joins the worker threads of the process's stand-ins (remote config, dependency check, installations).
// Run once the frames stop and before the engine goes: a callback still running reaches a live scheduler,
// and none is left running into the teardown.
void WaitForStandInWorkers();

} // namespace Orvo
