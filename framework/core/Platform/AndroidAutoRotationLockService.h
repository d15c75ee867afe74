#pragma once

#include "framework/core/Abstraction/IInitializableService.h"
#include "framework/core/Initialization/InitQueueServiceAttribute.h"

namespace Modules::General {

// At start-up, creates the auto-rotation lock object "AndroidAutoRotationLock" when the application allows
// more than one orientation. Never fails.
class AndroidAutoRotationLockService final : public Abstraction::IInitializableService {
public:
    using QueueService = InitQueueService<5>;

    void InitializeService(ServiceLocator::IServiceContainer& container, CompleteCallback onCompleteCallback,
                           ErrorCallback onErrorCallback) override;
};

} // namespace Modules::General
