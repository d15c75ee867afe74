/*
 * Declares the adapter between the framework's popup interface and the native popups; it has no
 * fields, so instances are interchangeable.
 */
#pragma once

#include "framework/core/Platform/ISystemPopupManager.h"

namespace Modules::General {

// Hands the framework's system popup service to the native popup manager of this platform.
class NativeSystemPopupManager final : public ISystemPopupManager {
public:
    void Initialize() override;
    void ShowPopupWithoutButtons(const std::string& title, const std::string& message) override;
    void HidePopupWithoutButtons() override;
    // An empty callback is accepted and passed on as empty.
    void ShowPopUp(const std::string& title, const std::string& message, const std::string& buttonTitle,
                   ButtonCallback callback) override;
    // Each button has its own callback, and either may be empty without affecting the other.
    void ShowPopUpWithTwoButtons(const std::string& title, const std::string& message,
                                 const std::string& firstButtonTitle, const std::string& secondButtonTitle,
                                 ButtonCallback firstButtonCallback, ButtonCallback secondButtonCallback,
                                 bool isVerticalLayout) override;
};

} // namespace Modules::General
