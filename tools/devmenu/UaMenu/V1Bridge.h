/*
 * Base class for menu pages: the derived page calls the protected operations, each of which makes
 * one widget model, adds it to the menu and returns it. The models share no state with each other;
 * what the operations share is the menu pointer set by the constructor. Callbacks are copied into
 * the models, so whatever they capture must live as long as the model can call them.
 */
#pragma once

#include "engine/math/Color.h"
#include "tools/devmenu/ColorSchemes/ColorSchemeWidget.h"
#include "tools/devmenu/UaMenu/WidgetModels.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace Modules::UaMenu {

// A forward declaration is enough for the pointer below and spares pages the menu's own header.
class DevContent;

// Lets a page written for the first-generation developer menu's widget-adding operations run on the UA menu:
// derive from this instead and call the same names. Switches and radio groups become dropdowns. Without a
// menu (builds that are not development builds) every operation returns null.
class V1Bridge {
protected:
    // Protected, so the class serves only as a base.
    V1Bridge();
    // Being protected, it prevents deleting a page through a V1Bridge pointer from outside the
    // hierarchy.
    virtual ~V1Bridge() = default;

    // Not owned; null when there was no menu at construction, so a page that uses it directly must
    // test it first.
    DevContent* devContent = nullptr;

    // The result is null without a menu, so test it before use. The tab index goes to the menu
    // unchanged, here and in the operations below.
    std::shared_ptr<ButtonModel> AddButtonWidget(std::string label, std::string text,
                                                 std::function<void()> callback, int tabIndex = -1);
    std::shared_ptr<ColorModel> AddColorWidget(std::string label, Orvo::Color currentColor,
                                               std::function<void(Orvo::Color)> onChange, int tabIndex = -1);
    std::shared_ptr<DropdownModel> AddDropdownWidget(std::string label, std::vector<std::string> options,
                                                     std::function<void(int)> onChange, int selected = 0,
                                                     int tabIndex = -1);
    std::shared_ptr<DropdownModel> AddRadiobuttonsWidget(std::string label, std::vector<std::string> options,
                                                         std::function<void(int)> onChange, int selected = 0,
                                                         int tabIndex = -1);
    std::shared_ptr<ColorSchemes::ColorSchemeModel> AddColorSchemeWidget(int tabIndex = -1);
    // The UA menu has no such widget: nothing is added.
    std::nullptr_t AddStaticCameraPresetsWidget() { return nullptr; }
    std::shared_ptr<InputModel>
    AddInputWidget(std::string label, std::function<void(const std::string&)> setValue, int tabIndex = -1);
    std::shared_ptr<IntInputModel> AddInputIntWidget(std::string label, std::function<void(int)> setValue,
                                                     int tabIndex = -1);
    std::shared_ptr<FloatInputModel>
    AddInputFloatWidget(std::string label, std::function<void(float)> setValue, int tabIndex = -1);
    // The three overloads differ only in the callback's signature. A lambda with declared
    // parameter types selects one; a bare nullptr fits all three and is ambiguous, so pass a typed
    // empty std::function instead.
    std::shared_ptr<DropdownModel> AddSwitchWidget(std::string label, std::vector<std::string> items,
                                                   int currentIndex,
                                                   std::function<void(const std::string&)> onValueChange,
                                                   int tabIndex = -1);
    std::shared_ptr<DropdownModel> AddSwitchWidget(std::string label, std::vector<std::string> items,
                                                   int currentIndex, std::function<void(int)> onIndexChange,
                                                   int tabIndex = -1);
    std::shared_ptr<DropdownModel> AddSwitchWidget(std::string label, std::vector<std::string> items,
                                                   int currentIndex,
                                                   std::function<void(int, const std::string&)> onChange,
                                                   int tabIndex = -1);
    std::shared_ptr<TumblerModel> AddTumblerWidget(std::string label, bool isOn,
                                                   std::function<void(bool)> onChange, int tabIndex = -1);
    std::shared_ptr<SeparatorModel> AddSeparator(std::string label, int tabIndex = -1);
    // The callback comes after both limits, and the value before them: value, minimum, maximum.
    std::shared_ptr<SliderModel> AddSlider(std::string label, float value, float minValue, float maxValue,
                                           std::function<void(float)> onChange, int tabIndex = -1);

private:
    // Defined in the source file, which holds all its uses; a call from an inline function in this
    // header would not find the body in other source files.
    template <class T>
    std::shared_ptr<T> Add(std::shared_ptr<T> model, int tabIndex);
    std::shared_ptr<DropdownModel> Dropdown(std::string label, std::vector<std::string> options,
                                            int selected);
};

} // namespace Modules::UaMenu
