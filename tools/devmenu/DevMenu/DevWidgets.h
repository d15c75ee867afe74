/*
 * Holds the description of a developer page, separate from the objects that show it. A page owns a
 * list of records, one per control, each with its label, start values and callbacks. Once a view
 * has been created for a record, SetInstantiatedWidget links the two, and from then on GetWidget
 * and the outline updates can reach the view through the record. The order of the records is the
 * order of the Add calls.
 */
#pragma once

#include "engine/base/Delegate.h"
#include "engine/math/Color.h"
#include "engine/scene/Ref.h"
#include "engine/scene/SceneObject.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace Orvo {
class SceneObject;
}

namespace Modules::DevMenu {

// The records a developer page is described with; the menu turns each into a live view.
class Widget {
public:
    virtual ~Widget() = default;
    std::string Label;
    // Empty for a record that was given no name; such a record can't be found by GetWidget.
    const std::optional<std::string>& InstanceName() const { return instanceName; }
    Orvo::SceneObject* InstantiatedWidget() const { return instantiatedWidget.Get(); }
    void SetInstantiatedWidget(Orvo::SceneObject* view);
    // Gives every outlined text of the view the colour and distance of the menu settings.
    void UpdateOutlineColor();

protected:
    std::optional<std::string> instanceName;
    // Null until SetInstantiatedWidget is called; code that reads it has to treat null as a record
    // without a view.
    Orvo::Ref<Orvo::SceneObject> instantiatedWidget;
    friend class BaseDevContent;
};

class ButtonWidget : public Widget {
public:
    std::string Text;
    std::function<void()> OnClick;
};

class ColorWidget : public Widget {
public:
    Orvo::Color CurrentColor;
    std::function<void(Orvo::Color)> OnChange;
};

class InputWidget : public Widget {
public:
    std::function<void(const std::string&)> SetValue;
    // Kept as text for numeric inputs too, so an empty string can mean that there is no default.
    std::string defaultValue;
    // Used as SetValue when the caller gives none.
    virtual void DefaultChangeValue(const std::string& s) { (void)s; }
};

class InputIntWidget : public InputWidget {
public:
    std::function<void(int)> IntSetValue;
    // The last number that was parsed successfully, or 0 before that; refused text does not change
    // it.
    int value = 0;
    void DefaultChangeValue(const std::string& s) override;
};

class InputFloatWidget : public InputWidget {
public:
    std::function<void(float)> FloatSetValue;
    float value = 0;
    void DefaultChangeValue(const std::string& s) override;
};

class SwitchWidget : public Widget {
public:
    // CurrentIndex refers to a position in this list, counted from 0.
    std::vector<std::string> Items;
    int CurrentIndex = 0;
    // An Add overload fills one of these three callbacks, chosen by the parameters the caller's
    // function takes.
    std::function<void(const std::string&)> OnValueChange;
    std::function<void(int)> OnIndexChange;
    std::function<void(int, const std::string&)> OnChange;
};

class TumblerWidget : public Widget {
public:
    bool IsOn = false;
    std::function<void(bool)> OnChange;
};

class SeparatorWidget : public Widget {};

class SliderWidget : public Widget {
public:
    float Value = 0, MinValue = 0, MaxValue = 1;
    std::function<void(float)> OnChange;
};

class DropdownWidget : public Widget {
public:
    std::vector<std::string> Options;
    std::function<void(int)> OnChange;
    // A bare record has nothing selected, whereas AddDropdownWidget passes 0, the first option,
    // unless told otherwise.
    int SelectedIndex = -1;
};

class RadioButtonsWidget : public Widget {
public:
    std::vector<std::string> Options;
    std::function<void(int)> OnChange;
    int SelectedIndex = 0;
};

class StaticCameraPresetWidget : public Widget {};

class ColorSchemeWidget : public Widget {
public:
    ColorSchemeWidget() { Label = "Color schemes"; }
    // May be empty, so it has to be tested before it is called.
    std::function<void(Orvo::Color, int)> OnChange;
};

// A page of the developer menu. Chaining operations describe its controls; no callback runs while adding.
class BaseDevContent {
public:
    BaseDevContent();
    virtual ~BaseDevContent();
    // Copying is ruled out because stored callbacks and event subscriptions hold the address of
    // this page; a copy would carry callbacks that act on the original.
    BaseDevContent(const BaseDevContent&) = delete;
    BaseDevContent& operator=(const BaseDevContent&) = delete;

    // Shared ownership lets other code keep a record alive beyond the page, but its callbacks may
    // still point to the page and must not run after it is gone.
    std::vector<std::shared_ptr<Widget>> Widgets;

    // These events are static, so a subscriber hears all pages and needs no page object to
    // subscribe.
    static Orvo::MulticastDelegate<bool>& OnChangeDebugButtonVisibility();
    static Orvo::MulticastDelegate<float>& OnChangeMenuOpacity();

