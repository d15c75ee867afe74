/*
 * Lets calling code describe a service in a chain of calls on a container. A CreateService
 * overload starts the chain with a descriptor, and the setters record type, instance or factory in
 * fields inherited from FluentGeneral and return the same descriptor. Build then fills in an
 * implementation type that was left out: T in the typed form, the instance's own type in the
 * untyped one.
 */
#pragma once

#include "framework/core/ServiceLocator/FluentDescriptorBase.h"

#include <functional>
#include <memory>

namespace Modules::General::ServiceLocator {

// ServiceFluentDescriptor<T>: a fluent registration keyed by T unless told otherwise; its bindings are
// checked at compile time. ServiceFluentDescriptor<> (untyped): types given at run time, as the start-up
// queue has them.
template <class T = void>
class ServiceFluentDescriptor final : public FluentGeneral<ServiceFluentDescriptor<T>> {
    using Base = FluentGeneral<ServiceFluentDescriptor<T>>;

public:
    using Factory = std::function<std::shared_ptr<T>(IServiceProvider&)>;
    using Base::Base;
    using Base::BindTo;

    template <class TAbstraction>
    ServiceFluentDescriptor& BindTo(ServiceBindingOptions bindingOptions = ServiceBindingOptions::None) {
        static_assert(std::is_base_of_v<TAbstraction, T>,
                      "A service can only be bound to a base of its type");
        Reflection::DeclareBase<T, TAbstraction>();
        return BindTo(Type::Of<TAbstraction>(), bindingOptions);
    }
    ServiceFluentDescriptor& SetImplementationInstance(std::shared_ptr<T> instance) {
        this->implementationInstance = Object::Of(std::move(instance));
        return *this;
    }
    // Each call wraps the callback afresh, so two descriptors given the same std::function hold
    // factories that compare unequal. An empty callback gives an empty factory, not one that fails
    // when called.
    ServiceFluentDescriptor& SetImplementationFactory(Factory factory) {
        this->implementationFactory = ServiceFactory::Typed<T>(std::move(factory));
        return *this;
    }

protected:
    // A type set earlier stays; T is only the fallback. The this-> prefix is needed because the
    // base class depends on T, so its members are not found by plain name.
    void Build() override {
        if (!this->implementationType)
            this->implementationType = Type::Of<T>();
    }
};

template <>
class ServiceFluentDescriptor<void> final : public FluentGeneral<ServiceFluentDescriptor<void>> {
    using Base = FluentGeneral<ServiceFluentDescriptor<void>>;

public:
    using Base::Base;
    using Base::BindTo;

    // The implementation class is not known at compile time here, so a wrong abstraction is not
    // caught by a static_assert as in the typed form.
    template <class TAbstraction>
    ServiceFluentDescriptor& BindTo(ServiceBindingOptions bindingOptions = ServiceBindingOptions::None) {
        return BindTo(Type::Of<TAbstraction>(), bindingOptions);
    }
    ServiceFluentDescriptor& SetImplementationType(Type type) {
        implementationType = type;
        return *this;
    }
    template <class TImplementation>
    ServiceFluentDescriptor& SetImplementationType() {
        return SetImplementationType(Type::Of<TImplementation>());
    }
    // The object is answered as it is; make it with Object::From to key it by its run-time class.
    ServiceFluentDescriptor& SetImplementationInstance(Object instance) {
        implementationInstance = std::move(instance);
        return *this;
    }
    ServiceFluentDescriptor& SetImplementationFactory(ServiceFactory factory) {
        implementationFactory = std::move(factory);
        return *this;
    }
    // Gives the callback a new identity. To match by factory later, make one ServiceFactory and
    // pass copies of it to the overload above.
    ServiceFluentDescriptor& SetImplementationFactory(ServiceFactory::Function factory) {
        return SetImplementationFactory(ServiceFactory(std::move(factory)));
    }

protected:
    // A factory alone does not tell the type, so the caller has to set it: the engine's AddService
    // refuses a null implementation type.
    void Build() override {
        if (!implementationType && implementationInstance)
            implementationType = implementationInstance.GetType();
    }
};

// Starting a fluent registration on a container.

inline ServiceFluentDescriptor<> CreateService(IServiceContainer& container) {
    return ServiceFluentDescriptor<>(container);
}
inline ServiceFluentDescriptor<> CreateService(IServiceContainer& container, Type implementationType) {
    // The setter answers an lvalue reference to the temporary, so std::move is what lets the
    // result be move-constructed from it before the temporary ends with the statement.
    return std::move(ServiceFluentDescriptor<>(container).SetImplementationType(implementationType));
}
inline ServiceFluentDescriptor<> CreateService(IServiceContainer& container, Object implementationInstance) {
    return std::move(
        ServiceFluentDescriptor<>(container).SetImplementationInstance(std::move(implementationInstance)));
}
template <class T>
ServiceFluentDescriptor<T> CreateService(IServiceContainer& container) {
    return ServiceFluentDescriptor<T>(container);
}
template <class T>
ServiceFluentDescriptor<T> CreateService(IServiceContainer& container,
                                         std::shared_ptr<T> implementationInstance) {
    return std::move(
        ServiceFluentDescriptor<T>(container).SetImplementationInstance(std::move(implementationInstance)));
}

} // namespace Modules::General::ServiceLocator
