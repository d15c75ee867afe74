#pragma once

#include "framework/core/ServiceLocator/IServiceContainer.h"
#include "framework/core/ServiceLocator/ServiceContainerOptions.h"

#include <memory>

namespace Modules::General::ServiceLocator {

class ServiceProviderEngine;

// The framework's service container: registrations keyed by implementation type, found under the abstractions
// they are bound to, produced with their lifetime (singleton, scoped, transient).
//
// Ownership: the container owns the objects it creates (through std::shared_ptr; callers may share them) and
// the scopes' caches; it never owns or disposes instances it was given. Scopes and services holding the
// container's own contracts (IServiceProvider, IServiceContainer, IServiceScopeFactory) must not outlive it.
// Destroying an undisposed container disposes it. Thread-safe.
class ServiceContainer final : public IServiceContainer {
public:
    // Null options mean ServiceContainerOptions::Default(). A mode other than RuntimeMultiThread is refused
    // with NotSupportedException("Mode").
    explicit ServiceContainer(const ServiceContainerOptions* options = nullptr);
    explicit ServiceContainer(const ServiceContainerOptions& options) : ServiceContainer(&options) {}
    ~ServiceContainer() override;
    ServiceContainer(const ServiceContainer&) = delete;
    ServiceContainer& operator=(const ServiceContainer&) = delete;

    int Count() override;
    void AddService(const IServiceDescriptor& serviceDescriptor) override;
    bool RemoveService(const IServiceDescriptor& serviceDescriptor) override;
    Object GetService(Type serviceType) override;
    std::unique_ptr<IServiceScope> CreateScope() override;
    void Dispose() override;

    ServiceProviderEngine& Engine() { return *engine; }

private:
    std::unique_ptr<ServiceProviderEngine> engine;
};

} // namespace Modules::General::ServiceLocator
