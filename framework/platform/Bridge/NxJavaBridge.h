#pragma once

#include "framework/core/Abstraction/IScheduler.h"

#include <functional>

namespace Orvo {
class JavaRuntime;
}

namespace Modules::General {

// Where the native bridge's calls go: the process-wide Java VM, or the one a test gives. Also hands out the
// framework scheduler to code that may run on a Java thread.
// Thread-safe.
class NxJavaBridge {
public:
    static Orvo::JavaRuntime& Runtime();
    // The VM's main thread (the thread dispatcher marks it; before that, the thread that made the VM).
    // Unlike ThreadDispatcher::IsMainThread, never true for every thread.
    static bool IsMainThread();

    // The bridge and the thread dispatcher use `runtime` (null: the process-wide one), and every class
    // handle the facades kept is forgotten, so the next call opens its class in the new VM.
    static void UseRuntime(Orvo::JavaRuntime* runtime);

    // The framework scheduler. On the main thread it is made when missing; on any other thread only an
    // existing one is used (a scene object cannot be made there): InvalidOperationException without one.
    static Abstraction::IScheduler& MainThreadScheduler();

    // Facade state that UseRuntime clears.
    static void AddReset(std::function<void()> reset);
};

} // namespace Modules::General
