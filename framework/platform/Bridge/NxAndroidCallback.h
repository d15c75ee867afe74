#pragma once

#include "platform/desktop/android/JavaValue.h"

#include <functional>
#include <mutex>

namespace Modules::General {

// A managed callback of any shape behind one native callback proxy, with the time after which it runs.
// A negative (or not-a-number) time runs it at once on the calling thread; otherwise it runs on the main
// thread through the framework scheduler after that many seconds of unscaled time.
// Thread-safe: Setup and DynamicInvoke may race (the Java side calls in on its own thread).
class NxAndroidCallback {
public:
    // Spreads the boxed argument list onto the typed delegate; throws ArgumentException when the list does
    // not fit it.
    using Invoker = std::function<void(const Orvo::JavaArgs& args)>;

    NxAndroidCallback(Invoker callback, float time) : proxyCallback(std::move(callback)), time(time) {}

    void Setup(Invoker callback, float t);
    Invoker ProxyCallback() const;
    float Time() const;

    void DynamicInvoke(const Orvo::JavaArgs& args) const;

private:
    mutable std::mutex mutex;
    Invoker proxyCallback;
    float time;
};

} // namespace Modules::General
