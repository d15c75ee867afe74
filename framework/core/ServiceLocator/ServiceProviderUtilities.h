/*
 * Declares the names and message builders that the container's classes share; all are static, so
 * no object is needed to use them.
 */
#pragma once

#include "framework/core/ServiceLocator/ServiceLifetime.h"

#include <string>

namespace Modules::General::ServiceLocator {

// The container's failure messages, in one place.
struct ServiceProviderUtilities {
    // Goes into the ObjectDisposedException when the engine has been disposed; ServiceProviderName
    // is used when the scope asked was disposed itself, which tells the two cases apart.
    static constexpr const char* ServiceContainerName = "IServiceContainer";
    static constexpr const char* ServiceProviderName = "IServiceProvider";
    static constexpr const char* InvalidServiceDescriptor = "Invalid service descriptor.";

    static std::string ServiceAlreadyRegistered(Type implementationType);
    static std::string AbstractionIsExclusive(Type implementationType, Type abstractionType);
    static std::string AbstractionIsInUse(Type implementationType, Type abstractionType);
    static std::string NoConstructorMatch(Type implementationType);
    static std::string CannotResolveService(Type implementationType);
    static std::string AmbiguousConstructor(Type implementationType, const std::string& first,
                                            const std::string& second);
    static std::string CircularDependency(Type serviceType);
    static std::string NoServiceRegistered(Type serviceType);
};

} // namespace Modules::General::ServiceLocator
