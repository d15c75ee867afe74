#pragma once

#include "framework/core/ServiceLocator/CallSites.h"
#include "framework/core/ServiceLocator/IServiceDescriptor.h"

#include <atomic>
#include <memory>
#include <mutex>
#include <vector>

namespace Modules::General::ServiceLocator {

// The container's own copy of a registration, taken when it is added, with the call site built on first use.
// Thread-safe: the call site is built once under Lock() and read without it afterwards.
class ServiceEntity {
public:
    explicit ServiceEntity(const IServiceDescriptor& descriptor);
    ServiceEntity(const ServiceEntity&) = delete;
    ServiceEntity& operator=(const ServiceEntity&) = delete;

    const ServiceLifetime Lifetime;
    const std::vector<ServiceBinding> Bindings;
    const Type ImplementationType;
    const Object ImplementationInstance;
    const ServiceFactory ImplementationFactory;

    ICallSite* CallSite() const { return callSite.load(std::memory_order_acquire); }
    // The singleton's object once it has been made, else null: what a request answers without walking the
    // call site.
    const Object* KnownSingleton() const {
        const SingletonCallSite* site = singletonSite.load(std::memory_order_acquire);
        return site ? site->Resolved() : nullptr;
    }
    // Keeps the first site stored; a registration's site never changes once built.
    ICallSite& SetCallSite(std::unique_ptr<ICallSite> site);
    std::recursive_mutex& Lock() const { return lock; }

    bool ContainsServiceAbstraction(Type abstractionType) const;
    const ServiceBinding* BindingFor(Type abstractionType) const;
    bool EqualsTo(const IServiceDescriptor& descriptor) const;

private:
    mutable std::recursive_mutex lock;
    std::unique_ptr<ICallSite> ownedCallSite;
    std::atomic<ICallSite*> callSite{nullptr};
    std::atomic<const SingletonCallSite*> singletonSite{nullptr};
};

} // namespace Modules::General::ServiceLocator
