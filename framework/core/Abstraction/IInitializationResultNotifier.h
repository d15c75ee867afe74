#pragma once

#include "engine/base/Delegate.h"
#include "framework/core/Abstraction/InitializationStatus.h"

namespace Modules::General::Abstraction {

// An object that says once, with one combined status, that its initialisation has ended.
// Subscribing and unsubscribing are safe from any thread.
class IInitializationResultNotifier {
public:
    using InitializedEvent = Orvo::MulticastDelegate<InitializationStatus>;

    virtual ~IInitializationResultNotifier() = default;
    virtual InitializedEvent& OnInitialized() = 0;
};

} // namespace Modules::General::Abstraction
