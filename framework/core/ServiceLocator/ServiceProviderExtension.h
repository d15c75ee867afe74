#pragma once

#include "framework/core/Exceptions.h"
#include "framework/core/ServiceLocator/IServiceProvider.h"
#include "framework/core/ServiceLocator/ServiceProviderUtilities.h"

#include <memory>

namespace Modules::General::ServiceLocator {

// Typed requests on any provider.

// The object for T when it is a T, else null.
template <class T>
std::shared_ptr<T> GetService(IServiceProvider& serviceProvider) {
    return serviceProvider.GetService(Type::Of<T>()).template As<T>();
}

// As GetService<T>; absent (or not a T) is the failure "There is no service of type '{0}'.".
template <class T>
std::shared_ptr<T> GetRequiredService(IServiceProvider& serviceProvider) {
    auto service = GetService<T>(serviceProvider);
    if (!service)
        throw InvalidOperationException(ServiceProviderUtilities::NoServiceRegistered(Type::Of<T>()));
    return service;
}

inline Object GetRequiredService(IServiceProvider& serviceProvider, Type serviceType) {
    Object service = serviceProvider.GetService(serviceType);
    if (!service)
        throw InvalidOperationException(ServiceProviderUtilities::NoServiceRegistered(serviceType));
    return service;
}

// Every registration of T in registration order; null (not an empty list) when T has none.
template <class T>
std::shared_ptr<const ReadOnlyList<T>> GetServices(IServiceProvider& serviceProvider) {
    return serviceProvider.GetService(Type::Of<ReadOnlyList<T>>()).template As<ReadOnlyList<T>>();
}

// The list object (read it with Type::Info()->ListElements), or null.
inline Object GetServices(IServiceProvider& serviceProvider, Type serviceType) {
    return serviceProvider.GetService(serviceType.ListType());
}

template <class T>
std::shared_ptr<const ReadOnlyList<T>> GetRequiredServices(IServiceProvider& serviceProvider) {
    auto services = GetServices<T>(serviceProvider);
    if (!services)
        throw InvalidOperationException(ServiceProviderUtilities::NoServiceRegistered(Type::Of<T>()));
    return services;
}

inline Object GetRequiredServices(IServiceProvider& serviceProvider, Type serviceType) {
    Object services = GetServices(serviceProvider, serviceType);
    if (!services)
        throw InvalidOperationException(ServiceProviderUtilities::NoServiceRegistered(serviceType));
    return services;
}

} // namespace Modules::General::ServiceLocator
