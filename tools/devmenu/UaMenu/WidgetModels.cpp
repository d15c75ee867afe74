/*
 * Holds the state of each widget kind and carries changes to its view and callbacks. Each SetValue
 * follows one path: return if nothing changes, store, stop if there is no view of the kind's own
 * type, then update the view, call the kind's callbacks and last onWidgetValueChanged; the
 * dropdown and the switch add handling of the index range. Setters for texts and limits store and
 * show without calling back. ToJson writes the persistent members and SetMember puts them back
 * through the same setters, so a restored value reaches a bound view and its callbacks too.
 */
#include "tools/devmenu/UaMenu/WidgetModels.h"

#include "engine/base/Format.h"
#include "engine/ui/UiButton.h"
#include "engine/ui/UiDropdown.h"
#include "engine/ui/UiLabel.h"
#include "engine/ui/UiSlider.h"
#include "engine/ui/UiTextField.h"
#include "framework/platform/Serialization/ColorConverter.h"
#include "tools/devmenu/UaMenu/DevContent.h"
#include "tools/devmenu/UaMenu/WidgetViews.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <stdexcept>

namespace Modules::UaMenu {

using Orvo::Json;
using Orvo::OrderedJson;
using Vrex::Serialization::QuillsonJson::ColorConverter;

// The label is optional: a view without one ignores the text.
void WidgetView::SetLabel(const std::string& text) {
    if (Orvo::UiLabel* l = label.Get())
        l->SetText(text);
}

namespace {

// A JSON null counts as an empty list, because converting null to a vector would throw.
std::vector<std::string> Strings(const Json& json) {
    if (json.is_null())
        return {};
    return json.get<std::vector<std::string>>();
}

// Writes the label of whatever view the model has.
void ShowLabel(const Orvo::Ref<WidgetView>& view, const std::string& text) {
    if (WidgetView* v = view.Get())
        v->SetLabel(text);
}

// Two overloads under one name let the input template format either number type with the same
// call.
std::string NumberText(int value) {
    return std::to_string(value);
}
std::string NumberText(float value) {
    return FloatText(value);
}

} // namespace

// The tolerance grows with the larger magnitude. For 100 and 100.00005 it is about 1e-4, so they
// count as equal; for 1 and 1.00005 it is about 1e-6, so they do not. The tiny floor makes two
// zeros equal, since the strict comparison would otherwise be 0 < 0.
bool Approximately(float a, float b) {
    return std::fabs(b - a) < std::fmax(1e-6f * std::fmax(std::fabs(a), std::fabs(b)),
                                        std::numeric_limits<float>::denorm_min() * 8);
}

OrderedJson VectorToJson(Orvo::Vector2 v) {
    return OrderedJson{{"x", v.x}, {"y", v.y}};
}
OrderedJson VectorToJson(Orvo::Vector3 v) {
    return OrderedJson{{"x", v.x}, {"y", v.y}, {"z", v.z}};
}
// A missing component throws through at() instead of becoming 0; other keys are ignored.
Orvo::Vector2 Vector2FromJson(const Json& json) {
    return {json.at("x").get<float>(), json.at("y").get<float>()};
}
Orvo::Vector3 Vector3FromJson(const Json& json) {
    return {json.at("x").get<float>(), json.at("y").get<float>(), json.at("z").get<float>()};
}

// ---- button

void ButtonModel::SetLabel(std::string value) {
    label = std::move(value);
    if (ButtonView* v = ViewAs<ButtonView>())
        v->SetLabel(label);
}
// The text is kept even without a view, so it can be set before the widget is shown. A view whose
// template lacks the text element is skipped.
void ButtonModel::SetButton(std::string value) {
    button = std::move(value);
    if (ButtonView* v = ViewAs<ButtonView>(); v && v->buttonText)
        v->buttonText->SetText(button);
}
void ButtonModel::SetInteractable(bool value) {
    interactable = value;
    if (ButtonView* v = ViewAs<ButtonView>(); v && v->button)
        v->button->SetInteractable(value);
}
OrderedJson ButtonModel::ToJson() const {
    return OrderedJson{{"Label", label}, {"Button", button}, {"Interactable", interactable}};
}
// The value is converted before the setter runs, so a wrong JSON type throws and leaves the member
// as it was. An unknown name changes nothing and gives false.
bool ButtonModel::SetMember(const std::string& name, const Json& value) {
    if (name == "Label")
        SetLabel(value.get<std::string>());
    else if (name == "Button")
        SetButton(value.get<std::string>());
    else if (name == "Interactable")
        SetInteractable(value.get<bool>());
    else
        return false;
    return true;
}

void DoubleButtonModel::SetMainButton(std::string value) {
    mainButton = std::move(value);
    if (DoubleButtonView* v = ViewAs<DoubleButtonView>(); v && v->buttonText)
        v->buttonText->SetText(mainButton);
}
void DoubleButtonModel::SetSecondaryButton(std::string value) {
    secondaryButton = std::move(value);
    if (DoubleButtonView* v = ViewAs<DoubleButtonView>(); v && v->secondaryButtonText)
        v->secondaryButtonText->SetText(secondaryButton);
}
OrderedJson DoubleButtonModel::ToJson() const {
    return OrderedJson{{"MainButton", mainButton}, {"SecondaryButton", secondaryButton}};
}
bool DoubleButtonModel::SetMember(const std::string& name, const Json& value) {
    if (name == "MainButton")
        SetMainButton(value.get<std::string>());
    else if (name == "SecondaryButton")
        SetSecondaryButton(value.get<std::string>());
    else
        return false;
    return true;
}

// Needs no particular view type, unlike the button's setter: the label belongs to the view base
// class.
void LabelledModel::SetLabel(std::string value) {
    label = std::move(value);
    ShowLabel(widgetInstance, label);
}

void SeparatorModel::SetLabel(std::string value) {
    label = std::move(value);
    ShowLabel(widgetInstance, label);
}
OrderedJson SeparatorModel::ToJson() const {
    return OrderedJson{{"Label", label}};
}
bool SeparatorModel::SetMember(const std::string& name, const Json& value) {
    if (name != "Label")
        return false;
    SetLabel(value.get<std::string>());
    return true;
}

// ---- dropdown

void DropdownModel::SetOptions(std::vector<std::string> value) {
    options = std::move(value);
    if (DropdownView* v = ViewAs<DropdownView>())
        v->SetOptions(options);
}
// With options A, B, C and value 0, SetValue(2) stores 2, moves the control, then calls
// onIndexChange(2), onValueChange("C"), onChange(2, "C") and the general callback. SetValue(5)
// stores 5 and passes it to the control but calls none of them.
void DropdownModel::SetValue(int newValue) {
    if (value == newValue)
        return;
    // Stored before anything is called, so a callback that reads the model sees the new value, and
    // one that sets the same value again stops at the test above.
    value = newValue;
    DropdownView* v = ViewAs<DropdownView>();
    if (!v)
        return;
    if (v->dropdown)
        v->dropdown->SetValueWithoutNotify(value);
    // Protects the options[value] reads below; it also holds back the index callback, which would
    // not need the text.
    if (value < 0 || value >= static_cast<int>(options.size()))
        return;
    if (onIndexChange)
        onIndexChange(value);
    if (onValueChange)
        onValueChange(options[value]);
    if (onChange)
        onChange(value, options[value]);
    RaiseValueChanged();
}
OrderedJson DropdownModel::ToJson() const {
    return OrderedJson{{"Label", label}, {"Value", value}};
}
// Options are accepted here although ToJson does not write them: stored data made by ToJson holds
// only the label and the index.
bool DropdownModel::SetMember(const std::string& name, const Json& json) {
    if (name == "Label")
        SetLabel(json.get<std::string>());
    else if (name == "Value")
        SetValue(json.get<int>());
    else if (name == "Options")
        SetOptions(Strings(json));
    else
        return false;
    return true;
}

// ---- inputs

template <class T>
void InputModelOf<T>::SetValue(T newValue) {
    if (value == newValue)
        return;
    value = std::move(newValue);
    InputView* v = ViewAs<InputView>();
    if (!v)
        return;
    if (v->inputField) {
        // This must be a compile-time choice: a text value has no NumberText overload, and the
        // field's setter is given text in both branches.
        if constexpr (std::is_same_v<T, std::string>)
            v->inputField->SetTextWithoutNotify(value);
        else
            v->inputField->SetTextWithoutNotify(NumberText(value));
    }
    if (onChange)
        onChange(value);
    RaiseValueChanged();
}
// The placeholder is separate from the value: changing it calls nothing, and ToJson leaves it out.
template <class T>
void InputModelOf<T>::SetPlaceholder(std::string text) {
    placeholder = std::move(text);
    if (InputView* v = ViewAs<InputView>(); v && v->placeholder)
        v->placeholder->SetText(placeholder);
}
template <class T>
OrderedJson InputModelOf<T>::ToJson() const {
    return OrderedJson{{"Label", label}, {"Value", value}};
}
template <class T>
bool InputModelOf<T>::SetMember(const std::string& name, const Json& json) {
    if (name == "Label") {
        SetLabel(json.get<std::string>());
    } else if (name == "Value") {
        // A null text is read as empty. The number kinds have no such case, so null throws there.
        if constexpr (std::is_same_v<T, std::string>)
            SetValue(json.is_null() ? std::string() : json.get<std::string>());
        else
            SetValue(json.get<T>());
    } else if (name == "Placeholder") {
        SetPlaceholder(json.get<std::string>());
    } else {
        return false;
    }
    return true;
}
// The member bodies are in this source file, so other files can link only to the types
// instantiated here. A new value type needs its own line, and a NumberText overload unless it is
// text.
template class InputModelOf<std::string>;
template class InputModelOf<int>;
template class InputModelOf<float>;

// ---- radio

void RadioModel::SetOptions(std::vector<std::string> value) {
    options = std::move(value);
    if (RadioView* v = ViewAs<RadioView>())
        v->SetOptions(options);
}
// Only the index is passed on, so the option texts play no part, and the view receives the index
// exactly as given.
void RadioModel::SetValue(int newValue) {
    if (value == newValue)
        return;
    value = newValue;
    RadioView* v = ViewAs<RadioView>();
    if (!v)
        return;
    v->SetToggleOn(value);
    if (onChange)
        onChange(value);
    RaiseValueChanged();
}
OrderedJson RadioModel::ToJson() const {
    return OrderedJson{{"Label", label}, {"Value", value}};
}
bool RadioModel::SetMember(const std::string& name, const Json& json) {
    if (name == "Label")
        SetLabel(json.get<std::string>());
    else if (name == "Value")
        SetValue(json.get<int>());
    else if (name == "Options")
        SetOptions(Strings(json));
    else
        return false;
    return true;
}

// ---- slider

void SliderModel::SetMin(float value) {
    minValue = value;
    if (SliderView* v = ViewAs<SliderView>(); v && v->slider)
        v->slider->SetMinValue(value);
}
void SliderModel::SetMax(float value) {
    maxValue = value;
    if (SliderView* v = ViewAs<SliderView>(); v && v->slider)
        v->slider->SetMaxValue(value);
}
void SliderModel::SetWholeNumbers(bool value) {
    wholeNumbers = value;
    if (SliderView* v = ViewAs<SliderView>(); v && v->slider)
        v->slider->SetWholeNumbers(value);
}
void SliderModel::SetValue(float newValue) {
    if (value == newValue)
        return;
    value = newValue;
    SliderView* v = ViewAs<SliderView>();
    if (!v)
        return;
    if (v->slider)
        v->slider->SetValue(value); // the control's echo is approximately equal and changes nothing
    if (onChange)
        onChange(value);
    RaiseValueChanged();
}
// The limits are written ahead of the value, so a reader that applies members in this order sets
// the control's range before its position.
OrderedJson SliderModel::ToJson() const {
    return OrderedJson{{"Label", label},
                       {"Min", minValue},
                       {"Max", maxValue},
                       {"Value", value},
                       {"WholeNumbers", wholeNumbers}};
}
bool SliderModel::SetMember(const std::string& name, const Json& json) {
    if (name == "Label")
        SetLabel(json.get<std::string>());
    else if (name == "Min")
        SetMin(json.get<float>());
    else if (name == "Max")
        SetMax(json.get<float>());
    else if (name == "Value")
        SetValue(json.get<float>());
    else if (name == "WholeNumbers")
        SetWholeNumbers(json.get<bool>());
    else
        return false;
    return true;
}

// ---- switch

void SwitchModel::SetValue(int newValue) {
    if (value == newValue)
        return;
    value = newValue;
    // With no options there is nothing to wrap against, so the raw index is kept and neither view
    // nor callbacks hear of it.
    if (options.empty())
        return;
    int count = static_cast<int>(options.size());
    if (value < 0)
        value = count - 1;
    else if (value >= count)
        value = 0;
    // Wrapping is done before the view is looked up, so a model without a view also holds a valid
    // index once it has options.
    SwitchView* v = ViewAs<SwitchView>();
    if (!v)
        return;
    if (v->value)
        v->value->SetText(options[value]);
    if (onIndexChange)
        onIndexChange(value);
    if (onValueChange)
        onValueChange(options[value]);
    if (onChange)
        onChange(value, options[value]);
    RaiseValueChanged();
}
OrderedJson SwitchModel::ToJson() const {
    return OrderedJson{{"Label", label}, {"Value", value}};
}
bool SwitchModel::SetMember(const std::string& name, const Json& json) {
    if (name == "Label")
        SetLabel(json.get<std::string>());
    else if (name == "Value")
        SetValue(json.get<int>());
    else if (name == "Options")
        SetOptions(Strings(json));
    else
        return false;
    return true;
}

// ---- tumbler

void TumblerModel::SetValue(bool newValue) {
    if (value == newValue)
        return;
    value = newValue;
    TumblerView* v = ViewAs<TumblerView>();
    if (!v)
        return;
    v->SetState(value);
    if (onChange)
        onChange(value);
    RaiseValueChanged();
}
OrderedJson TumblerModel::ToJson() const {
    return OrderedJson{{"Label", label}, {"Value", value}};
}
bool TumblerModel::SetMember(const std::string& name, const Json& json) {
    if (name == "Label")
        SetLabel(json.get<std::string>());
    else if (name == "Value")
        SetValue(json.get<bool>());
    else
        return false;
    return true;
}

// ---- vectors

template <class V>
void VectorModelOf<V>::SetValue(V newValue) {
    if (value == newValue)
        return;
    value = newValue;
    using View = std::conditional_t<std::is_same_v<V, Orvo::Vector2>, Vector2View, Vector3View>;
    View* v = ViewAs<View>();
    if (!v)
        return;
    v->SetFieldsValues(value);
    if (onChange)
        onChange(value);
    RaiseValueChanged();
}
template <class V>
OrderedJson VectorModelOf<V>::ToJson() const {
    return OrderedJson{
        {"Label", label}, {"Value", VectorToJson(value)}, {"DefaultValue", VectorToJson(defaultValue)}};
}
template <class V>
bool VectorModelOf<V>::SetMember(const std::string& name, const Json& json) {
    // A lambda, so the JSON is read as a vector only once the name calls for it; doing it up front
    // would throw on a label's plain string.
    auto read = [&json] {
        if constexpr (std::is_same_v<V, Orvo::Vector2>)
            return Vector2FromJson(json);
        else
            return Vector3FromJson(json);
    };
    if (name == "Label")
        SetLabel(json.get<std::string>());
    else if (name == "Value")
        SetValue(read());
    else if (name == "DefaultValue")
        SetDefaultValue(read());
    else
        return false;
    return true;
}
// As with the inputs, only these instantiations can be linked from other files. SetValue treats
// any type other than Vector2 as Vector3.
template class VectorModelOf<Orvo::Vector2>;
template class VectorModelOf<Orvo::Vector3>;

// ---- colour

void ColorModel::SetValue(Orvo::Color newValue) {
    if (value == newValue)
        return;
    value = newValue;
    ColorView* v = ViewAs<ColorView>();
    if (!v)
        return;
    // The value is already stored, so if the picker reports the same colour back, the equality
    // test ends the round trip.
    if (v->colorPicker)
        v->colorPicker->SetCurrentColor(value);
    if (onChange)
        onChange(value);
    RaiseValueChanged();
}
// The view takes the opposite sense: collapsed means the editor is off. The flag is not in ToJson,
// so folding a colour is not stored.
void ColorModel::SetIsCollapsed(bool value) {
    isCollapsed = value;
    if (ColorView* v = ViewAs<ColorView>())
        v->SetEditorState(!value);
}
OrderedJson ColorModel::ToJson() const {
    return OrderedJson{{"Label", label},
                       {"Value", ColorConverter::WriteJson(value)},
                       {"DefaultColor", ColorConverter::WriteJson(defaultColor)}};
}
bool ColorModel::SetMember(const std::string& name, const Json& json) {
    if (name == "Label")
        SetLabel(json.get<std::string>());
    else if (name == "Value")
        SetValue(ColorConverter::ReadJson<Orvo::Color>(json));
    else if (name == "DefaultColor")
        SetDefaultColor(ColorConverter::ReadJson<Orvo::Color>(json));
    else
        return false;
    return true;
}

// ---- transform

void TransformModel::SetTransform(Orvo::Transform* target) {
    transform = target;
    if (!target)
        return;
    SetLocalPosition(target->localPosition());
    SetLocalRotation(target->localEulerAngles());
    SetLocalScale(target->localScale());
}
// Turns a missing target into an exception instead of a null dereference. The setters reach it
// only when their value differs, so setting an unchanged value does not throw even without a
// target.
Orvo::Transform& TransformModel::Target() const {
    Orvo::Transform* t = transform.Get();
    if (!t)
        throw std::runtime_error("The transform widget has no target");
    return *t;
}
// Unlike the other kinds, the change takes effect without a view: the scene object is moved first,
// and only the display and the callbacks depend on the view. A new position needs a target.
void TransformModel::SetLocalPosition(Orvo::Vector3 value) {
    if (localPosition == value)
        return;
    localPosition = value;
    Target().SetLocalPosition(value);
    if (TransformView* v = ViewAs<TransformView>()) {
        v->SetPosition(value);
        if (onChange)
            onChange();
        RaiseValueChanged();
    }
}
// The model keeps the angles it was given and does not read them back, so the fields show what was
// entered even where the target expresses the same rotation differently.
void TransformModel::SetLocalRotation(Orvo::Vector3 value) {
    if (localRotation == value)
        return;
    localRotation = value;
    Target().SetLocalEulerAngles(value);
    if (TransformView* v = ViewAs<TransformView>()) {
        v->SetRotation(value);
        if (onChange)
            onChange();
        RaiseValueChanged();
    }
}
// onChange has no arguments and is shared by position, rotation and scale, so a listener reads the
// model to learn what changed.
void TransformModel::SetLocalScale(Orvo::Vector3 value) {
    if (localScale == value)
        return;
    localScale = value;
    Target().SetLocalScale(value);
    if (TransformView* v = ViewAs<TransformView>()) {
        v->SetScale(value);
        if (onChange)
            onChange();
        RaiseValueChanged();
    }
}
// Writes the model's copies, not the target's present state. Movement from elsewhere is picked up
// only by another SetTransform.
OrderedJson TransformModel::ToJson() const {
    return OrderedJson{{"Label", label},
                       {"LocalPosition", VectorToJson(localPosition)},
                       {"LocalRotation", VectorToJson(localRotation)},
                       {"LocalScale", VectorToJson(localScale)}};
}
// Restoring a part moves the target at once, so SetTransform has to come before stored values are
// applied; otherwise a part that differs throws.
bool TransformModel::SetMember(const std::string& name, const Json& json) {
    if (name == "Label")
        SetLabel(json.get<std::string>());
    else if (name == "LocalPosition")
        SetLocalPosition(Vector3FromJson(json));
    else if (name == "LocalRotation")
        SetLocalRotation(Vector3FromJson(json));
    else if (name == "LocalScale")
        SetLocalScale(Vector3FromJson(json));
    else
        return false;
    return true;
}

// ---- group

void WidgetGroupModel::SetLabel(std::string value) {
    label = std::move(value);
    ShowLabel(widgetInstance, label);
}
// There is no equality test, so setting the same state again calls onChange again when a view is
// bound. The general value callback is not raised, since folding is not a value change.
void WidgetGroupModel::SetIsCollapsed(bool value) {
    isCollapsed = value;
    WidgetGroupView* v = ViewAs<WidgetGroupView>();
    if (!v)
        return;
    // The group object is active when the group is open, hence the negation.
    if (v->groupObject)
        v->groupObject->SetActive(!value);
    if (onChange)
        onChange(value);
}
// Null until the group has its own kind of view, or when that view has no container, so callers
// must test it before placing anything inside.
Orvo::Transform* WidgetGroupModel::Container() const {
    WidgetGroupView* v = ViewAs<WidgetGroupView>();
    return v ? v->container.Get() : nullptr;
}
// The fold state is stored here, unlike the colour widget's, so a group can come back open or
// closed as it was left.
OrderedJson WidgetGroupModel::ToJson() const {
    return OrderedJson{{"Label", label}, {"IsCollapsed", isCollapsed}};
}
bool WidgetGroupModel::SetMember(const std::string& name, const Json& json) {
    if (name == "Label")
        SetLabel(json.get<std::string>());
    else if (name == "IsCollapsed")
        SetIsCollapsed(json.get<bool>());
    else
        return false;
    return true;
}

} // namespace Modules::UaMenu
