#pragma once

#include <functional>
#include <string>
#include <vector>

namespace Orvo {

// A button of a native popup; `index` is the Android dialog slot: 0 positive, 1 negative, 2 neutral.
struct NativePopupButton {
    int index = 0;
    std::string label;
};

struct NativePopup {
    std::string title;
    std::string message;
    bool isCancelable = false;
    std::vector<NativePopupButton> buttons; // in slot order
    bool isBoldAcceptButton = false;
};

// Where the desktop native library shows its toasts and popups. The game window provides one that draws
// them; the default writes them to the log.
// Both calls come on the thread that made the Java call; a window presenter queues them for its frame.
class NativeDialogPresenter {
public:
    // Takes the index of the pressed button; may be called from any thread, once (later calls are
    // ignored). A cancelable popup that the user dismisses needs no answer.
    using Answer = std::function<void(int buttonIndex)>;

    virtual ~NativeDialogPresenter() = default;
    virtual void ShowToast(const std::string& text) = 0;
    virtual void ShowPopup(const NativePopup& popup, Answer answer) = 0;
};

// Writes toasts and popups to the log; its popups are never answered.
class LoggingDialogPresenter : public NativeDialogPresenter {
public:
    void ShowToast(const std::string& text) override;
    void ShowPopup(const NativePopup& popup, Answer answer) override;
};

} // namespace Orvo
