#pragma once

#include "framework/core/ServiceLocator/ServiceLifetime.h"

namespace Modules::General::ServiceLocator {

class IServiceProvider {
public:
    virtual ~IServiceProvider() = default;
    // The object registered for the type (or the list of them, for a ReadOnlyList type), or null.
    virtual Object GetService(Type serviceType) = 0;
};

} // namespace Modules::General::ServiceLocator
