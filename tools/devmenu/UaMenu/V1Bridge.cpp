/*
 * Each operation builds a model, fills in its label and starting value, wraps the page's callback
 * and passes the model to Add, which gives it to the menu found at construction. While these
 * functions fill a model it has no view, so its setters only store. The returned pointer is the
 * same model, which lets a page change it later; without a menu the model is dropped and the page
 * gets null. Radio groups and the index form of the switch go through AddDropdownWidget, while the
 * other two switch forms share only the Dropdown helper.
 */
#include "tools/devmenu/UaMenu/V1Bridge.h"

#include "tools/devmenu/UaMenu/DevContent.h"

namespace Modules::UaMenu {

// The menu is looked up once, here, so it has to exist before the page is constructed; nothing in
// this class looks again.
V1Bridge::V1Bridge() : devContent(DevContent::Instance()) {}

// The template can stay in this file because it is private and its callers are all here. With no
// menu the model's last reference goes away on return.
template <class T>
std::shared_ptr<T> V1Bridge::Add(std::shared_ptr<T> model, int tabIndex) {
    return devContent ? devContent->AddWidget(std::move(model), tabIndex) : nullptr;
}

// Values are set before the callbacks, so building a page calls nothing.
std::shared_ptr<ButtonModel> V1Bridge::AddButtonWidget(std::string label, std::string text,
                                                       std::function<void()> callback, int tabIndex) {
    auto m = std::make_shared<ButtonModel>();
    m->SetLabel(std::move(label));
    m->SetButton(std::move(text));
    // Calling an empty std::function throws std::bad_function_call, so the wrapper tests the
    // page's callback; pages may pass none. The same guard is used in the operations below.
    m->onClick = [callback] {
        if (callback)
            callback();
    };
    return Add(m, tabIndex);
}

std::shared_ptr<ColorModel> V1Bridge::AddColorWidget(std::string label, Orvo::Color currentColor,
                                                     std::function<void(Orvo::Color)> onChange,
                                                     int tabIndex) {
    auto m = std::make_shared<ColorModel>();
    // Colour editors start folded. With no view yet this only sets the flag in the model.
    m->SetIsCollapsed(true);
    m->SetLabel(std::move(label));
    m->SetValue(currentColor);
    m->onChange = [onChange](Orvo::Color c) {
        if (onChange)
            onChange(c);
    };
    return Add(m, tabIndex);
}

// Shared first half of the dropdown-like operations. It leaves all callbacks unset so that each
// caller can fill the one that matches its signature: index, text or both.
std::shared_ptr<DropdownModel> V1Bridge::Dropdown(std::string label, std::vector<std::string> options,
                                                  int selected) {
    auto m = std::make_shared<DropdownModel>();
    m->SetLabel(std::move(label));
    m->SetOptions(std::move(options));
    m->SetValue(selected);
    return m;
}

// Only onIndexChange is filled. With options "Low" and "High", choosing the second calls
// onChange(1).
std::shared_ptr<DropdownModel> V1Bridge::AddDropdownWidget(std::string label,
                                                           std::vector<std::string> options,
                                                           std::function<void(int)> onChange, int selected,
                                                           int tabIndex) {
    auto m = Dropdown(std::move(label), std::move(options), selected);
    m->onIndexChange = [onChange](int i) {
        if (onChange)
            onChange(i);
    };
    return Add(m, tabIndex);
}

// The page gets a DropdownModel, not a RadioModel, so code that keeps the result must use the
// dropdown's type.
std::shared_ptr<DropdownModel> V1Bridge::AddRadiobuttonsWidget(std::string label,
                                                               std::vector<std::string> options,
                                                               std::function<void(int)> onChange,
                                                               int selected, int tabIndex) {
    return AddDropdownWidget(std::move(label), std::move(options), std::move(onChange), selected, tabIndex);
}

// Takes neither label nor callback; the model is added just as its constructor leaves it.
std::shared_ptr<ColorSchemes::ColorSchemeModel> V1Bridge::AddColorSchemeWidget(int tabIndex) {
    return Add(std::make_shared<ColorSchemes::ColorSchemeModel>(), tabIndex);
}

// No starting value is passed, so the model keeps its own default until the user or the page sets
// another.
std::shared_ptr<InputModel>
V1Bridge::AddInputWidget(std::string label, std::function<void(const std::string&)> setValue, int tabIndex) {
    auto m = std::make_shared<InputModel>();
    m->SetLabel(std::move(label));
    // The model hands its text over by value, while the page's function takes it by const
    // reference; the wrapper adapts one to the other.
    m->onChange = [setValue](std::string s) {
        if (setValue)
            setValue(s);
    };
    return Add(m, tabIndex);
}

std::shared_ptr<IntInputModel> V1Bridge::AddInputIntWidget(std::string label,
                                                           std::function<void(int)> setValue, int tabIndex) {
    auto m = std::make_shared<IntInputModel>();
    m->SetLabel(std::move(label));
    // Receives the number already converted; the wrapper does no parsing or range check.
    m->onChange = [setValue](int v) {
        if (setValue)
            setValue(v);
    };
    return Add(m, tabIndex);
}

std::shared_ptr<FloatInputModel>
V1Bridge::AddInputFloatWidget(std::string label, std::function<void(float)> setValue, int tabIndex) {
    auto m = std::make_shared<FloatInputModel>();
    m->SetLabel(std::move(label));
    m->onChange = [setValue](float v) {
        if (setValue)
            setValue(v);
    };
    return Add(m, tabIndex);
}

std::shared_ptr<DropdownModel>
V1Bridge::AddSwitchWidget(std::string label, std::vector<std::string> items, int currentIndex,
                          std::function<void(const std::string&)> onValueChange, int tabIndex) {
    auto m = Dropdown(std::move(label), std::move(items), currentIndex);
    // Passes the text of the option instead of its index: choosing the second of "Low" and "High"
    // gives "High".
    m->onValueChange = [onValueChange](const std::string& s) {
        if (onValueChange)
            onValueChange(s);
    };
    return Add(m, tabIndex);
}

std::shared_ptr<DropdownModel> V1Bridge::AddSwitchWidget(std::string label, std::vector<std::string> items,
                                                         int currentIndex,
                                                         std::function<void(int)> onIndexChange,
                                                         int tabIndex) {
    // The index and the callback change places here: switches take the index first, dropdowns the
    // callback first.
    return AddDropdownWidget(std::move(label), std::move(items), std::move(onIndexChange), currentIndex,
                             tabIndex);
}

std::shared_ptr<DropdownModel>
V1Bridge::AddSwitchWidget(std::string label, std::vector<std::string> items, int currentIndex,
                          std::function<void(int, const std::string&)> onChange, int tabIndex) {
    auto m = Dropdown(std::move(label), std::move(items), currentIndex);
    // Passes index and text together, so choosing the second of "Low" and "High" gives 1 and
    // "High".
    m->onChange = [onChange](int i, const std::string& s) {
        if (onChange)
            onChange(i, s);
    };
    return Add(m, tabIndex);
}

std::shared_ptr<TumblerModel> V1Bridge::AddTumblerWidget(std::string label, bool isOn,
                                                         std::function<void(bool)> onChange, int tabIndex) {
    auto m = std::make_shared<TumblerModel>();
    m->SetLabel(std::move(label));
    // Stored before onChange is assigned, so a tumbler that starts on does not report that as a
    // change.
    m->SetValue(isOn);
    m->onChange = [onChange](bool on) {
        if (onChange)
            onChange(on);
    };
    return Add(m, tabIndex);
}

// A separator has no value and no callback, only its text.
std::shared_ptr<SeparatorModel> V1Bridge::AddSeparator(std::string label, int tabIndex) {
    auto m = std::make_shared<SeparatorModel>();
    m->SetLabel(std::move(label));
    return Add(m, tabIndex);
}

std::shared_ptr<SliderModel> V1Bridge::AddSlider(std::string label, float value, float minValue,
                                                 float maxValue, std::function<void(float)> onChange,
                                                 int tabIndex) {
    auto m = std::make_shared<SliderModel>();
    m->SetLabel(std::move(label));
    // The value may come before the limits because the model does not clamp, and without a view no
    // slider control is touched yet. A value outside the limits is stored as given.
    m->SetValue(value);
    m->SetMax(maxValue);
    m->SetMin(minValue);
    m->onChange = [onChange](float v) {
        if (onChange)
            onChange(v);
    };
    return Add(m, tabIndex);
}

} // namespace Modules::UaMenu
