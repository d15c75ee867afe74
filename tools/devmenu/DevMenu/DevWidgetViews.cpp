/*
 * Builds the rows of the developer menu out of engine controls and connects each control to its
 * caller's callback. A Build function creates the scene objects and stores pointers to them in the
 * fields of a view component; that component's Init then fills in texts and start values and
 * subscribes to the control's event where there is one. Init tests the view's fields before use,
 * so an unset one is skipped. It adds handlers and removes none, so it is meant to run once for a
 * view, after its Build function.
 */
#include "tools/devmenu/DevMenu/DevWidgetViews.h"

#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "engine/ui/UiButton.h"
#include "engine/ui/UiDropdown.h"
#include "engine/ui/UiImage.h"
#include "engine/ui/UiLabel.h"
#include "engine/ui/UiLayout.h"
#include "engine/ui/UiRect.h"
#include "engine/ui/UiSlider.h"
#include "engine/ui/UiTextField.h"
#include "engine/ui/UiToggle.h"
#include "engine/ui/UiToggleGroup.h"
#include "tools/devmenu/DevMenu/DevMenuManager.h"
#include "tools/devmenu/Widgets/HsvColorPicker.h"
#include "tools/devmenu/Widgets/UiKit.h"

#include <cstdio>

namespace Modules::DevMenu {

using namespace Orvo;
namespace UiKit = UaMenu::UiKit;

namespace {

// Keeps one digit after the point, so 3.14159 becomes "3.1". snprintf writes at most 31 characters
// and the terminator, so the text of a very large float is cut short instead of overrunning the
// buffer.
std::string OneDecimal(float v) {
    char text[32];
    std::snprintf(text, sizeof text, "%.1f", v);
    return text;
}

// An unset label is skipped, which lets each Init pass its label fields without testing them
// first.
void SetText(const Ref<UiLabel>& label, const std::string& text) {
    if (UiLabel* l = label.Get())
        l->SetText(text);
}

// This menu's captions are outlined.
UiLabel& RowLabel(Transform& row, float width = 260) {
    UiLabel& label = UiKit::Caption(row, width);
    // Widget::UpdateOutlineColor searches the finished view for this component and gives it the
    // colour and distance of the settings, so a caption made without it would not follow them.
    label.sceneObject().AddComponent<TextOutline>();
    return label;
}

} // namespace

// The click handler holds its own copy of onClick and needs nothing from the view. The copy is
// tested at each click, because calling an empty std::function throws.
void UIButtonWidget::Init(const std::string& labelText, const std::string& caption,
                          std::function<void()> onClick) {
    SetText(label, labelText);
    SetText(text, caption);
    if (UiButton* b = button.Get())
        b->onClick += [onClick] {
            if (onClick)
                onClick();
        };
}

// The handler is subscribed last, so setting the range and the start value does not reach the
// callback. After that, each change rewrites the value text and then calls setValue.
void UISliderWidget::Init(const std::string& label, float value, float min, float max,
                          std::function<void(float)> callback) {
    UiSlider* s = slider.Get();
    if (s) {
        // The limits go in ahead of the value, so that the value meets the new range and not the
        // one the slider was built with.
        s->SetMinValue(min);
        s->SetMaxValue(max);
        s->SetValueWithoutNotify(value);
    }
    SetText(labelText, label);
    SetText(minValue, OneDecimal(min));
    SetText(maxValue, OneDecimal(max));
    // Reads the value back from the slider, so the text agrees with what the control holds.
    // Without a slider the argument is shown as given.
    SetText(sliderValue, OneDecimal(s ? s->value() : value));
    setValue = std::move(callback);
    if (s)
        s->onValueChanged += [this](float v) {
            SetText(sliderValue, OneDecimal(v));
            if (setValue)
                setValue(v);
        };
}

// The picker has a single handler, which passes each colour on to the listeners in the order they
// were added. The alpha slider feeds the same path through OnChangeAlpha.
void UIColorWidget::Init(const std::string& labelText, Color currentColor,
                         std::function<void(Color)> onChange) {
    SetLabel(labelText);
    UaMenu::HsvColorPicker* picker = colorPicker.Get();
    if (picker) {
        picker->ListenToSliders();
        // This is an assignment, not a subscription, so it replaces any handler the picker had.
        // The loop walks the live vector, so a listener must not add another one while it is being
        // called.
        picker->onValueChanged = [this](Color c) {
            for (auto& l : listeners)
                l(c);
        };
    }
    // The start colour is set while onChange is not yet among the listeners, so the caller is not
    // told of the colour it has just passed in.
    SetCurrentColor(currentColor);
    // The test matters because the picker's handler calls the listeners without checking them; an
    // empty function in the list would throw at the first colour change.
    if (onChange)
        SetOnColorChanged(std::move(onChange));
    // The slider's Init sets its value without notification, so OnChangeAlpha runs on later
    // changes only.
    if (UISliderWidget* alpha = alphaSlider.Get())
        alpha->Init("Альфа канал", 1, 0, 1, [this](float a) { OnChangeAlpha(a); });
}

void UIColorWidget::SetLabel(const std::string& text) {
    SetText(label, text);
}

void UIColorWidget::SetCurrentColor(Color color) {
    if (UaMenu::HsvColorPicker* p = colorPicker.Get())
        p->SetCurrentColor(color);
}

// Appends without a test, so callers must pass a function that can be called.
void UIColorWidget::SetOnColorChanged(std::function<void(Color)> onChange) {
    listeners.push_back(std::move(onChange));
}

// Sends the picker's event after the new alpha is stored, so listeners hear of an alpha change
// through the picker, as they do for the other channels.
void UIColorWidget::OnChangeAlpha(float alpha) {
    if (UaMenu::HsvColorPicker* p = colorPicker.Get()) {
        p->SetAlpha(alpha);
        p->SendChangedEvent();
    }
}

void UIInputWidget::Init(const std::string& labelText, const std::string& placeholder,
                         std::function<void(const std::string&)> setValue) {
    SetText(label, labelText);
    // An empty placeholder leaves the hint text that BuildInputView wrote.
    if (!placeholder.empty())
        SetText(defaultValue, placeholder);
    // The callback hangs on the end of editing, so it receives the finished text and not each
    // keystroke.
    if (UiTextField* f = inputField.Get())
        f->onEndEdit += [setValue](const std::string& text) {
            if (setValue)
                setValue(text);
        };
}

// Stores the list and the callbacks for Move, which both arrow buttons call. No callback runs for
// the start index.
void UISwitchWidget::Init(const std::string& labelText, std::vector<std::string> values, int currentIndex,
                          std::function<void(const std::string&)> valueChange,
                          std::function<void(int)> indexChange,
                          std::function<void(int, const std::string&)> change) {
    SetText(label, labelText);
    items = std::move(values);
    onValueChange = std::move(valueChange);
    onIndexChange = std::move(indexChange);
    onChange = std::move(change);
    current = currentIndex;
    // An index outside the list leaves the text as it was built. It is still stored, and the first
    // Move wraps it: with 3 items, 3 and a step of 1 give index 1.
    if (current >= 0 && current < static_cast<int>(items.size()))
        SetText(selectedText, items[current]);
    if (UiButton* l = leftButton.Get())
        l->onClick += [this] { Move(-1); };
    if (UiButton* r = rightButton.Get())
        r->onClick += [this] { Move(1); };
}

// Steps through the list as a ring, shows the new item and reports it to whichever callbacks are
// set.
void UISwitchWidget::Move(int step) {
    int count = static_cast<int>(items.size());
    // An empty list has no item to show, and the remainder below would divide by zero.
    if (count == 0)
        return;
    // The remainder of a negative number is negative in C++, so count is added before the second
    // remainder. With 3 items, 0 and a step of -1 give -1, then 2; 2 and a step of 1 give 0.
    current = ((current + step) % count + count) % count;
    const std::string& item = items[current];
    SetText(selectedText, item);
    // The index and the text are updated by now, so a callback sees the new state. Since item
    // refers into the list, a callback must not replace that list.
    if (onChange)
        onChange(current, item);
    if (onValueChange)
        onValueChange(item);
    if (onIndexChange)
        onIndexChange(current);
}

// Shows the start state without calling onChange; only a click does that.
void UITumblerWidget::Init(const std::string& labelText, bool enabled, std::function<void(bool)> callback) {
    SetText(label, labelText);
    isEnabled = enabled;
    onChange = std::move(callback);
    Show();
    if (UiButton* b = button.Get())
        b->onClick += [this] {
            // The flag and the look change first, so the view already matches the value that
            // onChange receives.
            isEnabled = !isEnabled;
            Show();
            if (onChange)
                onChange(isEnabled);
        };
}

// Derives the whole look from isEnabled, so one indicator is active at a time and the background
// colour goes with it. It must run after each change of the flag.
void UITumblerWidget::Show() {
    if (SceneObject* on = onIndicator.Get())
        on->SetActive(isEnabled);
    if (SceneObject* off = offIndicator.Get())
        off->SetActive(!isEnabled);
    if (UiImage* back = background.Get())
        back->SetColor(isEnabled ? onColor : offColor);
}

void UISeparatorWidget::Init(const std::string& labelText) {
    SetText(label, labelText);
}

// The options must be in place before the index is selected, since the index refers to them.
void UIDropdownWidget::Init(const std::string& labelText, const std::vector<std::string>& options,
                            std::function<void(int)> callback, int selectedIndex) {
    SetText(label, labelText);
    SetOptions(options);
    if (UiDropdown* d = dropdown.Get()) {
        d->onValueChanged += [callback](int index) {
            if (callback)
                callback(index);
        };
        // The handler is already subscribed here, so a notification raised by SetValue reaches the
        // callback. SetOptions has left the value at -1, which makes an index such as 0 a change.
        d->SetValue(selectedIndex);
    }
}

// Replaces the whole list and leaves nothing selected; a caller that wants a selection sets it
// afterwards, as Init does.
void UIDropdownWidget::SetOptions(const std::vector<std::string>& options) {
    if (UiDropdown* d = dropdown.Get()) {
        // The old selection is dropped before the entries it refers to go away, and without
        // telling the listeners.
        d->SetValueWithoutNotify(-1);
        d->ClearOptions();
        d->AddOptions(options);
    }
}

// Creates one toggle per option. A selected index outside the options, such as -1, leaves all of
// them created in the off state.
void UIRadioButtonsWidget::Init(const std::string& label, const std::vector<std::string>& options,
                                std::function<void(int)> callback, int selected) {
    SetText(groupLabel, label);
    currentSelected = selected;
    onChange = std::move(callback);
    UiToggleGroup* group = togglesGroup.Get();
    // Without a group or a factory no toggles can be made; the label, the selection and the
    // callback are already stored.
    if (!group || !toggleProtoform)
        return;
    for (int i = 0; i < static_cast<int>(options.size()); ++i) {
        UiToggle& toggle = toggleProtoform(group->transform());
        // On or off before it joins the group, so that the group's rule of one toggle on keeps this choice.
        toggle.SetIsOnWithoutNotify(i == selected);
        toggle.SetGroup(group);
        if (UiLabel* text = toggle.sceneObject().GetComponentInChildren<UiLabel>())
            text->SetText(options[i]);
        // Subscribed after the start state and the group are set, so creating the toggles does not
        // call onChange.
        toggle.onValueChanged += [this](bool on) { OnToggleChanged(on); };
        // One entry is added per option in the same order, so a position in toggles is also the
        // option index given to onChange.
        toggles.emplace_back(&toggle);
    }
}

// Ignores which way the toggle went and looks for one that is on and differs from currentSelected.
// With 0 selected and only toggle 2 on, it stores 2 and reports it; another event in that state
// reports nothing.
void UIRadioButtonsWidget::OnToggleChanged(bool) {
    for (int i = 0; i < static_cast<int>(toggles.size()); ++i) {
        UiToggle* t = toggles[i].Get();
        if (t && t->isOn() && i != currentSelected) {
            currentSelected = i;
            if (onChange)
                onChange(i);
        }
    }
}

// ---- templates

SceneObject& BuildButtonView(Transform& parent) {
    SceneObject& row = UiKit::Row(parent, "ButtonWidget");
    UIButtonWidget& view = row.AddComponent<UIButtonWidget>();
    view.label = &RowLabel(row.transform());
    UiLabel* caption = nullptr;
    // UiKit::Button hands back its inner label through the last argument; Init writes the button's
    // text into it.
    view.button = &UiKit::Button(row.transform(), "", 220, &caption);
    view.text = caption;
    return row;
}

// The children are created in reading order: label, minimum, slider, maximum, current value. The
// texts start empty and are filled by UISliderWidget::Init.
SceneObject& BuildSliderView(Transform& parent) {
    SceneObject& row = UiKit::Row(parent, "SliderWidget");
    UISliderWidget& view = row.AddComponent<UISliderWidget>();
    view.labelText = &RowLabel(row.transform(), 220);
    UiLabel& min = UiKit::Text(row.transform(), "", UiKit::FontSize - 4, UiAlignment::MiddleRight);
    min.SetColor(UiKit::DimTextColor);
    UiKit::Size(min.sceneObject(), 50, -1);
    view.minValue = &min;
    view.slider = &UiKit::Slider(row.transform(), 240);
    UiLabel& max = UiKit::Text(row.transform(), "", UiKit::FontSize - 4);
    max.SetColor(UiKit::DimTextColor);
    UiKit::Size(max.sceneObject(), 50, -1);
    view.maxValue = &max;
    UiLabel& value = UiKit::Text(row.transform(), "", UiKit::FontSize, UiAlignment::MiddleRight);
    UiKit::Size(value.sceneObject(), 70, -1);
    view.sliderValue = &value;
    return row;
}

// Puts the label and the swatch in a header row and the channel sliders below it. The picker sits
// on the editor column, while the view component sits on the root.
SceneObject& BuildColorView(Transform& parent) {
    SceneObject& root = UiKit::Column(parent, "ColorWidget", 2);
    UIColorWidget& view = root.AddComponent<UIColorWidget>();
    SceneObject& header = UiKit::Row(root.transform(), "Header");
    view.label = &RowLabel(header.transform());
    UiImage& swatch = UiKit::Image(header.transform(), "Swatch", Color::white());
    UiKit::Size(swatch.sceneObject(), 120, -1);
    SceneObject& editor = UiKit::Column(root.transform(), "Editor", 0);
    UaMenu::HsvColorPicker& picker = editor.AddComponent<UaMenu::HsvColorPicker>();
    // Makes one captioned slider row. The capture by reference is sound because the lambda is only
    // called inside this function, while editor is in scope.
    auto channel = [&editor](const char* caption) -> UiSlider& {
        SceneObject& row = UiKit::Row(editor.transform(), caption, 40);
        UiLabel& text = UiKit::Text(row.transform(), caption);
        UiKit::Size(text.sceneObject(), 50, -1);
        UiSlider& s = UiKit::Slider(row.transform(), 200);
        UiKit::Size(s.sceneObject(), 200, -1, true);
        return s;
    };
    picker.hue = &channel("H");
    picker.saturation = &channel("S");
    picker.brightness = &channel("V");
    picker.swatch = &swatch;
    view.colorPicker = &picker;
    // Reuses the whole slider row for alpha; its label and range are set later by
    // UIColorWidget::Init.
    view.alphaSlider = BuildSliderView(editor.transform()).GetComponent<UISliderWidget>();
    return root;
}

SceneObject& BuildInputView(Transform& parent) {
    SceneObject& row = UiKit::Row(parent, "InputWidget");
    UIInputWidget& view = row.AddComponent<UIInputWidget>();
    view.label = &RowLabel(row.transform());
    UiLabel* hint = nullptr;
    view.inputField = &UiKit::Field(row.transform(), 300, &hint);
    // The fallback hint, kept when Init gets an empty placeholder.
    hint->SetText("Enter value...");
    view.defaultValue = hint;
    return row;
}

SceneObject& BuildSwitchView(Transform& parent) {
    SceneObject& row = UiKit::Row(parent, "SwitchWidget");
    UISwitchWidget& view = row.AddComponent<UISwitchWidget>();
    view.label = &RowLabel(row.transform());
    view.leftButton = &UiKit::Button(row.transform(), "<", 50);
    UiLabel& selected = UiKit::Text(row.transform(), "", UiKit::FontSize, UiAlignment::MiddleCenter);
    UiKit::Size(selected.sceneObject(), 200, -1);
    view.selectedText = &selected;
    view.rightButton = &UiKit::Button(row.transform(), ">", 50);
    return row;
}

SceneObject& BuildTumblerView(Transform& parent) {
    SceneObject& row = UiKit::Row(parent, "TumblerWidget");
    UITumblerWidget& view = row.AddComponent<UITumblerWidget>();
    view.label = &RowLabel(row.transform());
    UiLabel* caption = nullptr;
    UiButton& button = UiKit::Button(row.transform(), "", 120, &caption);
    view.button = &button;
    view.background = button.sceneObject().GetComponent<UiImage>();
    // The button's own caption is hidden, since the two indicators below take its place.
    caption->sceneObject().SetActive(false);
    // Both indicators are children of the button and start as created; the first Show, called from
    // Init, leaves just one of them active.
    view.onIndicator =
        &UiKit::Text(button.transform(), "ON", UiKit::FontSize, UiAlignment::MiddleCenter).sceneObject();
    view.offIndicator =
        &UiKit::Text(button.transform(), "OFF", UiKit::FontSize, UiAlignment::MiddleCenter).sceneObject();
    return row;
}

SceneObject& BuildSeparatorView(Transform& parent) {
    UiLabel* caption = nullptr;
    SceneObject& row = UiKit::SeparatorRow(parent, &caption);
    row.AddComponent<UISeparatorWidget>().label = caption;
    return row;
}

SceneObject& BuildDropdownView(Transform& parent) {
    SceneObject& row = UiKit::Row(parent, "DropdownWidget");
    UIDropdownWidget& view = row.AddComponent<UIDropdownWidget>();
    view.label = &RowLabel(row.transform());
    view.dropdown = &UiKit::Dropdown(row.transform(), 300);
    return row;
}

SceneObject& BuildRadioButtonsView(Transform& parent) {
    SceneObject& row = UiKit::Row(parent, "RadioButtonsWidget");
    UIRadioButtonsWidget& view = row.AddComponent<UIRadioButtonsWidget>();
    view.groupLabel = &RowLabel(row.transform(), 200);
    view.togglesGroup = &UiKit::ToggleStrip(row.transform(), 520);
    // The factory captures nothing, so it can be kept in the view and called by Init after this
    // function has returned.
    view.toggleProtoform = [](Transform& p) -> UiToggle& {
        return UiKit::ChoiceToggle(p, 120, UiKit::FontSize - 4);
    };
    return row;
}

} // namespace Modules::DevMenu
