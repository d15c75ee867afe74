#pragma once

#include "framework/core/ServiceLocator/ServiceFactory.h"
#include "framework/core/ServiceLocator/ServiceLifetime.h"

#include <vector>

namespace Modules::General::ServiceLocator {

// A registration record: how long the object lives, which type keys it, where it can be found, and one way of
// producing it (tried in this order: the instance, the factory, construction of ImplementationType).
class IServiceDescriptor {
public:
    virtual ~IServiceDescriptor() = default;
    virtual ServiceLifetime Lifetime() const = 0;
    virtual Type ImplementationType() const = 0;
    virtual std::vector<ServiceBinding> Bindings() const = 0;
    virtual Object ImplementationInstance() const = 0;
    virtual ServiceFactory ImplementationFactory() const = 0;
};

} // namespace Modules::General::ServiceLocator
