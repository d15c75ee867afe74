/*
 * Forms small trees walked by double dispatch: a lifetime site owns an inner site that produces
 * the object, and Accept calls the visitor method for the site's own type. The sites hold data and
 * leave the making of objects to the visitor, which gets the scope through Accept. Apart from the
 * object a singleton site remembers, a site does not change after construction, so several threads
 * can walk it at once.
 */
#pragma once

#include "framework/core/ServiceLocator/ServiceFactory.h"
#include "framework/core/ServiceLocator/ServiceLifetime.h"

#include <atomic>
#include <memory>
#include <mutex>
#include <vector>

namespace Modules::General::ServiceLocator {

// Call sites: the recipe a registration's object is made by, built once per registration and walked by
// CallSiteResolver on every request.

class ICallSiteVisitor;
class ServiceProviderEngineScope;

// The first three say how long an object is kept, the rest how it is produced. ApplyLifetime
// relies on the kind to leave constants unwrapped.
enum class CallSiteKind {
    Transient = 0,
    Scope = 1,
    Singleton = 2,
    Activator = 3,
    Constructor = 4,
    Constant = 5,
    Factory = 6,
};

class ICallSite {
public:
    virtual ~ICallSite() = default;
    virtual CallSiteKind Kind() const = 0;
    // Const because one site serves many requests. The scope is only handed on; the visitor may
    // swap it, as it does for singletons.
    virtual Object Accept(ICallSiteVisitor& visitor, ServiceProviderEngineScope& scope) const = 0;
};

// Declared ahead because the visitor names the site classes while their inline Accept methods call
// the visitor.
class ActivatorCallSite;
class ConstructorCallSite;
class ConstantCallSite;
class FactoryCallSite;
class TransientCallSite;
class ScopedCallSite;
class SingletonCallSite;

// One pure method per site class, so a visitor that lacks a method for a newly added kind cannot
// be instantiated.
class ICallSiteVisitor {
public:
    virtual ~ICallSiteVisitor() = default;
    virtual Object VisitTransientCallSite(const TransientCallSite& site,
                                          ServiceProviderEngineScope& scope) = 0;
    virtual Object VisitScopedCallSite(const ScopedCallSite& site, ServiceProviderEngineScope& scope) = 0;
    virtual Object VisitSingletonCallSite(const SingletonCallSite& site,
                                          ServiceProviderEngineScope& scope) = 0;
    virtual Object VisitActivatorCallSite(const ActivatorCallSite& site,
                                          ServiceProviderEngineScope& scope) = 0;
    virtual Object VisitConstructorCallSite(const ConstructorCallSite& site,
                                            ServiceProviderEngineScope& scope) = 0;
    virtual Object VisitConstantCallSite(const ConstantCallSite& site, ServiceProviderEngineScope& scope) = 0;
    virtual Object VisitFactoryCallSite(const FactoryCallSite& site, ServiceProviderEngineScope& scope) = 0;
};

// A new object from the type's public parameterless constructor.
class ActivatorCallSite final : public ICallSite {
public:
    ActivatorCallSite(Type implementationType, const Reflection::ConstructorInfo& constructor)
        : implementationType(implementationType), constructor(constructor) {}
    CallSiteKind Kind() const override { return CallSiteKind::Activator; }
    Object Accept(ICallSiteVisitor& visitor, ServiceProviderEngineScope& scope) const override {
        return visitor.VisitActivatorCallSite(*this, scope);
    }

    const Type implementationType;
    // A reference, not a copy: the type's constructor list must outlive this site.
    const Reflection::ConstructorInfo& constructor;
};

// A new object from the chosen constructor, its parameters resolved on every call.
class ConstructorCallSite final : public ICallSite {
public:
    ConstructorCallSite(const Reflection::ConstructorInfo& constructorInfo, std::vector<Type> serviceTypes)
        : constructorInfo(constructorInfo), serviceTypes(std::move(serviceTypes)) {}
    CallSiteKind Kind() const override { return CallSiteKind::Constructor; }
    Object Accept(ICallSiteVisitor& visitor, ServiceProviderEngineScope& scope) const override {
        return visitor.VisitConstructorCallSite(*this, scope);
    }

