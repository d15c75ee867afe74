/*
 * Edits one UTF-8 string that typing extends and Backspace shortens at the end. Every change goes
 * through Set, which applies the character limit, refreshes the label and placeholder, and may
 * raise onValueChanged. The focused flag follows UiSystem's selection: activating the field
 * selects its object, and losing the selection ends the edit.
 */
#include "engine/ui/UiTextField.h"

#include "engine/input/Input.h"
#include "engine/scene/Engine.h"
#include "engine/ui/UiFieldCodecs.h"
#include "engine/ui/UiGraphic.h"
#include "engine/ui/UiLabel.h"
#include "engine/ui/UiSystem.h"

#include <cctype>

namespace Orvo {

namespace {

// Counts the bytes that are not continuation bytes (10xxxxxx): "é" is C3 A9 and counts as 1.
size_t CharacterCount(const std::string& utf8) {
    size_t n = 0;
    for (unsigned char c : utf8)
        if ((c & 0xC0) != 0x80)
            ++n;
    return n;
}

// Whether `c` may go at the end of `text` for the content type.
bool Accepts(UiContentType type, const std::string& text, char c) {
    // Judges one typed character at a time, so unfinished numbers such as "-" or "1." pass. After
    // "-1.5" a second point is refused.
    switch (type) {
    case UiContentType::Standard:
        return c != '\n' && c != '\r';
    case UiContentType::IntegerNumber:
        return std::isdigit(static_cast<unsigned char>(c)) || (c == '-' && text.empty());
    case UiContentType::DecimalNumber:
        return std::isdigit(static_cast<unsigned char>(c)) || (c == '-' && text.empty()) ||
               (c == '.' && text.find('.') == std::string::npos);
    }
    return false;
}

} // namespace

void UiTextField::OnEnable() {
    ShowText();
}

void UiTextField::SetText(std::string value) {
    Set(std::move(value), true);
}

void UiTextField::SetTextWithoutNotify(std::string value) {
    Set(std::move(value), false);
}

void UiTextField::Set(std::string value, bool notify) {
    if (characterLimit > 0) {
        size_t n = 0, i = 0;
        // Stops at the lead byte of the first character over the limit, so none is split: with a
        // limit of 2, "aéb" stops at byte 3 and becomes "aé".
        for (; i < value.size(); ++i) {
            if ((static_cast<unsigned char>(value[i]) & 0xC0) != 0x80 &&
                n++ == static_cast<size_t>(characterLimit))
                break;
        }
        value.resize(i);
    }
    // Compared after the cut, so an overlong value that trims to the present text raises nothing.
    if (value == content)
        return;
    content = std::move(value);
    ShowText();
    if (notify)
        onValueChanged.Invoke(content);
}

void UiTextField::ShowText() {
    if (UiLabel* label = textComponent.Get())
        label->SetText(content);
    if (UiGraphic* p = placeholder.Get())
        p->SetEnabled(content.empty());
}

void UiTextField::ActivateInputField() {
    if (focused || !IsInteractable())
        return;
    focused = true;
    if (UiSystem* ui = sceneObject().engine().ui())
        ui->SetSelected(&sceneObject());
}

void UiTextField::DeactivateInputField() {
    if (!focused)
        return;
    // Cleared before SetSelected, which comes back here through OnDeselect; the check above then
    // prevents a second onEndEdit.
    focused = false;
    if (UiSystem* ui = sceneObject().engine().ui())
        if (ui->selected() == &sceneObject())
            ui->SetSelected(nullptr);
    onEndEdit.Invoke(content);
}

void UiTextField::OnDeselect() {
    DeactivateInputField();
}

void UiTextField::AppendText(const std::string& utf8) {
    if (!focused)
        return;
    std::string next = content;
    for (size_t i = 0; i < utf8.size(); ++i) {
        char c = utf8[i];
        bool multiByte = (static_cast<unsigned char>(c) & 0x80) != 0;
        // Bytes of non-ASCII characters bypass Accepts: Standard takes them, the number types drop
        // them.
        if (multiByte ? contentType != UiContentType::Standard : !Accepts(contentType, next, c))
            continue;
        // Tested at lead bytes only, so the remaining bytes of an accepted character still go in.
        if (characterLimit > 0 && (static_cast<unsigned char>(c) & 0xC0) != 0x80 &&
            CharacterCount(next) >= static_cast<size_t>(characterLimit))
            break;
        next += c;
    }
    SetText(std::move(next));
}

void UiTextField::Backspace() {
    if (!focused || content.empty())
        return;
    std::string next = content;
    // Continuation bytes go first, then the lead byte: "aé" loses A9 and C3 and becomes "a".
    while (!next.empty() && (static_cast<unsigned char>(next.back()) & 0xC0) == 0x80)
        next.pop_back();
    if (!next.empty())
        next.pop_back();
    SetText(std::move(next));
}

void UiTextField::OnPointerClick(const UiPointerEvent&) {
    if (isActiveAndEnabled())
        ActivateInputField();
}

void UiTextField::Update() {
    if (!focused)
        return;
    Input* input = sceneObject().engine().input();
    if (!input)
        return;
    // Backspace comes first, so with both keys in one frame onEndEdit reports the shortened text.
    if (input->GetKeyDown(KeyId::Backspace))
        Backspace();
    if (input->GetKeyDown(KeyId::Return))
        DeactivateInputField();
}

namespace {

const UiFields::EnumNames<UiContentType, 3> ContentTypes{{"Standard", "IntegerNumber", "DecimalNumber"}};

} // namespace

void UiTextField::RegisterFields(TypeRegistry& registry) {
    auto b = registry.Register<UiTextField>("UiTextField");
    UiFields::SelectableFields(b);
    b.ORVO_FIELD(UiTextField, textComponent)
        .ORVO_FIELD(UiTextField, placeholder)
        .ORVO_FIELD(UiTextField, characterLimit);
    UiFields::EnumField(b, "contentType", &UiTextField::contentType, ContentTypes);
    // Writing this property raises no onValueChanged.
    b.Property<std::string>(
        "text", [](const UiTextField& t) { return t.text(); },
        [](UiTextField& t, std::string v) { t.SetTextWithoutNotify(std::move(v)); });
}

} // namespace Orvo
