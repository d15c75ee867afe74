#pragma once

#include "framework/core/ServiceLocator/CallSiteChain.h"
#include "framework/core/ServiceLocator/CallSites.h"

#include <memory>

namespace Modules::General::ServiceLocator {

class ServiceEntity;

// Builds a registration's call site: chooses its way of producing the object and its constructor, and builds
// the call sites of the constructor's dependencies on the way, which is where cycles are found.
class CallSiteFactory {
public:
    std::unique_ptr<ICallSite> CreateCallSite(const ServiceEntity& entity, ServiceProviderEngineScope& scope,
                                              CallSiteChain* chain);

private:
    std::unique_ptr<ICallSite> CreateConstructorCallSite(Type implementationType,
                                                         ServiceProviderEngineScope& scope,
                                                         CallSiteChain* chain);
    bool CheckCircularDependency(Type serviceType, ServiceProviderEngineScope& scope, CallSiteChain& chain);
    static std::unique_ptr<ICallSite> ApplyLifetime(std::unique_ptr<ICallSite> site, Type cacheKey,
                                                    ServiceLifetime lifetime);
};

} // namespace Modules::General::ServiceLocator
