/*
 * Builds the wording of the container's failures as plain strings; raising them is left to the
 * callers. The functions keep no state and put the full names of the types involved into fixed
 * sentences.
 */
#include "framework/core/ServiceLocator/ServiceProviderUtilities.h"

namespace Modules::General::ServiceLocator {

// Raised by AddService, since an implementation type can be registered only once at a time;
// several abstractions belong in the bindings of one descriptor.
std::string ServiceProviderUtilities::ServiceAlreadyRegistered(Type implementationType) {
    return "Unable to add a new service of type '" + implementationType.FullName() +
           "'. The service container already contains a service with the same type.";
}

// For a newcomer that meets an exclusive binding already in place; AbstractionIsInUse is the
// reverse, an exclusive newcomer that meets existing bindings.
std::string ServiceProviderUtilities::AbstractionIsExclusive(Type implementationType, Type abstractionType) {
    return "Unable to make a binding between a service of type '" + implementationType.FullName() +
           "' and a service abstraction of type '" + abstractionType.FullName() +
           "' because the abstraction is already reserved by another service and marked as exclusive.";
}

std::string ServiceProviderUtilities::AbstractionIsInUse(Type implementationType, Type abstractionType) {
    return "Unable to make an exclusive binding between a service of type '" + implementationType.FullName() +
           "' and a service abstraction of type '" + abstractionType.FullName() +
           "' because the abstraction is already reserved by other services.";
}

std::string ServiceProviderUtilities::NoConstructorMatch(Type implementationType) {
    return "A suitable constructor for type '" + implementationType.FullName() +
           "' could not be located. Ensure the type is concrete and services are registered for all "
           "parameters "
           "of a public constructor.";
}

std::string ServiceProviderUtilities::CannotResolveService(Type implementationType) {
    return "No constructor for type '" + implementationType.FullName() +
           "' can be instantiated using services from the service container and default values.";
}

// The two constructor texts come ready-made from the caller, and each starts on a line of its own
// below the sentence.
std::string ServiceProviderUtilities::AmbiguousConstructor(Type implementationType, const std::string& first,
                                                           const std::string& second) {
    return "Unable to activate type '" + implementationType.FullName() +
           "'. The following constructors are ambiguous:\n" + first + "\n" + second;
}

std::string ServiceProviderUtilities::CircularDependency(Type serviceType) {
    return "A circular dependency was detected for the service of type '" + serviceType.FullName() + "'.";
}

// GetRequiredServices passes the element type, so a missing list of T is reported as a missing T.
// The typed GetRequiredService also uses it when an object was found but is not a T.
std::string ServiceProviderUtilities::NoServiceRegistered(Type serviceType) {
    return "There is no service of type '" + serviceType.FullName() + "'.";
}

} // namespace Modules::General::ServiceLocator
