#include "platform/desktop/android/JavaThread.h"

#include "engine/base/Log.h"

#include <exception>
#include <stdexcept>

namespace Orvo {

JavaThread::~JavaThread() {
    {
        std::lock_guard lock(mutex);
        stopping = true;
    }
    wake.notify_all();
    if (worker.joinable())
        worker.join();
}

void JavaThread::Post(Task task) {
    std::unique_lock lock(mutex);
    if (synchronous) {
        lock.unlock();
        RunGuarded(task);
        return;
    }
    if (!worker.joinable()) {
        worker = std::thread([this] { Run(); });
        workerId = worker.get_id();
    }
    queue.push_back(std::move(task));
    lock.unlock();
    wake.notify_one();
}

void JavaThread::WaitUntilIdle() {
    if (IsCurrent())
        throw std::logic_error("JavaThread::WaitUntilIdle called on the Java thread");
    std::unique_lock lock(mutex);
    idle.wait(lock, [this] { return queue.empty() && !running; });
}

void JavaThread::SetSynchronous(bool value) {
    std::lock_guard lock(mutex);
    synchronous = value;
}

bool JavaThread::IsSynchronous() const {
    std::lock_guard lock(mutex);
    return synchronous;
}

bool JavaThread::IsCurrent() const {
    std::lock_guard lock(mutex);
    return worker.joinable() && std::this_thread::get_id() == workerId;
}

std::thread::id JavaThread::Id() const {
    std::lock_guard lock(mutex);
    return workerId;
}

void JavaThread::Run() {
    std::unique_lock lock(mutex);
    for (;;) {
        wake.wait(lock, [this] { return stopping || !queue.empty(); });
        if (queue.empty())
            break; // stopping with nothing left to run
        Task task = std::move(queue.front());
        queue.pop_front();
        running = true;
        lock.unlock();
        RunGuarded(task);
        lock.lock();
        running = false;
        if (queue.empty())
            idle.notify_all();
    }
    idle.notify_all();
}

void JavaThread::RunGuarded(const Task& task) {
    // On a device an exception escaping a callback would surface in Java; here it must not end the thread.
    try {
        task();
    } catch (const std::exception& error) {
        Log::Error(std::string("Uncaught exception on the Java thread: ") + error.what());
    } catch (...) {
        Log::Error("Uncaught exception on the Java thread");
    }
}

} // namespace Orvo
