#pragma once

#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>
#include <thread>

namespace Orvo {

// The simulated Java thread on which the native library delivers its callbacks, as a device does: one
// worker that runs posted tasks in order, never the main thread. In synchronous mode (simple tests) a
// posted task runs at once on the posting thread.
// Thread-safe: tasks may be posted from any thread.
class JavaThread {
public:
    using Task = std::function<void()>;

    JavaThread() = default;
    // Runs what is still queued, then stops.
    ~JavaThread();
    JavaThread(const JavaThread&) = delete;
    JavaThread& operator=(const JavaThread&) = delete;

    // An exception that leaves a task is logged and the thread goes on with the next task.
    void Post(Task task);
    // Blocks until every task posted so far has run. Refused on the Java thread itself (it would wait
    // forever).
    void WaitUntilIdle();

    void SetSynchronous(bool synchronous);
    bool IsSynchronous() const;
    bool IsCurrent() const;
    // Empty until the worker has started (it starts with the first asynchronous post).
    std::thread::id Id() const;

private:
    void Run();
    static void RunGuarded(const Task& task);

    mutable std::mutex mutex;
    std::condition_variable wake;
    std::condition_variable idle;
    std::deque<Task> queue;
    bool running = false; // a task is executing right now
    bool stopping = false;
    bool synchronous = false;
    std::thread worker;
    std::thread::id workerId;
};

} // namespace Orvo
