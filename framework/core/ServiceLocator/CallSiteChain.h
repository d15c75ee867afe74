#pragma once

#include "framework/core/ServiceLocator/ServiceLifetime.h"

#include <unordered_map>

namespace Modules::General::ServiceLocator {

// The types whose constructor call sites are being built in one top-level build; meeting one again is a
// cycle.
class CallSiteChain {
public:
    // Fails with the circular-dependency message, listing the path, when the type is already in the chain.
    void Add(Type implementationType);
    void Remove(Type implementationType);

private:
    int order = 0;
    std::unordered_map<Type, int> services;
};

} // namespace Modules::General::ServiceLocator
