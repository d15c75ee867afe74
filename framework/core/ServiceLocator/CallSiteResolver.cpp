/*
 * Answers a request by walking the registration's call site: the outer site settles whether a
 * cached object will do, and the inner one makes a new object if not. A constructor site sends its
 * parameters back through the engine, so one request can nest others. Cached objects live in the
 * scopes, and a singleton's is also remembered on its site.
 */
#include "framework/core/ServiceLocator/CallSiteResolver.h"

#include "framework/core/ServiceLocator/ServiceEntity.h"
#include "framework/core/ServiceLocator/ServiceProviderEngine.h"
#include "framework/core/ServiceLocator/ServiceProviderEngineScope.h"

namespace Modules::General::ServiceLocator {

Object CallSiteResolver::Resolve(Type serviceType, ServiceProviderEngineScope& scope) {
    ServiceProviderEngine& engine = scope.Engine;
    if (ServiceEntity* exact = engine.GetLastServiceEntity(serviceType)) {
        // A singleton made once answers from any scope without a walk of its call site.
        if (const Object* known = exact->KnownSingleton())
            return *known;
        return engine.GetServiceCallSite(*exact, scope, nullptr).Accept(*this, scope);
    }
    if (serviceType.IsList()) {
        ServiceEntityCollection elements = engine.GetServiceEntityCollection(serviceType.ElementType());
        if (!elements.Empty()) {
            std::vector<Object> objects;
            objects.reserve(elements.Count());
            // Each element follows its own lifetime, so one list may mix cached and new objects.
            for (int i = 0; i < elements.Count(); ++i)
                objects.push_back(
                    engine.GetServiceCallSite(*elements[i], scope, nullptr).Accept(*this, scope));
            return serviceType.Info()->MakeList(std::move(objects));
        }
    }
    return nullptr; // also for a list of nothing: null, not an empty list
}

Object CallSiteResolver::VisitTransientCallSite(const TransientCallSite& site,
                                                ServiceProviderEngineScope& scope) {
    Object service = site.CallSite->Accept(*this, scope);
    // A transient is not cached; with the option off the scope is not told of it and cannot
    // dispose it.
    if (scope.Engine.Options().CaptureDisposableTransientServices)
        scope.CaptureDisposable(service);
    return service;
}

Object CallSiteResolver::VisitCached(const ScopedCallSite& site, ServiceProviderEngineScope& scope) {
    // Held while the object is made, so two threads asking one scope get one object.
    std::lock_guard lock(scope.Lock());
    if (const Object* cached = scope.FindResolved(site.CacheKey))
        return *cached;
    // Nothing is stored until this returns, so if it throws, the next request tries again.
    Object service = site.CallSite->Accept(*this, scope);
    scope.CaptureDisposable(service);
    scope.AddResolved(site.CacheKey, service);
    return service;
}

Object CallSiteResolver::VisitScopedCallSite(const ScopedCallSite& site, ServiceProviderEngineScope& scope) {
    return VisitCached(site, scope);
}

Object CallSiteResolver::VisitSingletonCallSite(const SingletonCallSite& site,
                                                ServiceProviderEngineScope& scope) {
    if (const Object* known = site.Resolved())
        return *known;
    // Made in the root scope whichever scope asks, so its scoped dependencies come from the root
    // too and do not end with the asking scope. Threads that passed the check above together meet
    // at the root's lock and get the same object.
    Object service = VisitCached(site, scope.Engine.RootScope());
    site.Remember(service);
    return service;
}

Object CallSiteResolver::VisitActivatorCallSite(const ActivatorCallSite& site, ServiceProviderEngineScope&) {
    return site.constructor.invoke({});
}

Object CallSiteResolver::VisitConstructorCallSite(const ConstructorCallSite& site,
                                                  ServiceProviderEngineScope& scope) {
    std::vector<Object> arguments;
    arguments.reserve(site.serviceTypes.size());
    // Arguments are passed by position, so the order of `serviceTypes` must be kept. Each is
    // requested in the current scope, where its own lifetime decides whether it is shared.
    for (Type serviceType : site.serviceTypes)
        arguments.push_back(scope.Engine.GetService(serviceType, scope));
    return site.constructorInfo.invoke(arguments);
}

Object CallSiteResolver::VisitConstantCallSite(const ConstantCallSite& site, ServiceProviderEngineScope&) {
    return site.implementationInstance;
}

Object CallSiteResolver::VisitFactoryCallSite(const FactoryCallSite& site,
                                              ServiceProviderEngineScope& scope) {
    return site.implementationFactory(scope);
}

} // namespace Modules::General::ServiceLocator
