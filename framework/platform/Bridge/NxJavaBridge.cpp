/*
 * Picks the Java runtime the bridge talks to, falling back to the default one while no override is
 * set, and keeps a list of reset functions that run when the runtime is switched.
 */
#include "framework/platform/Bridge/NxJavaBridge.h"

#include "framework/core/Exceptions.h"
#include "framework/core/Scheduling/Scheduler.h"
#include "framework/core/Scheduling/ThreadDispatcher.h"
#include "platform/desktop/android/JavaRuntime.h"

#include <atomic>
#include <mutex>
#include <vector>

namespace Modules::General {

namespace {

std::atomic<Orvo::JavaRuntime*> runtimeInUse{nullptr};

struct Resets {
    std::mutex mutex;
    std::vector<std::function<void()>> all;
};
Resets& R() {
    static Resets resets;
    return resets;
}

} // namespace

Orvo::JavaRuntime& NxJavaBridge::Runtime() {
    Orvo::JavaRuntime* runtime = runtimeInUse.load();
    return runtime ? *runtime : Orvo::JavaRuntime::Default();
}

bool NxJavaBridge::IsMainThread() {
    return Runtime().IsMainThread();
}

void NxJavaBridge::UseRuntime(Orvo::JavaRuntime* runtime) {
    // Stored before the resets run, so a class looked up after its handle is dropped is found in
    // the new VM.
    runtimeInUse.store(runtime);
    ThreadDispatcher::SetJavaRuntime(runtime);
    std::vector<std::function<void()>> resets;
    {
        // Only the copy is made under the lock; the resets take locks of their own and may reach
        // AddReset, which locks this same mutex.
        std::lock_guard lock(R().mutex);
        resets = R().all;
    }
    for (const auto& reset : resets)
        reset();
}

Abstraction::IScheduler& NxJavaBridge::MainThreadScheduler() {
    if (IsMainThread())
        return Scheduler::Instance();
    if (Abstraction::IScheduler* scheduler = Scheduler::InstanceIfExist())
        return *scheduler;
    throw InvalidOperationException("There is no scheduler to hand the call to the main thread.");
}

void NxJavaBridge::AddReset(std::function<void()> reset) {
    std::lock_guard lock(R().mutex);
    R().all.push_back(std::move(reset));
}

} // namespace Modules::General
