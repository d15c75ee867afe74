#pragma once

#include <cstdint>

namespace Modules::General::ServiceLocator {

enum class ServiceContainerMode : std::int32_t {
    RuntimeMultiThread = 0,
};

struct ServiceContainerOptions {
    ServiceContainerMode Mode = ServiceContainerMode::RuntimeMultiThread;
    // Transient objects that are disposable are disposed with the scope that made them.
    bool CaptureDisposableTransientServices = false;
    // A constructor whose parameters cannot all be supplied may still be chosen; the missing ones get null.
    bool AllowToInjectDefaults = false;

    static const ServiceContainerOptions& Default() {
        static const ServiceContainerOptions defaults;
        return defaults;
    }
};

} // namespace Modules::General::ServiceLocator
