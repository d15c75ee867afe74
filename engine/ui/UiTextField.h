#pragma once

#include "engine/base/Delegate.h"
#include "engine/ui/UiEvents.h"
#include "engine/ui/UiSelectable.h"

#include <string>

namespace Orvo {

class TypeRegistry;
class UiLabel;

enum class UiContentType { Standard, IntegerNumber, DecimalNumber };

// A single line of text the player types into. A click focuses it; typed text goes in at the end,
// Backspace takes the last character away, Return or a click elsewhere ends the edit.
class UiTextField final : public UiSelectable, public IUiPointerClickHandler, public IUiDeselectHandler {
public:
    // Its field table entry; the module's registration calls it.
    static void RegisterFields(TypeRegistry& registry);

    MulticastDelegate<const std::string&> onValueChanged;
    MulticastDelegate<const std::string&> onEndEdit;
    Ref<UiLabel> textComponent;
    // Shown while the text is empty.
    Ref<UiGraphic> placeholder;
    // 0: no limit. Counted in characters, not bytes.
    int characterLimit = 0;
    UiContentType contentType = UiContentType::Standard;

    const std::string& text() const { return content; }
    // Raises onValueChanged only when the text changes.
    void SetText(std::string value);
    void SetTextWithoutNotify(std::string value);
    bool isFocused() const { return focused; }
    void ActivateInputField();
    void DeactivateInputField();

    // From the UI system while focused.
    void AppendText(const std::string& utf8);
    void Backspace();

    void OnPointerClick(const UiPointerEvent& e) override;
    void OnDeselect() override;
    void OnEnable() override;
    void Update() override;

private:
    void Set(std::string value, bool notify);
    void ShowText();
    std::string content;
    bool focused = false;
};

} // namespace Orvo
