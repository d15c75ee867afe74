/*
 * Has no fields: what a walk shares lies in the scopes and the singleton sites, and each site
 * calls back the Visit method for its kind.
 */
#pragma once

#include "framework/core/ServiceLocator/CallSites.h"

namespace Modules::General::ServiceLocator {

// Answers requests: finds the registration, then walks its call site in the given scope.
class CallSiteResolver final : public ICallSiteVisitor {
public:
    // With several registrations of a type the last one answers; with none, the result is null,
    // unless it is a list type whose elements are registered.
    Object Resolve(Type serviceType, ServiceProviderEngineScope& scope);

    Object VisitTransientCallSite(const TransientCallSite& site, ServiceProviderEngineScope& scope) override;
    Object VisitScopedCallSite(const ScopedCallSite& site, ServiceProviderEngineScope& scope) override;
    Object VisitSingletonCallSite(const SingletonCallSite& site, ServiceProviderEngineScope& scope) override;
    Object VisitActivatorCallSite(const ActivatorCallSite& site, ServiceProviderEngineScope& scope) override;
    Object VisitConstructorCallSite(const ConstructorCallSite& site,
                                    ServiceProviderEngineScope& scope) override;
    Object VisitConstantCallSite(const ConstantCallSite& site, ServiceProviderEngineScope& scope) override;
    Object VisitFactoryCallSite(const FactoryCallSite& site, ServiceProviderEngineScope& scope) override;

private:
    // Serves both scoped and singleton sites, which differ in the scope passed in: the current one
    // or the root.
    Object VisitCached(const ScopedCallSite& site, ServiceProviderEngineScope& scope);
};

} // namespace Modules::General::ServiceLocator
