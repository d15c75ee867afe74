#pragma once

#include "framework/core/ServiceLocator/ServiceLifetime.h"

#include <functional>
#include <memory>

namespace Modules::General::ServiceLocator {

class IServiceProvider;

// A factory callback that keeps its identity when copied: two factories are equal when they are copies of
// one callback (or both empty), which is how a registration is matched for removal.
class ServiceFactory {
public:
    using Function = std::function<Object(IServiceProvider&)>;

    ServiceFactory() = default;
    ServiceFactory(std::nullptr_t) {}
    explicit ServiceFactory(Function function)
        : function(function ? std::make_shared<const Function>(std::move(function)) : nullptr) {}

    // A factory whose objects are typed as T.
    template <class T>
    static ServiceFactory Typed(std::function<std::shared_ptr<T>(IServiceProvider&)> function) {
        if (!function)
            return {};
        return ServiceFactory([function = std::move(function)](IServiceProvider& provider) {
            return Object::Of(function(provider));
        });
    }

    Object operator()(IServiceProvider& provider) const { return (*function)(provider); }
    explicit operator bool() const { return function != nullptr; }
    bool operator==(const ServiceFactory& other) const { return function == other.function; }

private:
    std::shared_ptr<const Function> function;
};

} // namespace Modules::General::ServiceLocator
