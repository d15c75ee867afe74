#pragma once

#include "framework/core/Abstraction/IInitializableService.h"
#include "framework/core/Initialization/InitQueueServiceAttribute.h"

namespace Modules::General {

// The start-up gate: stops the queue, with an undismissable popup, when the A/B test data disables the
// application. Main thread only.
class RemoteAvailabilityService final : public Abstraction::IInitializableService {
public:
    using QueueService = InitQueueService<3>;

    void InitializeService(ServiceLocator::IServiceContainer& container, CompleteCallback onCompleteCallback,
                           ErrorCallback onErrorCallback) override;
};

} // namespace Modules::General
