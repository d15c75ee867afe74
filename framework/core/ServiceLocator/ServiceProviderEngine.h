#pragma once

#include "framework/core/ServiceLocator/CallSiteFactory.h"
#include "framework/core/ServiceLocator/CallSiteResolver.h"
#include "framework/core/ServiceLocator/IServiceContainer.h"
#include "framework/core/ServiceLocator/ServiceContainerOptions.h"
#include "framework/core/ServiceLocator/ServiceEntityCollection.h"
#include "framework/core/ServiceLocator/ServiceProviderEngineScope.h"

#include <atomic>
#include <memory>
#include <mutex>
#include <unordered_map>

namespace Modules::General::ServiceLocator {

class ServiceEntity;

// The registry and resolver behind a ServiceContainer.
// Thread-safe: one lock guards the registry; call sites and scopes lock themselves.
class ServiceProviderEngine final : public IServiceContainer {
public:
    explicit ServiceProviderEngine(const ServiceContainerOptions& options);
    ~ServiceProviderEngine() override;
    ServiceProviderEngine(const ServiceProviderEngine&) = delete;
    ServiceProviderEngine& operator=(const ServiceProviderEngine&) = delete;

    int Count() override;
    void AddService(const IServiceDescriptor& serviceDescriptor) override;
    bool RemoveService(const IServiceDescriptor& serviceDescriptor) override;
    Object GetService(Type serviceType) override;
    std::unique_ptr<IServiceScope> CreateScope() override;
    void Dispose() override;

    Object GetService(Type serviceType, ServiceProviderEngineScope& scope);
    ICallSite& GetServiceCallSite(ServiceEntity& entity, ServiceProviderEngineScope& scope,
                                  CallSiteChain* chain);
    ServiceEntityCollection GetServiceEntityCollection(Type abstractionType);
    // The registration a single request for the type answers (the one bound last), or null. Registrations
    // live as long as the engine, also once removed, so the pointer stays valid outside the lock.
    ServiceEntity* GetLastServiceEntity(Type abstractionType);

    const ServiceContainerOptions& Options() const { return options; }
    ServiceProviderEngineScope& RootScope() { return *rootScope; }

private:
    void ThrowIfDisposed() const;
    const ServiceEntityCollection& CollectionOf(Type abstractionType); // registry lock held
    void PublishLastEntities();                                        // registry lock held

    CallSiteFactory callSiteFactory;
    CallSiteResolver callSiteResolver;
    std::mutex registryLock;
    std::unordered_map<Type, std::shared_ptr<ServiceEntity>> implementations;
    std::unordered_map<Type, ServiceEntityCollection> bindings;
    std::vector<std::shared_ptr<ServiceEntity>> retired;
    // What a single request finds under each abstraction, republished on every change of `bindings` so
    // requests read it without the registry lock. Superseded tables go with the engine: a reader may still
    // hold one, and changes are rare (registration at start-up, the first request of a type).
    struct LastEntities {
        std::unordered_map<Type, ServiceEntity*> entities;
    };
    std::atomic<const LastEntities*> lastEntities{nullptr};
    std::vector<std::unique_ptr<const LastEntities>> publishedLastEntities;
    std::atomic<bool> isDisposed{false};
    ServiceContainerOptions options;
    std::unique_ptr<ServiceProviderEngineScope> rootScope;
};

} // namespace Modules::General::ServiceLocator
