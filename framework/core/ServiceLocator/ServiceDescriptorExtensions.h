#pragma once

#include "framework/core/ServiceLocator/IServiceContainer.h"
#include "framework/core/ServiceLocator/ServiceDescriptor.h"

namespace Modules::General::ServiceLocator {

// One-call registrations of TImplementation bound to TAbstraction. TImplementation must be TAbstraction or
// derive from it; the binding is then known to the type system, so the object can be handed out as either.

namespace Detail {

template <class TImplementation, class TAbstraction>
std::vector<ServiceBinding> BindingTo(ServiceBindingOptions bindingOptions) {
    static_assert(std::is_base_of_v<TAbstraction, TImplementation>,
                  "The implementation type must be the abstraction or derive from it");
    Reflection::DeclareBase<TImplementation, TAbstraction>();
    return {{Type::Of<TAbstraction>(), bindingOptions}};
}

template <class TImplementation, class TAbstraction>
void Add(IServiceContainer& container, ServiceLifetime lifetime, ServiceBindingOptions bindingOptions) {
    container.AddService(ServiceDescriptor<TImplementation>(
        lifetime, BindingTo<TImplementation, TAbstraction>(bindingOptions)));
}

template <class TImplementation, class TAbstraction>
void Add(IServiceContainer& container, ServiceLifetime lifetime,
         typename ServiceDescriptor<TImplementation>::Factory implementationFactory,
         ServiceBindingOptions bindingOptions) {
    container.AddService(
        ServiceDescriptor<TImplementation>(lifetime, BindingTo<TImplementation, TAbstraction>(bindingOptions),
                                           std::move(implementationFactory)));
}

} // namespace Detail

template <class TImplementation, class TAbstraction = TImplementation>
void AddTransientService(IServiceContainer& container,
                         ServiceBindingOptions bindingOptions = ServiceBindingOptions::None) {
    Detail::Add<TImplementation, TAbstraction>(container, ServiceLifetime::Transient, bindingOptions);
}

template <class TImplementation, class TAbstraction = TImplementation>
void AddTransientService(IServiceContainer& container,
                         typename ServiceDescriptor<TImplementation>::Factory implementationFactory,
                         ServiceBindingOptions bindingOptions = ServiceBindingOptions::None) {
    Detail::Add<TImplementation, TAbstraction>(container, ServiceLifetime::Transient,
                                               std::move(implementationFactory), bindingOptions);
}

template <class TImplementation, class TAbstraction = TImplementation>
void AddScopedService(IServiceContainer& container,
                      ServiceBindingOptions bindingOptions = ServiceBindingOptions::None) {
    Detail::Add<TImplementation, TAbstraction>(container, ServiceLifetime::Scoped, bindingOptions);
}

template <class TImplementation, class TAbstraction = TImplementation>
void AddScopedService(IServiceContainer& container,
                      typename ServiceDescriptor<TImplementation>::Factory implementationFactory,
                      ServiceBindingOptions bindingOptions = ServiceBindingOptions::None) {
    Detail::Add<TImplementation, TAbstraction>(container, ServiceLifetime::Scoped,
                                               std::move(implementationFactory), bindingOptions);
}

template <class TImplementation, class TAbstraction = TImplementation>
void AddSingletonService(IServiceContainer& container,
                         ServiceBindingOptions bindingOptions = ServiceBindingOptions::None) {
    Detail::Add<TImplementation, TAbstraction>(container, ServiceLifetime::Singleton, bindingOptions);
}

template <class TImplementation, class TAbstraction = TImplementation>
void AddSingletonService(IServiceContainer& container,
                         std::shared_ptr<TImplementation> implementationInstance,
                         ServiceBindingOptions bindingOptions = ServiceBindingOptions::None) {
    container.AddService(ServiceDescriptor<TImplementation>(
        std::move(implementationInstance), Detail::BindingTo<TImplementation, TAbstraction>(bindingOptions)));
}

template <class TImplementation, class TAbstraction = TImplementation>
void AddSingletonService(IServiceContainer& container,
                         typename ServiceDescriptor<TImplementation>::Factory implementationFactory,
                         ServiceBindingOptions bindingOptions = ServiceBindingOptions::None) {
    Detail::Add<TImplementation, TAbstraction>(container, ServiceLifetime::Singleton,
                                               std::move(implementationFactory), bindingOptions);
}

} // namespace Modules::General::ServiceLocator
