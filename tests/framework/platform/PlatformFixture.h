#pragma once

#include "engine/prefs/Prefs.h"
#include "framework/core/Debug/BuildInfo.h"
#include "framework/core/Scheduling/Scheduler.h"
#include "framework/core/Scheduling/ThreadDispatcher.h"
#include "framework/core/Singletons/OrvoSingleton.h"
#include "framework/platform/Activity/NxActivity.h"
#include "framework/platform/Bridge/NxJavaBridge.h"
#include "framework/platform/Reachability/ReachabilityHandler.h"
#include "framework/platform/SystemManagers/NxSystemPopupManager.h"
#include "platform/desktop/android/JavaRuntime.h"
#include "platform/desktop/android/NxToolsetDesktop.h"
#include "tests/engine/scene/SceneFixture.h"

#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace Modules::General::Testing {

// An engine on a manual clock with its own Java VM carrying the desktop native library; the bridge and the
// thread dispatcher use that VM. Callbacks come on the VM's Java thread; Drain waits for them.
struct PlatformFixture : Orvo::Testing::SceneFixture {
    Orvo::JavaRuntime java;
    Orvo::NxToolsetDesktop library{java};

    PlatformFixture() {
        Orvo::Prefs::Close();
        NxJavaBridge::UseRuntime(&java);
        ThreadDispatcher::Initialize();
        // Java-thread callbacks hand work to the main thread through it; the app makes it at start-up.
        Scheduler::Instance();
        BuildInfo::SetDebugBuild(true);
    }
    ~PlatformFixture() override {
        java.Thread().WaitUntilIdle();
        NxJavaBridge::UseRuntime(nullptr);
        Orvo::Prefs::Close();
    }

    void Drain() { java.Thread().WaitUntilIdle(); }

    // The journal's calls into Java of one kind and member.
    std::vector<Orvo::JavaCallRecord> Calls(Orvo::JavaCallRecord::Kind kind, const std::string& member = {}) {
        std::vector<Orvo::JavaCallRecord> found;
        for (const Orvo::JavaCallRecord& record : java.Journal())
            if (record.kind == kind && (member.empty() || record.member == member))
                found.push_back(record);
        return found;
    }
    std::vector<Orvo::JavaCallRecord> StaticCalls(const std::string& member) {
        return Calls(Orvo::JavaCallRecord::Kind::CallStatic, member);
    }

    template <class F>
    static void OnWorker(F&& work) {
        std::thread worker(std::forward<F>(work));
        worker.join();
    }
};

// What a handler received, with the thread each call came on. Thread-safe.
template <class T>
struct Received {
    std::mutex mutex;
    std::vector<T> values;
    std::vector<std::thread::id> threads;

    void Add(T value) {
        std::lock_guard lock(mutex);
        values.push_back(std::move(value));
        threads.push_back(std::this_thread::get_id());
    }
    std::vector<T> Values() {
        std::lock_guard lock(mutex);
        return values;
    }
    std::vector<std::thread::id> Threads() {
        std::lock_guard lock(mutex);
        return threads;
    }
};

} // namespace Modules::General::Testing
