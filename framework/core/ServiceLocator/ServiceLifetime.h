#pragma once

#include "framework/core/Reflection/Type.h"

#include <cstdint>

namespace Modules::General::ServiceLocator {

using Reflection::Object;
using Reflection::ReadOnlyList;
using Reflection::Type;

enum class ServiceLifetime : std::int32_t {
    Singleton = 0, // one object for the whole container, kept in the root scope
    Scoped = 1,    // one object per scope; asked of the container itself, one in the root scope
    Transient = 2, // a new object on every request
};

enum class ServiceBindingOptions : std::int32_t {
    None = 0,
    Exclusive = 1,
    Default = 0,
};

constexpr ServiceBindingOptions operator|(ServiceBindingOptions a, ServiceBindingOptions b) {
    return static_cast<ServiceBindingOptions>(static_cast<std::int32_t>(a) | static_cast<std::int32_t>(b));
}
constexpr bool HasFlag(ServiceBindingOptions options, ServiceBindingOptions flag) {
    return (static_cast<std::int32_t>(options) & static_cast<std::int32_t>(flag)) ==
           static_cast<std::int32_t>(flag);
}

// The abstraction under which a registration can be found.
struct ServiceBinding {
    Reflection::Type Type;
    ServiceBindingOptions Options = ServiceBindingOptions::None;

    bool operator==(const ServiceBinding&) const = default;
};

} // namespace Modules::General::ServiceLocator
