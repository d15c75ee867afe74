#pragma once

#include "framework/core/ServiceLocator/IServiceContainer.h"

#include <atomic>
#include <mutex>
#include <unordered_map>
#include <vector>

namespace Modules::General::ServiceLocator {

class ServiceProviderEngine;

// One scope of a container: its cache of scoped objects and the disposable objects it made.
// Thread-safe: cache and capture list are guarded by Lock(), re-entrant for nested creation.
class ServiceProviderEngineScope final : public IServiceScope {
public:
    explicit ServiceProviderEngineScope(ServiceProviderEngine& engine);
    ~ServiceProviderEngineScope() override;
    ServiceProviderEngineScope(const ServiceProviderEngineScope&) = delete;
    ServiceProviderEngineScope& operator=(const ServiceProviderEngineScope&) = delete;

    IServiceContainer& ServiceContainer() override;
    Object GetService(Type serviceType) override;
    // Disposes what the scope made, last made first, once; later requests fail.
    void Dispose() override;

    // Remembers a disposable object for Dispose; answers the object.
    Object CaptureDisposable(Object service);

    std::recursive_mutex& Lock() { return lock; }
    const Object* FindResolved(Type cacheKey) const;
    void AddResolved(Type cacheKey, Object service);

    ServiceProviderEngine& Engine;

private:
    std::atomic<bool> isDisposed{false};
    std::vector<Object> disposables;
    std::unordered_map<Type, Object> resolvedServices;
    std::recursive_mutex lock;
};

} // namespace Modules::General::ServiceLocator
