#pragma once

#include "framework/core/ServiceLocator/IServiceDescriptor.h"

#include <functional>
#include <memory>
#include <vector>

namespace Modules::General::ServiceLocator {

// ServiceDescriptor<T>: a registration keyed by T, also when its instance is of a subclass.
// ServiceDescriptor<> (untyped): keyed by the type given, or by the instance's run-time type.
template <class TImplementation = void>
class ServiceDescriptor : public IServiceDescriptor {
public:
    using Factory = std::function<std::shared_ptr<TImplementation>(IServiceProvider&)>;

    ServiceDescriptor(ServiceLifetime lifetime, std::vector<ServiceBinding> bindings)
        : lifetime(lifetime), bindings(std::move(bindings)) {}
    ServiceDescriptor(ServiceLifetime lifetime, std::vector<ServiceBinding> bindings,
                      Factory implementationFactory)
        : lifetime(lifetime), bindings(std::move(bindings)),
          factory(ServiceFactory::Typed<TImplementation>(std::move(implementationFactory))) {}
    ServiceDescriptor(std::shared_ptr<TImplementation> implementationInstance,
                      std::vector<ServiceBinding> bindings)
        : lifetime(ServiceLifetime::Singleton), bindings(std::move(bindings)),
          instance(std::move(implementationInstance)) {}

    ServiceLifetime Lifetime() const override { return lifetime; }
    Type ImplementationType() const override { return Type::Of<TImplementation>(); }
    std::vector<ServiceBinding> Bindings() const override { return bindings; }
    Object ImplementationInstance() const override { return Object::Of(instance); }
    ServiceFactory ImplementationFactory() const override { return factory; }

private:
    ServiceLifetime lifetime;
    std::vector<ServiceBinding> bindings;
    std::shared_ptr<TImplementation> instance;
    ServiceFactory factory;
};

template <>
class ServiceDescriptor<void> : public IServiceDescriptor {
public:
    ServiceDescriptor(ServiceLifetime lifetime, Type implementationType, std::vector<ServiceBinding> bindings)
        : lifetime(lifetime), implementationType(implementationType), bindings(std::move(bindings)) {}
    ServiceDescriptor(ServiceLifetime lifetime, Type implementationType, std::vector<ServiceBinding> bindings,
                      ServiceFactory implementationFactory)
        : lifetime(lifetime), implementationType(implementationType), bindings(std::move(bindings)),
          factory(std::move(implementationFactory)) {}
    ServiceDescriptor(Object implementationInstance, std::vector<ServiceBinding> bindings)
        : lifetime(ServiceLifetime::Singleton), implementationType(implementationInstance.GetType()),
          bindings(std::move(bindings)), instance(std::move(implementationInstance)) {}

    ServiceLifetime Lifetime() const override { return lifetime; }
    Type ImplementationType() const override { return implementationType; }
    std::vector<ServiceBinding> Bindings() const override { return bindings; }
    Object ImplementationInstance() const override { return instance; }
    ServiceFactory ImplementationFactory() const override { return factory; }

private:
    ServiceLifetime lifetime;
    Type implementationType;
    std::vector<ServiceBinding> bindings;
    Object instance;
    ServiceFactory factory;
};

} // namespace Modules::General::ServiceLocator
