/*
 * Decides at start-up whether the application may run, and answers through one of the two
 * callbacks.
 */
#include "framework/core/Platform/RemoteAvailabilityService.h"

#include "framework/core/Abstraction/AbTestData.h"
#include "framework/core/Abstraction/IAbTestService.h"
#include "framework/core/Debug/CustomDebug.h"
#include "framework/core/ServiceLocator/ServiceProviderExtension.h"
#include "framework/core/ServiceLocator/Services.h"

namespace Modules::General {

void RemoteAvailabilityService::InitializeService(ServiceLocator::IServiceContainer& container,
                                                  CompleteCallback onCompleteCallback,
                                                  ErrorCallback onErrorCallback) {
    using namespace Abstraction;
    // Only test data that is present and says disabled stops the start. A missing A/B test service
    // or missing data counts as allowed.
    if (auto abTests = ServiceLocator::GetService<IAbTestService>(container)) {
        auto data = abTests->GetTestData<RemoteAvailabilityAbTestData>();
        if (data && !data->IsApplicationEnabled) {
            // The popup is optional: without a popup service the start is still refused.
            if (auto popups = Services::SystemPopupService())
                popups->ShowPopupWithoutButtons("Error", "Sorry, this game is unavailable in your country");
            CustomDebug::LogError("Application is not allowed to run");
            if (onErrorCallback)
                onErrorCallback(*this, InitializationStatus::Failed);
            // Leaves before the completion callback, so a refused start is never also reported as
            // complete.
            return;
        }
    }
    CustomDebug::Log("Application is allowed to run");
    if (onCompleteCallback)
        onCompleteCallback();
}

} // namespace Modules::General
