#pragma once

#include "framework/core/Reflection/Type.h"

#include <concepts>
#include <type_traits>
#include <vector>

namespace Modules::General {

// A class's place in the start-up queue: its order (lower starts earlier, negatives allowed), the abstraction
// it is registered under once started (none: started, not registered) and the contracts it needs (for the
// reader; the queue does not use them).
class InitQueueServiceAttribute {
public:
    using Type = Reflection::Type;

    explicit InitQueueServiceAttribute(int order) : order(order) {}
    // Null entries of dependencies are dropped.
    template <class... D>
    requires(std::same_as<D, Type>&&...) InitQueueServiceAttribute(int order, Type bindTo, D... dependencies)
        : order(order), bindTo(bindTo) {
        (AddDependency(dependencies), ...);
    }

    int Order() const { return order; }
    Type BindTo() const { return bindTo; }
    const std::vector<Type>& Dependencies() const { return dependencies; }

private:
    void AddDependency(Type dependency) {
        if (dependency)
            dependencies.push_back(dependency);
    }

    int order;
    Type bindTo;
    std::vector<Type> dependencies;
};

// How a class carries the attribute:
//
//     class GeoService : public IGeoService, public IInitializableService {
//     public:
//         using QueueService = InitQueueService<-5, IGeoService>;
//     };
//
// BindTo = void binds to nothing. A subclass without its own QueueService has its base's values. The binding
// must be a base of the class; the queue's registry checks that when it builds.
template <int Order, class BindTo = void, class... Dependencies>
struct InitQueueService {
    static constexpr int order = Order;
    using Binding = BindTo;

    static InitQueueServiceAttribute Attribute() {
        if constexpr (std::is_void_v<BindTo>)
            return InitQueueServiceAttribute(Order, Reflection::Type(),
                                             Reflection::Type::Of<Dependencies>()...);
        else
            return InitQueueServiceAttribute(Order, Reflection::Type::Of<BindTo>(),
                                             Reflection::Type::Of<Dependencies>()...);
    }
};

template <class T>
concept HasInitQueueService = requires {
    typename T::QueueService;
    { T::QueueService::Attribute() } -> std::same_as<InitQueueServiceAttribute>;
};

} // namespace Modules::General
