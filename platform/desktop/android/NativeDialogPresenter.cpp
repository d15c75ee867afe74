#include "platform/desktop/android/NativeDialogPresenter.h"

#include "engine/base/Log.h"

namespace Orvo {

void LoggingDialogPresenter::ShowToast(const std::string& text) {
    Log::Info("Toast: " + text);
}

void LoggingDialogPresenter::ShowPopup(const NativePopup& popup, Answer) {
    std::string text = "Popup: " + popup.title + ": " + popup.message;
    for (const NativePopupButton& button : popup.buttons)
        text += " [" + button.label + "]";
    Log::Info(text);
}

} // namespace Orvo
