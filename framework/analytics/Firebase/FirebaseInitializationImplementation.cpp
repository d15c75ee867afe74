#include "framework/analytics/Firebase/FirebaseInitializationImplementation.h"

#include "framework/core/Debug/CustomDebug.h"
#include "framework/core/Scheduling/Scheduler.h"
#include "platform/desktop/sdk/AppDependencyCheckStandIn.h"

#include <memory>

namespace Modules::Firebase {

using General::CustomDebug;

namespace {
// Groups the main-thread continuations for the scheduler (an empty target is never called).
const int dependencyCheckTarget = 0;
} // namespace

FirebaseInitializationImplementation::FirebaseInitializationImplementation()
    : FirebaseInitializationImplementation(Orvo::AppDependencyCheckStandIn::Default()) {}

FirebaseInitializationImplementation::FirebaseInitializationImplementation(
    Orvo::AppDependencyCheckStandIn& sdk)
    : sdk(&sdk) {}

General::Task FirebaseInitializationImplementation::Initialize(const NxFirebaseSettings*) {
    auto completion = std::make_shared<General::TaskCompletionSource>();
    General::Task task = completion->GetTask();
    Orvo::AppDependencyCheckStandIn* checker = sdk;
    checker->CheckAndFixDependencies([completion, checker](const std::string& status) {
        // On the stand-in's worker: an answer that comes after the scheduler is gone (shutdown) is dropped.
        General::Scheduler::PostFromAnyThread(&dependencyCheckTarget, [completion, checker, status] {
            if (status != Orvo::AppDependencyCheckStandIn::Available)
                CustomDebug::LogErrorFormat("Could not resolve all Firebase dependencies: {0}", status);
            else if (CustomDebug::Enable())
                checker->SetDebugLogging(true);
            completion->TrySetResult();
        });
    });
    return task;
}

} // namespace Modules::Firebase
