#pragma once

#include "framework/core/ServiceLocator/IServiceContainer.h"

#include <vector>

namespace Modules::General::ServiceLocator {

// A registration written as one chained expression on a container, ending in AsSingleton, AsScoped or
// AsTransient, which add it. The descriptor is the registration record; the container copies it when added.
class FluentDescriptorBase : public IServiceDescriptor {
public:
    explicit FluentDescriptorBase(IServiceContainer& container) : container(&container) {}

    ServiceLifetime Lifetime() const override { return lifetime; }
    Type ImplementationType() const override { return implementationType; }
    std::vector<ServiceBinding> Bindings() const override { return abstractions; }
    Object ImplementationInstance() const override { return implementationInstance; }
    ServiceFactory ImplementationFactory() const override { return implementationFactory; }

    // Fills what the descriptor can still tell (the implementation type), then adds it to the container.
    // A descriptor applied twice is refused by the container as a duplicate.
    void Apply() {
        Build();
        container->AddService(*this);
    }

protected:
    virtual void Build() = 0;

    IServiceContainer* container;
    std::vector<ServiceBinding> abstractions;
    ServiceLifetime lifetime = ServiceLifetime::Singleton;
    Type implementationType;
    Object implementationInstance;
    ServiceFactory implementationFactory;
};

// The setters every descriptor shares; each answers the descriptor so calls chain.
template <class TFluent>
class FluentGeneral : public FluentDescriptorBase {
public:
    using FluentDescriptorBase::FluentDescriptorBase;

    TFluent& SetLifetime(ServiceLifetime value) {
        lifetime = value;
        return Self();
    }
    // Appends the binding; an earlier binding of the same type stays.
    TFluent& BindTo(Type abstractionType,
                    ServiceBindingOptions bindingOptions = ServiceBindingOptions::None) {
        abstractions.push_back({abstractionType, bindingOptions});
        return Self();
    }

    void AsTransient() { Finish(ServiceLifetime::Transient); }
    void AsScoped() { Finish(ServiceLifetime::Scoped); }
    void AsSingleton() { Finish(ServiceLifetime::Singleton); }

protected:
    TFluent& Self() { return static_cast<TFluent&>(*this); }

private:
    void Finish(ServiceLifetime value) {
        lifetime = value;
        Apply();
    }
};

} // namespace Modules::General::ServiceLocator
