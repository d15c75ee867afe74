/*
 * Runs posted jobs one at a time on a single thread that the constructor starts and the destructor
 * joins. One mutex guards the queue and both flags; wake tells the thread about new work or
 * stopping, and idle tells waiters that the queue has run dry. Jobs run with the mutex released,
 * so a job may itself post more.
 */
#include "framework/analytics/AnalyticsWorker.h"

#include "framework/core/Debug/CustomDebug.h"

#include <condition_variable>
#include <deque>
#include <mutex>
#include <thread>

namespace Modules::Analytics {

struct AnalyticsWorker::State {
    std::mutex mutex;
    std::condition_variable wake;
    std::condition_variable idle;
    std::deque<std::function<void()>> jobs;
    bool running = false;
    bool stopping = false;
    std::thread thread;

    void Loop() {
        std::unique_lock lock(mutex);
        for (;;) {
            wake.wait(lock, [&] { return stopping || !jobs.empty(); });
            // An empty queue here means stopping is set, so jobs still queued at destruction run
            // before the thread ends.
            if (jobs.empty())
                return;
            std::function<void()> job = std::move(jobs.front());
            jobs.pop_front();
            // Set under the same lock as the pop, or a waiter could see an empty queue while the
            // last job is still running.
            running = true;
            lock.unlock();
            try {
                job();
            } catch (const std::exception& error) {
                // One bad SDK call must not take the others with it.
                General::CustomDebug::LogError(std::string("Analytics worker job failed: ") + error.what());
            } catch (...) {
                General::CustomDebug::LogError("Analytics worker job failed");
            }
            lock.lock();
            running = false;
            if (jobs.empty())
                idle.notify_all();
        }
    }
};

AnalyticsWorker::AnalyticsWorker() : state(std::make_unique<State>()) {
    state->thread = std::thread([s = state.get()] { s->Loop(); });
}

AnalyticsWorker::~AnalyticsWorker() {
    {
        std::lock_guard lock(state->mutex);
        state->stopping = true;
    }
    state->wake.notify_all();
    state->thread.join();
}

AnalyticsWorker& AnalyticsWorker::Instance() {
    // Never destroyed: jobs may still be posted while statics go away at exit.
    static auto* worker = new AnalyticsWorker();
    return *worker;
}

void AnalyticsWorker::Post(std::function<void()> job) {
    {
        std::lock_guard lock(state->mutex);
        state->jobs.push_back(std::move(job));
    }
    state->wake.notify_one();
}

void AnalyticsWorker::WaitUntilIdle() {
    // A job that waits for idle would wait for its own end, so on the worker thread this returns
    // at once.
    if (std::this_thread::get_id() == state->thread.get_id())
        return;
    std::unique_lock lock(state->mutex);
    state->idle.wait(lock, [&] { return state->jobs.empty() && !state->running; });
}

} // namespace Modules::Analytics
