#pragma once

#include "engine/base/Delegate.h"
#include "framework/core/Abstraction/InitializationStatus.h"

namespace Tumblix {

// The composition root: builds the settings of analytics, A/B tests and advertising, registers them in the
// service container and runs the start-up queue. OnServicesInitialized fires once, when the queue is done;
// also when the queue could not run or stopped on an error, so the launch never waits for good.
class ServiceInitialization {
public:
    Orvo::MulticastDelegate<> OnServicesInitialized;

    void Initialize();
    bool IsDone() const { return done; }

private:
    void OnInitQueueComplete();
    void Initialization_OnError(Modules::General::Abstraction::InitializationStatus status);

    bool done = false;
};

} // namespace Tumblix
