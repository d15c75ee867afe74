/*
 * Keeps one callback and its delay under a mutex; an invocation copies both out, then either calls
 * straight through or queues the call with the main-thread scheduler.
 */
#include "framework/platform/Bridge/NxAndroidCallback.h"

#include "framework/platform/Bridge/NxAndroidJavaCallback.h"
#include "framework/platform/Bridge/NxJavaBridge.h"

namespace Modules::General {

void NxAndroidCallback::Setup(Invoker callback, float t) {
    std::lock_guard lock(mutex);
    proxyCallback = std::move(callback);
    time = t;
}

NxAndroidCallback::Invoker NxAndroidCallback::ProxyCallback() const {
    std::lock_guard lock(mutex);
    return proxyCallback;
}

float NxAndroidCallback::Time() const {
    std::lock_guard lock(mutex);
    return time;
}

void NxAndroidCallback::DynamicInvoke(const Orvo::JavaArgs& args) const {
    Invoker callback;
    float delay = 0.0f;
    {
        // Held only for the copy: a callback that calls Setup or Time on this object would
        // otherwise deadlock on the non-recursive mutex.
        std::lock_guard lock(mutex);
        callback = proxyCallback;
        delay = time;
    }
    if (!callback)
        return;
    // NaN fails every comparison, hence the negated test; a delay of 0 still goes through the
    // scheduler.
    if (!(delay >= 0.0f)) {
        callback(args);
        return;
    }
    NxJavaBridge::MainThreadScheduler().CallMethodWithDelay(
        NxAndroidJavaCallback::JavaBridgeProxyCallback::DummyTarget(),
        [callback = std::move(callback), args] { callback(args); }, delay, true);
}

} // namespace Modules::General
