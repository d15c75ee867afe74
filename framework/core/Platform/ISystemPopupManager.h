#pragma once

#include "framework/core/Abstraction/ISystemPopupService.h"

#include <memory>
#include <string>

namespace Modules::General {

// The native popup manager as the core sees it. The platform module installs its manager here at start-up
// (SystemPopupService::SetManager); the core cannot reach up to it.
class ISystemPopupManager {
public:
    using ButtonCallback = Abstraction::ISystemPopupService::ButtonCallback;

    virtual ~ISystemPopupManager() = default;
    virtual void Initialize() = 0;
    virtual void ShowPopupWithoutButtons(const std::string& title, const std::string& message) = 0;
    virtual void HidePopupWithoutButtons() = 0;
    virtual void ShowPopUp(const std::string& title, const std::string& message,
                           const std::string& buttonTitle, ButtonCallback callback) = 0;
    virtual void ShowPopUpWithTwoButtons(const std::string& title, const std::string& message,
                                         const std::string& firstButtonTitle,
                                         const std::string& secondButtonTitle,
                                         ButtonCallback firstButtonCallback,
                                         ButtonCallback secondButtonCallback, bool isVerticalLayout) = 0;
};

} // namespace Modules::General