    // Runs when the outline settings change. An override that leaves out the base version stops
    // the views' outlines from being updated.
    virtual void DevMenuSettings_OnOutlineColorChanged();
    virtual void ChangeMenuOpacity(float value);
    // A hook for derived pages: true when the menu opens, false when it closes.
    virtual void DevCanvas_OnDevContentEnable(bool isShowing) { (void)isShowing; }

    BaseDevContent& AddButtonWidget(std::string label, std::string text, std::function<void()> onClick);
    BaseDevContent& AddColorWidget(std::string label, Orvo::Color currentColor,
                                   std::function<void(Orvo::Color)> onChange);
    BaseDevContent& AddDropdownWidget(std::string label, std::vector<std::string> options,
                                      std::function<void(int)> onChange, int selected = 0,
                                      std::optional<std::string> widgetName = std::nullopt);
    BaseDevContent& AddRadiobuttonsWidget(std::string label, std::vector<std::string> options,
                                          std::function<void(int)> onChange, int selected = 0);
    BaseDevContent& AddColorSchemeWidget(std::function<void(Orvo::Color, int)> onChange = {});
    BaseDevContent& AddStaticCameraPresetsWidget();
    BaseDevContent& AddInputWidget(std::string label, std::function<void(const std::string&)> setValue);
    BaseDevContent& AddInputWidget(std::string label, std::string defaultValue,
                                   std::function<void(const std::string&)> setValue);
    BaseDevContent& AddInputIntWidget(std::string label, std::function<void(int)> setValue);
    BaseDevContent& AddInputIntWidget(std::string label, int defaultValue, std::function<void(int)> setValue);
    BaseDevContent& AddInputFloatWidget(std::string label, std::function<void(float)> setValue);
    BaseDevContent& AddInputFloatWidget(std::string label, float defaultValue,
                                        std::function<void(float)> setValue);
    // The overload is chosen by what the function accepts. A generic lambda that takes either a
    // string or an int would be ambiguous and needs an explicit std::function type.
    BaseDevContent& AddSwitchWidget(std::string label, std::vector<std::string> items, int currentIndex,
                                    std::function<void(const std::string&)> onValueChange);
    BaseDevContent& AddSwitchWidget(std::string label, std::vector<std::string> items, int currentIndex,
                                    std::function<void(int)> onIndexChange);
    BaseDevContent& AddSwitchWidget(std::string label, std::vector<std::string> items, int currentIndex,
                                    std::function<void(int, const std::string&)> onChange);
    BaseDevContent& AddTumblerWidget(std::string label, bool isOn, std::function<void(bool)> onChange);
    BaseDevContent& AddSeparator(std::string label);
    BaseDevContent& AddSlider(std::string label, float value, float minValue, float maxValue,
                              std::function<void(float)> onChange);

    // The view component T of the first record named so; null without such a record or view.
    template <class T>
    T* GetWidget(const std::string& widgetInstanceName) const {
        // An unset name compares unequal to any string, even an empty one. The first match ends
        // the search, so a later record with the same name is not tried even if the first has no
        // view.
        for (const auto& w : Widgets)
            if (w && w->InstanceName() == widgetInstanceName)
                return w->InstantiatedWidget() ? w->InstantiatedWidget()->template GetComponent<T>()
                                               : nullptr;
        return nullptr;
    }

private:
    template <class W>
    W& Add() {
        // The reference stays valid when the vector grows, since only the shared pointers move and
        // the record stays where it is. Callers use it to fill the fields after the record is
        // already in the list.
        auto w = std::make_shared<W>();
        W& ref = *w;
        Widgets.push_back(std::move(w));
        return ref;
    }
    // Fixed targets for the event subscriptions; the virtual call inside selects the derived
    // page's override.
    void OnDevContentEnable(bool isShowing) { DevCanvas_OnDevContentEnable(isShowing); }
    void OnOutlineColorChanged() { DevMenuSettings_OnOutlineColorChanged(); }
};

// A ready page for a game with switchable backgrounds.
class OptionalDevContent : public BaseDevContent {
public:
    // Adds its controls after the opacity slider of the base class and ends with a separator, so
    // controls added by a derived constructor follow under that heading.
    OptionalDevContent(std::vector<std::string> backgrounds, int currentIndex, Orvo::Color currentColor);
    // These handlers must be supplied by the concrete page. They run from the controls' callbacks
    // and not during construction, so the start values given to the constructor are not reported
    // through them.
    virtual void OnUnlockAll() = 0;
    virtual void OnChangeUIUX(bool isActive) = 0;
    virtual void OnChangeBackground(const std::string& backgroundName) = 0;
    virtual void OnChangeBackgroundColor(Orvo::Color backgroundColor) = 0;
};

} // namespace Modules::DevMenu
