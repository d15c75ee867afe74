#pragma once

#include "engine/base/Delegate.h"

#include <optional>
#include <string>

namespace Modules::General {

// The native system popups the framework's system popup service shows. Must be initialised (once, by that
// service's start-up) before any popup call. On this platform only the button-less popup reaches the
// native side; the one- and two-button popups check the initialisation and show nothing.
// Thread-safe: the flag is atomic and the callback table locked (native answers come on a Java thread).
class NxSystemPopupManager {
public:
    static constexpr const char* NoSystemPopupManagerText =
        "NxSystemPopupManager: You need to Initialize() it first!";

    using Callback = Orvo::Delegate<void()>;

    static void Initialize();
    static bool IsInitialized();
    // InvalidOperationException with NoSystemPopupManagerText before Initialize.
    static void CheckInitialization();
    // Null becomes the empty text, with the debug warning "Provided value is null".
    static std::string CheckText(const std::optional<std::string>& value);

    // Not cancelable, no buttons.
    static void ShowPopupWithoutButtons(const std::optional<std::string>& title,
                                        const std::optional<std::string>& message);
    static void HidePopupWithoutButtons();
    static void ShowPopUp(const std::optional<std::string>& title, const std::optional<std::string>& message,
                          const std::optional<std::string>& buttonTitle, Callback callback = {});
    static void ShowPopUpWithTwoButtons(const std::optional<std::string>& title,
                                        const std::optional<std::string>& message,
                                        const std::optional<std::string>& firstButtonTitle,
                                        const std::optional<std::string>& secondButtonTitle,
                                        Callback firstButtonCallback = {}, Callback secondButtonCallback = {},
                                        bool isVerticalLayout = true, bool isSecondButtonBold = true);

    // No callback: the empty text. Otherwise a new key ("D" form of a fresh GUID) it is kept under.
    static std::string CheckCallback(Callback callback);
    // The native answer: calls the callback kept under the key once and forgets it; an unknown or empty key
    // does nothing.
    static void PopUpManagerCallback(const std::string& callbackName);
};

} // namespace Modules::General
