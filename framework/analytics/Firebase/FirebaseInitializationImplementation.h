#pragma once

#include "framework/analytics/Firebase/FirebaseModules.h"

namespace Orvo {
class AppDependencyCheckStandIn;
}

namespace Modules::Firebase {

// Runs the SDK's dependency check first, alone (priority 100). A failed check is logged and does not stop
// the modules after it.
class FirebaseInitializationImplementation : public IFirebaseInitialization {
public:
    FirebaseInitializationImplementation();
    explicit FirebaseInitializationImplementation(Orvo::AppDependencyCheckStandIn& sdk);

    int InitializationPriority() const override { return 100; }
    // Done once the check's continuation has run on the main thread.
    General::Task Initialize(const NxFirebaseSettings* settings) override;

private:
    Orvo::AppDependencyCheckStandIn* sdk;
};

} // namespace Modules::Firebase
