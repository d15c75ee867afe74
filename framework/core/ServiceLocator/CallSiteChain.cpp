/*
 * Records each type under construction with the position at which it entered, so that a repeat can
 * be reported as a path.
 */
#include "framework/core/ServiceLocator/CallSiteChain.h"

#include "framework/core/Exceptions.h"
#include "framework/core/ServiceLocator/ServiceProviderUtilities.h"

#include <algorithm>
#include <vector>

namespace Modules::General::ServiceLocator {

void CallSiteChain::Add(Type implementationType) {
    if (services.contains(implementationType)) {
        std::vector<std::pair<int, Type>> path;
        for (const auto& [type, position] : services)
            path.emplace_back(position, type);
        // The map has no useful order, so positions restore it: entering A, B, C and then A again
        // lists A, B, C, A.
        std::sort(path.begin(), path.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
        std::string message = ServiceProviderUtilities::CircularDependency(implementationType) + "\n";
        for (const auto& entry : path)
            message += entry.second.FullName() + " ->\n";
        message += implementationType.FullName();
        throw InvalidOperationException(message);
    }
    // The counter never goes back on Remove, so a later type always sorts behind those still in
    // the chain.
    services.emplace(implementationType, order++);
}

void CallSiteChain::Remove(Type implementationType) {
    services.erase(implementationType);
}

} // namespace Modules::General::ServiceLocator
