#pragma once

#include "engine/scene/Behaviour.h"

#include <functional>
#include <thread>

namespace Orvo {
class JavaRuntime;
}

namespace Modules::General {

// Knows which thread is the main one and makes calls into the Java side safe from any other: work off the
// main thread is bracketed by attaching that thread to the Java VM and detaching it afterwards.
// Thread-safe: IsMainThread and CheckThreadAttach may be called from any thread.
class ThreadDispatcher final : public Orvo::Behaviour {
public:
    ThreadDispatcher();
    ~ThreadDispatcher() override;

    // Start-up, before the first scene: makes the object "ThreadDispatcher" that survives scene loads, unless
    // a dispatcher exists. Needs a running Engine; the creating thread becomes the main thread.
    static void Initialize();

    // True while no dispatcher exists or none has recorded its thread; else whether it is the main thread.
    static bool IsMainThread(std::thread::id currentThread = std::this_thread::get_id());

    // Runs the callback on the calling thread, attached to the Java VM around it when that is not the main
    // thread. The attachment ends also when the callback throws; the exception reaches the caller.
    static void CheckThreadAttach(const std::function<void()>& callback);

    // The VM calls go through; the process-wide one unless a test gives its own (which must outlive its use).
    static void SetJavaRuntime(Orvo::JavaRuntime* runtime);
};

} // namespace Modules::General
