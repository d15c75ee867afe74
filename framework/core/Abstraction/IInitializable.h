#pragma once

#include "engine/base/Delegate.h"
#include "framework/core/Abstraction/InitializationStatus.h"

namespace Modules::General::Abstraction {

// One provider behind a manager (an ad network, an analytics back end), started by a services initialiser.
// It raises OnServiceInitialized with itself and its result when its start has ended, on any thread.
class IInitializable {
public:
    using InitializedEvent = Orvo::MulticastDelegate<IInitializable*, InitializationStatus>;

    virtual ~IInitializable() = default;

    virtual InitializedEvent& OnServiceInitialized() = 0;
    // Started on a worker thread when true.
    virtual bool IsAsyncInitializationEnabled() const = 0;
    // Runs on the calling thread before a worker start.
    virtual void PreInitialize() = 0;
    virtual void SetUserConsent(bool isConsentAvailable) = 0;
    virtual void Initialize() = 0;
};

} // namespace Modules::General::Abstraction
