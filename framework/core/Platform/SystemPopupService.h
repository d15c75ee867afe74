#pragma once

#include "framework/core/Abstraction/IInitializableService.h"
#include "framework/core/Abstraction/ISystemPopupService.h"
#include "framework/core/Initialization/InitQueueServiceAttribute.h"
#include "framework/core/Platform/ISystemPopupManager.h"

#include <memory>

namespace Modules::General {

// The system popups over the native popup manager, which it initialises when the queue starts it.
// Main thread only.
class SystemPopupService final : public Abstraction::ISystemPopupService,
                                 public Abstraction::IInitializableService {
public:
    using QueueService = InitQueueService<-300, Abstraction::ISystemPopupService>;

    // The manager every service forwards to; null leaves popups unshown (with a warning).
    static void SetManager(std::shared_ptr<ISystemPopupManager> manager);

    void ShowPopupWithoutButtons(const std::string& title, const std::string& message) override;
    void HidePopupWithoutButtons() override;
    void ShowPopUp(const std::string& title, const std::string& message, const std::string& buttonTitle,
                   ButtonCallback callback = {}) override;
    void ShowPopUpWithTwoButtons(const std::string& title, const std::string& message,
                                 const std::string& firstButtonTitle, const std::string& secondButtonTitle,
                                 ButtonCallback firstButtonCallback = {},
                                 ButtonCallback secondButtonCallback = {},
                                 bool isVerticalLayout = true) override;
    // Never fails.
    void InitializeService(ServiceLocator::IServiceContainer& container, CompleteCallback onCompleteCallback,
                           ErrorCallback onErrorCallback) override;
};

} // namespace Modules::General
