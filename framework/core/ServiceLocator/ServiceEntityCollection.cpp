#include "framework/core/ServiceLocator/ServiceEntityCollection.h"

#include "framework/core/Exceptions.h"
#include "framework/core/ServiceLocator/ServiceEntity.h"
#include "framework/core/ServiceLocator/ServiceProviderUtilities.h"

#include <algorithm>
#include <stdexcept>

namespace Modules::General::ServiceLocator {

int ServiceEntityCollection::Count() const {
    if (serviceEntities)
        return static_cast<int>(serviceEntities->size());
    return serviceEntity ? 1 : 0;
}

const ServiceEntityCollection::EntityPointer& ServiceEntityCollection::Last() const {
    return serviceEntities ? serviceEntities->back() : serviceEntity;
}

const ServiceEntityCollection::EntityPointer& ServiceEntityCollection::operator[](int index) const {
    if (serviceEntities) {
        if (index < 0 || index >= static_cast<int>(serviceEntities->size()))
            throw std::out_of_range("Index was outside the bounds of the array.");
        return (*serviceEntities)[index];
    }
    if (index != 0)
        throw std::out_of_range("Index was outside the bounds of the array.");
    return serviceEntity;
}

ServiceEntityCollection ServiceEntityCollection::CheckAndAdd(const EntityPointer& entity,
                                                             const ServiceBinding& binding) const {
    if (HasFlag(serviceBindingOptions, ServiceBindingOptions::Exclusive))
        throw InvalidOperationException(
            ServiceProviderUtilities::AbstractionIsExclusive(entity->ImplementationType, binding.Type));
    if (!HasFlag(binding.Options, ServiceBindingOptions::Exclusive) || Empty())
        return Add(entity, binding.Options);
    throw InvalidOperationException(
        ServiceProviderUtilities::AbstractionIsInUse(entity->ImplementationType, binding.Type));
}

ServiceEntityCollection ServiceEntityCollection::Add(const EntityPointer& entity,
                                                     ServiceBindingOptions bindingOptions) const {
    ServiceEntityCollection result;
    if (serviceEntities) {
        auto list = std::make_shared<std::vector<EntityPointer>>(*serviceEntities);
        list->push_back(entity);
        result.serviceEntities = std::move(list);
    } else if (!serviceEntity) {
        result.serviceEntity = entity;
    } else {
        result.serviceEntities = std::make_shared<const std::vector<EntityPointer>>(
            std::vector<EntityPointer>{serviceEntity, entity});
    }
    result.serviceBindingOptions = bindingOptions;
    return result;
}

ServiceEntityCollection ServiceEntityCollection::Remove(const ServiceEntity* entity) const {
    ServiceEntityCollection result;
    result.serviceBindingOptions = serviceBindingOptions;
    if (!serviceEntities) {
        if (serviceEntity.get() != entity)
            result.serviceEntity = serviceEntity;
        return result;
    }
    auto list = std::make_shared<std::vector<EntityPointer>>(*serviceEntities);
    auto found =
        std::find_if(list->begin(), list->end(), [&](const EntityPointer& e) { return e.get() == entity; });
    if (found != list->end())
        list->erase(found);
    if (list->size() == 1)
        result.serviceEntity = list->front();
    else if (!list->empty())
        result.serviceEntities = std::move(list);
    return result;
}

} // namespace Modules::General::ServiceLocator
