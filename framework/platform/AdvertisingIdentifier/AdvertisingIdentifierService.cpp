/*
 * Looks up the advertising identifier through the store's native method, caches it and hands it to
 * callers. GetAdvertisingIdentifier answers from the cache when it can; otherwise it does the
 * lookup on the calling thread and passes the result through Deliver. The asynchronous variant and
 * start-up both build on that method. The mutex guards the cached string and is released before
 * callbacks run.
 */
#include "framework/platform/AdvertisingIdentifier/AdvertisingIdentifierService.h"

#include "framework/core/Initialization/InitQueueServiceRegistry.h"
#include "framework/platform/Bridge/NxAndroidJavaSingletone.h"

#include <atomic>
#include <chrono>
#include <memory>
#include <thread>

namespace Modules::General {

namespace NativeUtilities {
// The native library's utilities class, "com.nxtoolset.Utilities.Utilities".
struct Utilities {};
} // namespace NativeUtilities
using NativeUtilities::Utilities;

std::string AdvertisingIdentifierService::AdvertisingIdentifier() const {
    std::lock_guard guard(lock);
    return advertisingIdentifier;
}

// Stores first and calls back after unlocking, so the callback can read AdvertisingIdentifier()
// without deadlocking and already sees the new value.
void AdvertisingIdentifierService::Deliver(const std::string& identifier, const Callback& callback) {
    {
        std::lock_guard guard(lock);
        advertisingIdentifier = identifier;
    }
    if (callback)
        callback(identifier);
}

void AdvertisingIdentifierService::GetAdvertisingIdentifier(Callback callback, bool shouldResetCachedId) {
    std::string kept;
    {
        std::lock_guard guard(lock);
        if (shouldResetCachedId)
            advertisingIdentifier.clear();
        // Copied out so that the callback below runs without the lock. An empty string means
        // nothing is cached, which is also how a requested reset forces a new lookup.
        kept = advertisingIdentifier;
    }
    if (!kept.empty()) {
        if (callback)
            callback(kept);
        return;
    }
    // Counts only calls that got past the cache.
    ++lookups;
    // The desktop engine has no identifier facility of its own, so the store's native lookup answers.
    std::string identifier = DefaultAdvertisingId;
    switch (storeTarget) {
    case AndroidTarget::GooglePlay:
        identifier =
            NxAndroidJavaSingletone<Utilities>::CallStatic<std::string>(GetGooglePlayAdvertisingIdMethodName);
        break;
    case AndroidTarget::Amazon:
        identifier =
            NxAndroidJavaSingletone<Utilities>::CallStatic<std::string>(GetAmazonAdvertisingIdMethodName);
        break;
    default: // Huawei without its services registered here, and every other store
        break;
    }
    // An empty native answer leaves the cache empty, so the next call looks up again.
    Deliver(identifier, callback);
}

std::future<std::string>
AdvertisingIdentifierService::GetAdvertisingIdentifierAsync(int delay, bool shouldResetCachedId) {
    // Shared ownership lets the flag outlive this function for both the callback and the waiting
    // thread.
    auto called = std::make_shared<std::atomic<bool>>(false);
    GetAdvertisingIdentifier([called](const std::string&) { *called = true; }, shouldResetCachedId);
    // The lookup above calls back before it returns, so the wait normally ends at its first check.
    // The thread uses this, so the service must outlive it; destroying the last future from
    // std::async waits for the thread. The result is whatever the cache holds at that point.
    return std::async(std::launch::async, [this, called, delay] {
        while (!*called)
            std::this_thread::sleep_for(std::chrono::milliseconds(delay));
        return AdvertisingIdentifier();
    });
}

void AdvertisingIdentifierService::InitializeService(ServiceLocator::IServiceContainer&,
                                                     CompleteCallback onCompleteCallback, ErrorCallback) {
    // Needs no callback, as it only fills the cache. The lookup is over when this returns, so
    // completion is signalled after it.
    GetAdvertisingIdentifier({}, false);
    if (onCompleteCallback)
        onCompleteCallback();
}

void RegisterAdvertisingIdentifierService() {
    static std::once_flag once;
    // Repeated calls register the service once; if registration throws, call_once lets a later
    // call try again.
    std::call_once(once, [] { InitQueueServiceRegistry::Register<AdvertisingIdentifierService>(); });
}

} // namespace Modules::General
