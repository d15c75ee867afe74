#pragma once

#include "framework/core/Abstraction/InitializationStatus.h"

#include <functional>

namespace Modules::General::ServiceLocator {
class IServiceContainer;
}

namespace Modules::General::Abstraction {

// A service the start-up queue starts. It may look up services registered before it in the container, and
// later calls exactly one of the callbacks, from inside InitializeService or afterwards, on any thread:
// onCompleteCallback() when it is ready, or onErrorCallback(itself, status) with Failed, or Warning to let
// the queue go on.
class IInitializableService {
public:
    using CompleteCallback = std::function<void()>;
    using ErrorCallback = std::function<void(IInitializableService& service, InitializationStatus status)>;

    virtual ~IInitializableService() = default;
    virtual void InitializeService(ServiceLocator::IServiceContainer& container,
                                   CompleteCallback onCompleteCallback, ErrorCallback onErrorCallback) = 0;
};

} // namespace Modules::General::Abstraction
