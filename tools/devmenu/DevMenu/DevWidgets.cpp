/*
 * Implements the records that describe a developer page and the page that collects them. Each Add
 * operation appends one record, fills its fields and returns the page, so calls can be chained.
 * Callbacks are only stored at that point and run later from the live views. A page also
 * subscribes to the menu's events in its constructor and unsubscribes in its destructor, and it
 * passes outline changes on to the views of its records.
 */
#include "tools/devmenu/DevMenu/DevWidgets.h"

#include "engine/scene/SceneObject.h"
#include "tools/devmenu/DevMenu/DevMenuManager.h"

#include <charconv>
#include <cstdlib>
#include <sstream>

namespace Modules::DevMenu {

// The outlines are coloured at once, so a view created after the last settings change still gets
// the current look. A null view is accepted and leaves the record without one.
void Widget::SetInstantiatedWidget(Orvo::SceneObject* view) {
    instantiatedWidget = view;
    UpdateOutlineColor();
}

void Widget::UpdateOutlineColor() {
    Orvo::SceneObject* view = instantiatedWidget.Get();
    if (!view)
        return;
    DevMenuSettings& settings = DevMenuSettings::Instance();
    for (TextOutline* outline : view->GetComponentsInChildren<TextOutline>(true)) {
        outline->effectColor = settings.outlineColor;
        outline->effectDistance = settings.outlineDistance;
    }
}

// Accepts the text only if all of it is one decimal int: "-7" gives -7, while "42a", " 42" and
// "+5" are refused. Refused text leaves value as it was and calls nothing.
void InputIntWidget::DefaultChangeValue(const std::string& s) {
    int parsed = 0;
    const char* end = s.data() + s.size();
    auto [ptr, ec] = std::from_chars(s.data(), end, parsed);
    // from_chars stops at the first character it can't use, so ptr short of end means trailing
    // text; ec reports text without a number or a number too large for int.
    if (ec != std::errc() || ptr != end || s.empty())
        return;
    value = parsed;
    if (IntSetValue)
        IntSetValue(value);
}

// The same rule for floats: "1.5" is taken and "1.5x" is refused. strtof is more lenient than
// from_chars, as it skips leading spaces and turns a number too large for float into infinity.
void InputFloatWidget::DefaultChangeValue(const std::string& s) {
    // strtof leaves end at the start of an empty string, which is also its end, so the test below
    // would pass and store 0.
    if (s.empty())
        return;
    char* end = nullptr;
    float parsed = std::strtof(s.c_str(), &end);
    if (end != s.c_str() + s.size())
        return;
    value = parsed;
    if (FloatSetValue)
        FloatSetValue(value);
}

// The static local makes one event for all pages, created at the first call and so ready whenever
// a subscriber asks for it.
Orvo::MulticastDelegate<bool>& BaseDevContent::OnChangeDebugButtonVisibility() {
    static Orvo::MulticastDelegate<bool> event;
    return event;
}

Orvo::MulticastDelegate<float>& BaseDevContent::OnChangeMenuOpacity() {
    static Orvo::MulticastDelegate<float> event;
    return event;
}

BaseDevContent::BaseDevContent() {
    // This record comes first on every page, ahead of those a derived constructor adds. The lambda
    // makes a virtual call when the slider moves, so an override of ChangeMenuOpacity is reached.
    AddSlider("Прозрачность меню", 0, 0, 1, [this](float v) { ChangeMenuOpacity(v); });
    // The subscribed methods are private forwarders to the virtual hooks, which lets a derived
    // page react by overriding a hook without subscribing itself.
    DevCanvas::OnDevContentEnable() += {this, &BaseDevContent::OnDevContentEnable};
    DevMenuSettings::OnOutlineColorChanged() += {this, &BaseDevContent::OnOutlineColorChanged};
}

BaseDevContent::~BaseDevContent() {
    // Names the same object and method pairs as the constructor. Left in place, the events would
    // call into a destroyed page.
    DevCanvas::OnDevContentEnable() -= {this, &BaseDevContent::OnDevContentEnable};
    DevMenuSettings::OnOutlineColorChanged() -= {this, &BaseDevContent::OnOutlineColorChanged};
}

// Records without a live view are skipped inside UpdateOutlineColor. Empty pointers are tested
// here because Widgets is public.
void BaseDevContent::DevMenuSettings_OnOutlineColorChanged() {
    for (const auto& w : Widgets)
        if (w)
            w->UpdateOutlineColor();
}

// Passes the value on to the event shared by all pages; nothing is stored in the page.
void BaseDevContent::ChangeMenuOpacity(float value) {
    OnChangeMenuOpacity().Invoke(value);
}

BaseDevContent& BaseDevContent::AddButtonWidget(std::string label, std::string text,
                                                std::function<void()> onClick) {
    auto& w = Add<ButtonWidget>();
    w.Label = std::move(label);
    w.Text = std::move(text);
    w.OnClick = std::move(onClick);
    return *this;
}

BaseDevContent& BaseDevContent::AddColorWidget(std::string label, Orvo::Color currentColor,
                                               std::function<void(Orvo::Color)> onChange) {
    auto& w = Add<ColorWidget>();
    w.Label = std::move(label);
    w.CurrentColor = currentColor;
    w.OnChange = std::move(onChange);
    return *this;
}

BaseDevContent& BaseDevContent::AddDropdownWidget(std::string label, std::vector<std::string> options,
                                                  std::function<void(int)> onChange, int selected,
                                                  std::optional<std::string> widgetName) {
    auto& w = Add<DropdownWidget>();
    w.Label = std::move(label);
    w.Options = std::move(options);
    w.OnChange = std::move(onChange);
    w.SelectedIndex = selected;
    // The only Add operation that takes a name; GetWidget finds the record by it. The member is
    // protected, and the page reaches it as a friend of Widget.
    w.instanceName = std::move(widgetName);
    return *this;
}

BaseDevContent& BaseDevContent::AddRadiobuttonsWidget(std::string label, std::vector<std::string> options,
                                                      std::function<void(int)> onChange, int selected) {
    auto& w = Add<RadioButtonsWidget>();
    w.Label = std::move(label);
    w.Options = std::move(options);
    w.OnChange = std::move(onChange);
    w.SelectedIndex = selected;
    return *this;
}

BaseDevContent& BaseDevContent::AddColorSchemeWidget(std::function<void(Orvo::Color, int)> onChange) {
    // An empty callback is allowed and is the default.
    Add<ColorSchemeWidget>().OnChange = std::move(onChange);
    return *this;
}

BaseDevContent& BaseDevContent::AddStaticCameraPresetsWidget() {
    Add<StaticCameraPresetWidget>();
    return *this;
}

BaseDevContent& BaseDevContent::AddInputWidget(std::string label,
                                               std::function<void(const std::string&)> setValue) {
    // An empty default stands for none given.
    return AddInputWidget(std::move(label), "", std::move(setValue));
}

BaseDevContent& BaseDevContent::AddInputWidget(std::string label, std::string defaultValue,
                                               std::function<void(const std::string&)> setValue) {
    auto& w = Add<InputWidget>();
    w.Label = std::move(label);
    w.defaultValue = std::move(defaultValue);
    w.SetValue = std::move(setValue);
    return *this;
}

BaseDevContent& BaseDevContent::AddInputIntWidget(std::string label, std::function<void(int)> setValue) {
    auto& w = Add<InputIntWidget>();
    w.Label = std::move(label);
    // The typed callback goes into IntSetValue and SetValue stays empty, so text has to pass
    // through DefaultChangeValue to reach it as a number.
    w.IntSetValue = std::move(setValue);
    return *this;
}

BaseDevContent& BaseDevContent::AddInputIntWidget(std::string label, int defaultValue,
                                                  std::function<void(int)> setValue) {
    AddInputIntWidget(std::move(label), std::move(setValue));
    // The call above has just appended an InputIntWidget, so the last record has this type and the
    // cast is valid. The default is kept as text; the record's value is not changed.
    static_cast<InputIntWidget&>(*Widgets.back()).defaultValue = std::to_string(defaultValue);
    return *this;
}

BaseDevContent& BaseDevContent::AddInputFloatWidget(std::string label, std::function<void(float)> setValue) {
    auto& w = Add<InputFloatWidget>();
    w.Label = std::move(label);
    w.FloatSetValue = std::move(setValue);
    return *this;
}

BaseDevContent& BaseDevContent::AddInputFloatWidget(std::string label, float defaultValue,
                                                    std::function<void(float)> setValue) {
    AddInputFloatWidget(std::move(label), std::move(setValue));
    std::ostringstream text;
    // Streaming drops trailing zeros and keeps six significant digits: 0.5 becomes "0.5", where
    // std::to_string gives "0.500000", and 1234567 becomes "1.23457e+06".
    text << defaultValue;
    static_cast<InputFloatWidget&>(*Widgets.back()).defaultValue = text.str();
    return *this;
}

BaseDevContent& BaseDevContent::AddSwitchWidget(std::string label, std::vector<std::string> items,
                                                int currentIndex,
                                                std::function<void(const std::string&)> onValueChange) {
    auto& w = Add<SwitchWidget>();
    w.Label = std::move(label);
    w.Items = std::move(items);
    w.CurrentIndex = currentIndex;
    // The three overloads differ only in which callback they fill; the other two stay empty.
    w.OnValueChange = std::move(onValueChange);
    return *this;
}

BaseDevContent& BaseDevContent::AddSwitchWidget(std::string label, std::vector<std::string> items,
                                                int currentIndex, std::function<void(int)> onIndexChange) {
    auto& w = Add<SwitchWidget>();
    w.Label = std::move(label);
    w.Items = std::move(items);
    w.CurrentIndex = currentIndex;
    w.OnIndexChange = std::move(onIndexChange);
    return *this;
}

BaseDevContent& BaseDevContent::AddSwitchWidget(std::string label, std::vector<std::string> items,
                                                int currentIndex,
                                                std::function<void(int, const std::string&)> onChange) {
    auto& w = Add<SwitchWidget>();
    w.Label = std::move(label);
    w.Items = std::move(items);
    w.CurrentIndex = currentIndex;
    w.OnChange = std::move(onChange);
    return *this;
}

BaseDevContent& BaseDevContent::AddTumblerWidget(std::string label, bool isOn,
                                                 std::function<void(bool)> onChange) {
    auto& w = Add<TumblerWidget>();
    w.Label = std::move(label);
    w.IsOn = isOn;
    w.OnChange = std::move(onChange);
    return *this;
}

BaseDevContent& BaseDevContent::AddSeparator(std::string label) {
    Add<SeparatorWidget>().Label = std::move(label);
    return *this;
}

BaseDevContent& BaseDevContent::AddSlider(std::string label, float value, float minValue, float maxValue,
                                          std::function<void(float)> onChange) {
    // The range and the value are stored as given, without checking one against the other.
    auto& w = Add<SliderWidget>();
    w.Label = std::move(label);
    w.Value = value;
    w.MinValue = minValue;
    w.MaxValue = maxValue;
    w.OnChange = std::move(onChange);
    return *this;
}

OptionalDevContent::OptionalDevContent(std::vector<std::string> backgrounds, int currentIndex,
                                       Orvo::Color currentColor) {
    // The callbacks end in pure virtual methods, which is fine only because adding merely stores
    // them; calling one before the derived object is constructed would be an error.
    AddButtonWidget("Unlock all", "UNLOCK", [this] { OnUnlockAll(); })
        .AddTumblerWidget("UI/UX", true, [this](bool on) { OnChangeUIUX(on); })
        .AddSwitchWidget("Background", std::move(backgrounds), currentIndex,
                         std::function<void(const std::string&)>(
                             [this](const std::string& name) { OnChangeBackground(name); }))
        .AddColorWidget("BackgroundColor", currentColor,
                        [this](Orvo::Color c) { OnChangeBackgroundColor(c); })
        .AddSeparator("Game settings");
}

} // namespace Modules::DevMenu
