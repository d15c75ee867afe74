#pragma once

#include <functional>
#include <string>

namespace Modules::General::Abstraction {

// The system's own popups (drawn by the platform: a native dialog on a device, the window on a desktop).
// The members do nothing unless a service overrides them.
class ISystemPopupService {
public:
    using ButtonCallback = std::function<void()>;

    virtual ~ISystemPopupService() = default;

    // A popup the user cannot dismiss.
    virtual void ShowPopupWithoutButtons(const std::string& title, const std::string& message) {
        (void)title;
        (void)message;
    }
    virtual void HidePopupWithoutButtons() {}
    virtual void ShowPopUp(const std::string& title, const std::string& message,
                           const std::string& buttonTitle, ButtonCallback callback = {}) {
        (void)title;
        (void)message;
        (void)buttonTitle;
        (void)callback;
    }
    virtual void ShowPopUpWithTwoButtons(const std::string& title, const std::string& message,
                                         const std::string& firstButtonTitle,
                                         const std::string& secondButtonTitle,
                                         ButtonCallback firstButtonCallback = {},
                                         ButtonCallback secondButtonCallback = {},
                                         bool isVerticalLayout = true) {
        (void)title;
        (void)message;
        (void)firstButtonTitle;
        (void)secondButtonTitle;
        (void)firstButtonCallback;
        (void)secondButtonCallback;
        (void)isVerticalLayout;
    }
};

} // namespace Modules::General::Abstraction
