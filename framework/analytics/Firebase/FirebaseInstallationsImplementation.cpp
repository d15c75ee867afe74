/*
 * Fetches the installation id by asking the SDK for a request object and checking it through the
 * scheduler until it completes, then reports the id or empty text. The pause between checks is set
 * in Initialize.
 */
#include "framework/analytics/Firebase/FirebaseInstallationsImplementation.h"

#include "framework/analytics/Firebase/NxFirebaseSettings.h"
#include "framework/core/Debug/CustomDebug.h"
#include "framework/core/Scheduling/Scheduler.h"
#include "platform/desktop/sdk/InstallationsStandIn.h"

#include <memory>

namespace Modules::Firebase {

using General::CustomDebug;

namespace {

// Scheduler calls of every fetch share this target.
const int fetchTarget = 0;

void Poll(Orvo::InstallationsStandIn::Request request, int delay,
          std::shared_ptr<std::function<void(const std::string&)>> callback) {
    // A pending request books the next check and returns, so the thread is not blocked. The
    // scheduler call gets seconds: 250 ms becomes 0.25.
    if (!request.IsCompleted()) {
        General::Scheduler::Instance().CallMethodWithDelay(
            &fetchTarget, [request, delay, callback] { Poll(request, delay, callback); },
            static_cast<float>(delay) / 1000.0f, true);
        return;
    }
    if (std::optional<std::string> id = request.Id()) {
        CustomDebug::Log("Firebase Id fetched: " + *id);
        if (*callback)
            (*callback)(*id);
        return;
    }
    CustomDebug::LogError("Failed Firebase Id fetch");
    if (*callback)
        (*callback)(std::string());
}

} // namespace

General::Task FirebaseInstallationsImplementation::Initialize(const NxFirebaseSettings* settings) {
    if (settings)
        retryDelay = settings->FirebaseIdFetchRetryDelay();
    return General::Task::CompletedTask();
}

void FirebaseInstallationsImplementation::FetchInstanceId(std::function<void(const std::string&)> callback) {
    // The first check runs inside this call, so the callback can fire before it returns. A zero or
    // negative delay becomes 1 ms.
    Poll(Orvo::InstallationsStandIn::Default().GetId(), retryDelay > 0 ? retryDelay : 1,
         std::make_shared<std::function<void(const std::string&)>>(std::move(callback)));
}

} // namespace Modules::Firebase
