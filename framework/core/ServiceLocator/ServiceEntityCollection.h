#pragma once

#include "framework/core/ServiceLocator/ServiceLifetime.h"

#include <memory>
#include <vector>

namespace Modules::General::ServiceLocator {

class ServiceEntity;

// The registrations found under one abstraction, in the order they were bound. A value: every change answers
// a new collection, and copies share the list, so handing one out of the registry lock is cheap.
class ServiceEntityCollection {
public:
    using EntityPointer = std::shared_ptr<ServiceEntity>;

    bool Empty() const { return !serviceEntity && !serviceEntities; }
    int Count() const;
    const EntityPointer& Last() const;
    // Index-out-of-range failure (std::out_of_range) outside [0, Count).
    const EntityPointer& operator[](int index) const;
    ServiceBindingOptions BindingOptions() const { return serviceBindingOptions; }

    // The collection with the entity bound as `binding` says, or the exclusivity failure.
    ServiceEntityCollection CheckAndAdd(const EntityPointer& entity, const ServiceBinding& binding) const;
    ServiceEntityCollection Add(const EntityPointer& entity, ServiceBindingOptions bindingOptions) const;
    ServiceEntityCollection Remove(const ServiceEntity* entity) const;

private:
    EntityPointer serviceEntity;
    std::shared_ptr<const std::vector<EntityPointer>> serviceEntities;
    ServiceBindingOptions serviceBindingOptions = ServiceBindingOptions::None;
};

} // namespace Modules::General::ServiceLocator
