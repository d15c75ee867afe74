#pragma once

#include "framework/core/Abstraction/IInitializableService.h"
#include "framework/core/Initialization/InitQueueServiceAttribute.h"
#include "framework/core/Platform/NxApplicationStateRegister.h"

#include <functional>
#include <future>
#include <mutex>
#include <string>

namespace Modules::General {

class IAdvertisingIdentifier {
public:
    using Callback = std::function<void(const std::string&)>;
    virtual ~IAdvertisingIdentifier() = default;
    virtual void GetAdvertisingIdentifier(Callback callback, bool shouldResetCachedId = false) = 0;
    // Ready once the identifier was delivered, checking every `delay` milliseconds.
    virtual std::future<std::string> GetAdvertisingIdentifierAsync(int delay,
                                                                   bool shouldResetCachedId = false) = 0;
};

// Finds the device's advertising identifier for the build's store through the native library, keeps it and
// hands it out. Start-up does not wait for it.
class AdvertisingIdentifierService : public IAdvertisingIdentifier,
                                     public Abstraction::IInitializableService {
public:
    using QueueService = InitQueueService<-20000, IAdvertisingIdentifier>;
    static constexpr const char* DefaultAdvertisingId = "00000000-0000-0000-0000-000000000000";
    static constexpr const char* GetGooglePlayAdvertisingIdMethodName = "UtilitiesGetGooglePlayAdvertisingId";
    static constexpr const char* GetAmazonAdvertisingIdMethodName = "UtilitiesGetAmazonAdvertisingId";

    explicit AdvertisingIdentifierService(AndroidTarget storeTarget = PlatformInfo::AndroidTarget())
        : storeTarget(storeTarget) {}

    void GetAdvertisingIdentifier(Callback callback, bool shouldResetCachedId = false) override;
    std::future<std::string> GetAdvertisingIdentifierAsync(int delay,
                                                           bool shouldResetCachedId = false) override;
    void InitializeService(ServiceLocator::IServiceContainer& container, CompleteCallback onCompleteCallback,
                           ErrorCallback onErrorCallback) override;
    static void Initialize() {}

    std::string AdvertisingIdentifier() const;
    // Native lookups made so far (tests).
    int Lookups() const { return lookups; }

private:
    void Deliver(const std::string& identifier, const Callback& callback);

    AndroidTarget storeTarget;
    mutable std::mutex lock;
    std::string advertisingIdentifier;
    int lookups = 0;
};

// Makes the identifier service known to the start-up queue.
void RegisterAdvertisingIdentifierService();

} // namespace Modules::General
