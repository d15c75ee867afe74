/*
 * Keeps the first dispatcher, the main thread's id and an optional Java runtime in process-wide
 * atomics. CheckThreadAttach reads them to choose between a direct call and one inside a Java VM
 * attachment. The constructor records the thread it runs on, so a dispatcher has to be made on the
 * main thread.
 */
#include "framework/core/Scheduling/ThreadDispatcher.h"

#include "engine/scene/Engine.h"
#include "engine/scene/SceneObject.h"
#include "framework/core/Singletons/SingletonEngine.h"
#include "platform/desktop/android/JavaRuntime.h"
#include "platform/desktop/android/JavaThreadAttachment.h"

#include <atomic>

namespace Modules::General {

namespace {

std::atomic<ThreadDispatcher*> instance{nullptr};
// A default id means "not recorded".
std::atomic<std::thread::id> mainThread{};
std::atomic<Orvo::JavaRuntime*> javaRuntime{nullptr};

Orvo::JavaRuntime& Runtime() {
    Orvo::JavaRuntime* runtime = javaRuntime.load();
    return runtime ? *runtime : Orvo::JavaRuntime::Default();
}

} // namespace

ThreadDispatcher::ThreadDispatcher() {
    mainThread.store(std::this_thread::get_id());
    ThreadDispatcher* none = nullptr;
    // The slot is taken only while empty, so a second dispatcher does not replace the first.
    instance.compare_exchange_strong(none, this);
    // The VM keeps the main thread attached for the life of the process; tell it which one that is.
    Runtime().MarkMainThread();
}

ThreadDispatcher::~ThreadDispatcher() {
    ThreadDispatcher* self = this;
    // Succeeds only for the dispatcher that holds the slot; destroying another one leaves the slot
    // and the recorded id alone.
    if (instance.compare_exchange_strong(self, nullptr))
        mainThread.store(std::thread::id());
}

void ThreadDispatcher::Initialize() {
    if (instance.load())
        return;
    Orvo::Engine* engine = SingletonEngine();
    if (!engine)
        return;
    Orvo::SceneObject& object = engine->CreateObject("ThreadDispatcher");
    engine->DontDestroyOnLoad(object);
    object.AddComponent<ThreadDispatcher>();
}

bool ThreadDispatcher::IsMainThread(std::thread::id currentThread) {
    // Without a dispatcher each thread passes as the main one, so CheckThreadAttach runs its
    // callback with no attachment.
    if (!instance.load())
        return true;
    const std::thread::id recorded = mainThread.load();
    return recorded == std::thread::id() || recorded == currentThread;
}

void ThreadDispatcher::CheckThreadAttach(const std::function<void()>& callback) {
    if (IsMainThread(std::this_thread::get_id())) {
        callback();
        return;
    }
    Orvo::JavaThreadAttachment attachment(Runtime());
    callback();
}

void ThreadDispatcher::SetJavaRuntime(Orvo::JavaRuntime* runtime) {
    javaRuntime.store(runtime);
}

} // namespace Modules::General
