/*
 * Turns a registration into nested call sites: an inner one that produces the object from an
 * instance, a factory or a constructor, and around it one that applies the lifetime. To choose a
 * constructor, it asks the engine for the call sites of the registered parameters and hands the
 * chain along, so nested builds share it. A type added while it is still in the chain ends the
 * build with an exception.
 */
#include "framework/core/ServiceLocator/CallSiteFactory.h"

#include "framework/core/Exceptions.h"
#include "framework/core/ServiceLocator/ServiceEntity.h"
#include "framework/core/ServiceLocator/ServiceProviderEngine.h"
#include "framework/core/ServiceLocator/ServiceProviderEngineScope.h"
#include "framework/core/ServiceLocator/ServiceProviderUtilities.h"

#include <algorithm>
#include <unordered_set>

namespace Modules::General::ServiceLocator {

std::unique_ptr<ICallSite> CallSiteFactory::CreateCallSite(const ServiceEntity& entity,
                                                           ServiceProviderEngineScope& scope,
                                                           CallSiteChain* chain) {
    // An instance wins over a factory, and a factory over a type. It returns before ApplyLifetime
    // because there is nothing to create or cache.
    if (entity.ImplementationInstance)
        return std::make_unique<ConstantCallSite>(entity.ImplementationInstance);
    std::unique_ptr<ICallSite> site;
    if (entity.ImplementationFactory)
        site = std::make_unique<FactoryCallSite>(entity.ImplementationFactory);
    else if (entity.ImplementationType)
        site = CreateConstructorCallSite(entity.ImplementationType, scope, chain);
    else
        throw InvalidOperationException(ServiceProviderUtilities::InvalidServiceDescriptor);
    // The key is the implementation type, not the service type, so two scoped services with the
    // same implementation type share one object per scope.
    return ApplyLifetime(std::move(site), entity.ImplementationType, entity.Lifetime);
}

std::unique_ptr<ICallSite> CallSiteFactory::ApplyLifetime(std::unique_ptr<ICallSite> site, Type cacheKey,
                                                          ServiceLifetime lifetime) {
    if (site->Kind() == CallSiteKind::Constant)
        return site;
    switch (lifetime) {
    case ServiceLifetime::Singleton:
        return std::make_unique<SingletonCallSite>(std::move(site), cacheKey);
    case ServiceLifetime::Scoped:
        return std::make_unique<ScopedCallSite>(std::move(site), cacheKey);
    case ServiceLifetime::Transient:
        return std::make_unique<TransientCallSite>(std::move(site));
    }
    throw ArgumentOutOfRangeException("descriptorLifetime");
}

std::unique_ptr<ICallSite> CallSiteFactory::CreateConstructorCallSite(Type implementationType,
                                                                      ServiceProviderEngineScope& scope,
                                                                      CallSiteChain* chain) {
    const auto& constructors = implementationType.Constructors();
    if (constructors.empty())
        throw InvalidOperationException(ServiceProviderUtilities::NoConstructorMatch(implementationType));
    // A lone parameterless constructor has no dependencies, so it needs neither a choice nor an
    // entry in the chain.
    if (constructors.size() == 1 && constructors.front().parameterTypes.empty())
        return std::make_unique<ActivatorCallSite>(implementationType, constructors.front());

    // Pointers rather than copies, because the finished call site keeps a reference to the chosen
    // constructor.
    std::vector<const Reflection::ConstructorInfo*> candidates;
    for (const auto& constructor : constructors)
        candidates.push_back(&constructor);
    // Longest parameter list first, so the first satisfiable candidate is the one with the most
    // parameters; equal lengths keep their listed order.
    std::stable_sort(candidates.begin(), candidates.end(), [](const auto* a, const auto* b) {
        return a->parameterTypes.size() > b->parameterTypes.size();
    });

    CallSiteChain ownChain;
    // A top-level build starts its own chain; a nested one continues the caller's, without which a
    // cycle through several types would go unseen.
    CallSiteChain& activeChain = chain ? *chain : ownChain;
    activeChain.Add(implementationType);

    const bool allowDefaults = scope.Engine.Options().AllowToInjectDefaults;
    const Reflection::ConstructorInfo* best = nullptr;
    std::unordered_set<Type> bestParameterTypes;
    for (const auto* candidate : candidates) {
        bool satisfiable = true;
        for (Type parameterType : candidate->parameterTypes) {
            // The check stands before `allowDefaults` so that parameter call sites are built, and
            // cycles found, even when a missing registration is acceptable.
            if (!CheckCircularDependency(parameterType, scope, activeChain) && !allowDefaults) {
                satisfiable = false;
                break;
            }
        }
        if (!satisfiable)
            continue;
        if (!best) {
            best = candidate;
            bestParameterTypes.insert(best->parameterTypes.begin(), best->parameterTypes.end());
            continue;
        }
        // A further satisfiable constructor may only use types the best one takes: beside (A, B),
        // (A) is fine, but (C) is ambiguous and throws.
        for (Type parameterType : candidate->parameterTypes) {
            if (!bestParameterTypes.contains(parameterType))
                throw InvalidOperationException(ServiceProviderUtilities::AmbiguousConstructor(
                    implementationType, best->Signature(implementationType),
                    candidate->Signature(implementationType)));
        }
    }
    if (!best)
        throw InvalidOperationException(ServiceProviderUtilities::CannotResolveService(implementationType));

    // Only types still being built may stay in the chain: in X(B, C), both B and C may depend on D
    // without forming a cycle.
    activeChain.Remove(implementationType);
    return std::make_unique<ConstructorCallSite>(*best, best->parameterTypes);
}

// The result says whether the type can be supplied from registrations; a cycle shows as an
// exception from the nested build, not as false.
bool CallSiteFactory::CheckCircularDependency(Type serviceType, ServiceProviderEngineScope& scope,
                                              CallSiteChain& chain) {
    ServiceProviderEngine& engine = scope.Engine;
    ServiceEntityCollection exact = engine.GetServiceEntityCollection(serviceType);
    if (!exact.Empty()) {
        // Resolve answers a single request with the last registration, so that is the one built
        // here.
        engine.GetServiceCallSite(*exact.Last(), scope, &chain);
        return true;
    }
    if (serviceType.IsList()) {
        ServiceEntityCollection elements = engine.GetServiceEntityCollection(serviceType.ElementType());
        if (!elements.Empty()) {
            // A list request resolves each element registration, so all of them are built and
            // checked.
            for (int i = 0; i < elements.Count(); ++i)
                engine.GetServiceCallSite(*elements[i], scope, &chain);
            return true;
        }
    }
    return false;
}

} // namespace Modules::General::ServiceLocator