    // Held by reference like the activator's, so the type's constructor list must stay in place
    // while the site exists.
    const Reflection::ConstructorInfo& constructorInfo;
    // One entry per constructor parameter in declared order, because the arguments are matched by
    // position.
    const std::vector<Type> serviceTypes;
};

// Hands out the instance given at registration, the same one on every walk. It stands alone, with
// no lifetime site around it.
class ConstantCallSite final : public ICallSite {
public:
    explicit ConstantCallSite(Object implementationInstance)
        : implementationInstance(std::move(implementationInstance)) {}
    CallSiteKind Kind() const override { return CallSiteKind::Constant; }
    Object Accept(ICallSiteVisitor& visitor, ServiceProviderEngineScope& scope) const override {
        return visitor.VisitConstantCallSite(*this, scope);
    }

    const Object implementationInstance;
};

// Calls the registered function on each walk, passing the current scope; the lifetime site around
// it decides how often a walk gets this far.
class FactoryCallSite final : public ICallSite {
public:
    explicit FactoryCallSite(ServiceFactory implementationFactory)
        : implementationFactory(std::move(implementationFactory)) {}
    CallSiteKind Kind() const override { return CallSiteKind::Factory; }
    Object Accept(ICallSiteVisitor& visitor, ServiceProviderEngineScope& scope) const override {
        return visitor.VisitFactoryCallSite(*this, scope);
    }

    const ServiceFactory implementationFactory;
};

// Walks the inner site on every request and caches nothing. Being a site of its own gives the
// visitor a place to offer the new object to the scope for disposal.
class TransientCallSite final : public ICallSite {
public:
    explicit TransientCallSite(std::unique_ptr<ICallSite> callSite) : CallSite(std::move(callSite)) {}
    CallSiteKind Kind() const override { return CallSiteKind::Transient; }
    Object Accept(ICallSiteVisitor& visitor, ServiceProviderEngineScope& scope) const override {
        return visitor.VisitTransientCallSite(*this, scope);
    }

    // Owned by the wrapper, so the whole tree goes when the outermost site is destroyed.
    const std::unique_ptr<ICallSite> CallSite;
};

// One object per scope. The object is stored in the scope under CacheKey, not here, so the same
// site serves all scopes.
class ScopedCallSite : public ICallSite {
public:
    ScopedCallSite(std::unique_ptr<ICallSite> callSite, Type cacheKey)
        : CallSite(std::move(callSite)), CacheKey(cacheKey) {}
    CallSiteKind Kind() const override { return CallSiteKind::Scope; }
    Object Accept(ICallSiteVisitor& visitor, ServiceProviderEngineScope& scope) const override {
        return visitor.VisitScopedCallSite(*this, scope);
    }

    const std::unique_ptr<ICallSite> CallSite;
    // Sites with equal keys share a scope's cached object, even when they belong to different
    // registrations.
    const Type CacheKey;
};

// Derives from the scoped site because a singleton is cached the same way, only in the root scope,
// which lets the visitor pass it to VisitCached.
class SingletonCallSite final : public ScopedCallSite {
public:
    using ScopedCallSite::ScopedCallSite;
    CallSiteKind Kind() const override { return CallSiteKind::Singleton; }
    Object Accept(ICallSiteVisitor& visitor, ServiceProviderEngineScope& scope) const override {
        return visitor.VisitSingletonCallSite(*this, scope);
    }

    // The root scope's object, kept here once known so later requests skip the root scope's lock and map. The
    // root scope only lets go of it when the engine is disposed, and a disposed engine answers nothing.
    const Object* Resolved() const { return resolved.load(std::memory_order_acquire); }
    // Const because it is called during a walk. The first call stores the object and later ones
    // change nothing. `storage` is filled before the release store, so a thread that gets a
    // non-null pointer from Resolved also sees the complete object behind it.
    void Remember(const Object& service) const {
        std::call_once(remembered, [&] {
            storage = service;
            resolved.store(&storage, std::memory_order_release);
        });
    }

private:
    mutable std::once_flag remembered;
    mutable Object storage;
    mutable std::atomic<const Object*> resolved{nullptr};
};

} // namespace Modules::General::ServiceLocator
