/*
 * Keeps one number that follows a default until the developer overrides it, and reports edits
 * through two delegates. Awake ties the toggle and the text field to their handlers, and
 * CurrentValue is what the field's text is restored from.
 */
#include "tools/devmenu/GameDev/PhysicsSettingInput.h"

#include "engine/scene/SceneObject.h"
#include "engine/scene/TypeRegistry.h"
#include "engine/ui/UiLabel.h"
#include "engine/ui/UiTextField.h"
#include "engine/ui/UiToggle.h"

#include <charconv>
#include <cstdlib>
#include <optional>

namespace Tumblix {

namespace {

// The shortest text that reads back as the same float.
std::string ToText(float value) {
    char buffer[32];
    // to_chars writes no terminating zero, so the string is built from the range up to end.
    auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, value);
    return ec == std::errc() ? std::string(buffer, end) : std::string();
}

std::optional<float> ParseFloat(const std::string& text) {
    // For empty text strtof stops where it began, which is also the end of the text, so the check
    // below would accept it as 0.
    if (text.empty())
        return std::nullopt;
    char* end = nullptr;
    const float parsed = std::strtof(text.c_str(), &end);
    // The number must reach the end of the text: "1.5" passes, "1.5x" stops at the x and is
    // refused.
    if (end != text.c_str() + text.size())
        return std::nullopt;
    return parsed;
}

} // namespace

void PhysicsSettingInput::Awake() {
    if (Orvo::UiToggle* t = overrideToggle.Get())
        t->onValueChanged += {this, &PhysicsSettingInput::OnOverrideToggleClicked};
    if (Orvo::UiTextField* f = overridingInputField.Get())
        f->onEndEdit += {this, &PhysicsSettingInput::TrySetValue};
}

void PhysicsSettingInput::Initialize(const std::string& name) {
    if (Orvo::UiLabel* l = nameLabel.Get())
        l->SetText(name);
    IsOverrided = false;
    if (Orvo::UiToggle* t = overrideToggle.Get())
        t->SetIsOn(false);
}

void PhysicsSettingInput::SetDefaultValue(float newDefaultValue) {
    if (Orvo::UiLabel* l = defaultValueLabel.Get())
        l->SetText(ToText(newDefaultValue));
    // With the override on and 5 typed, a new default of 3 changes the default label and leaves
    // CurrentValue at 5. Without a toggle the row follows the default.
    Orvo::UiToggle* t = overrideToggle.Get();
    if (t && t->isOn())
        return;
    CurrentValue = newDefaultValue;
    if (Orvo::UiTextField* f = overridingInputField.Get())
        f->SetTextWithoutNotify(ToText(CurrentValue));
}

void PhysicsSettingInput::OnOverrideToggleClicked(bool isChecked) {
    IsOverrided = isChecked;
    OnOverrideChange.Invoke();
}

void PhysicsSettingInput::TrySetValue(const std::string& value) {
    if (std::optional<float> parsed = ParseFloat(value)) {
        CurrentValue = *parsed;
        OnOverridedValueChanged.Invoke();
        return;
    }
    // Refused text is replaced by the last good value, and no change is reported.
    if (Orvo::UiTextField* f = overridingInputField.Get())
        f->SetTextWithoutNotify(ToText(CurrentValue));
}

void PhysicsSettingInput::RegisterFields(Orvo::TypeRegistry& registry) {
    registry.Register<PhysicsSettingInput>("PhysicsSettingInput")
        .ORVO_FIELD(PhysicsSettingInput, nameLabel)
        .ORVO_FIELD(PhysicsSettingInput, defaultValueLabel)
        .ORVO_FIELD(PhysicsSettingInput, overrideToggle)
        .ORVO_FIELD(PhysicsSettingInput, overridingInputField);
}

} // namespace Tumblix
