/*
 * Declares the live side of the developer menu: components that hold references to the controls of
 * one row, and the functions that build such rows. A builder fills the public references, then
 * Init supplies texts, start values and callbacks. Callbacks that a view needs after Init are kept
 * as its members, and the control handlers call them through the view. The engine types are only
 * declared here, so a source file that uses the controls must include their headers itself.
 */
#pragma once

#include "engine/math/Color.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/Ref.h"

#include <functional>
#include <string>
#include <vector>

namespace Orvo {
class SceneObject;
class Transform;
class UiButton;
class UiDropdown;
class UiImage;
class UiLabel;
class UiSlider;
class UiTextField;
class UiToggle;
class UiToggleGroup;
} // namespace Orvo

namespace Modules::UaMenu {
class HsvColorPicker;
}

namespace Modules::DevMenu {

class UIButtonWidget : public Orvo::Behaviour {
public:
    Orvo::Ref<Orvo::UiLabel> label, text;
    Orvo::Ref<Orvo::UiButton> button;
    // label takes labelText, while caption goes into text, the label inside the button.
    void Init(const std::string& labelText, const std::string& caption, std::function<void()> onClick);
};

class UISliderWidget : public Orvo::Behaviour {
public:
    Orvo::Ref<Orvo::UiSlider> slider;
    Orvo::Ref<Orvo::UiLabel> labelText, minValue, maxValue, sliderValue;
    void Init(const std::string& label, float value, float min, float max,
              std::function<void(float)> setValue);

private:
    // Read by the slider's handler at each change; it may be empty, and then only the value text
    // is updated.
    std::function<void(float)> setValue;
};

class UIColorWidget : public Orvo::Behaviour {
public:
    Orvo::Ref<UaMenu::HsvColorPicker> colorPicker;
    Orvo::Ref<Orvo::UiLabel> label;
    // A complete slider view nested in the colour view, with its own Init.
    Orvo::Ref<UISliderWidget> alphaSlider;
    void Init(const std::string& labelText, Orvo::Color currentColor,
              std::function<void(Orvo::Color)> onChange);
    void SetLabel(const std::string& text);
    // Passes the colour to the picker only; the alpha slider is not touched.
    void SetCurrentColor(Orvo::Color color);
    // Adds a listener to the picker.
    void SetOnColorChanged(std::function<void(Orvo::Color)> onChange);
    void OnChangeAlpha(float alpha);

private:
    // Called in order of adding and without a test for empty functions.
    std::vector<std::function<void(Orvo::Color)>> listeners;
};

class UIInputWidget : public Orvo::Behaviour {
public:
    Orvo::Ref<Orvo::UiLabel> label, defaultValue;
    Orvo::Ref<Orvo::UiTextField> inputField;
    void Init(const std::string& labelText, const std::string& placeholder,
              std::function<void(const std::string&)> setValue);
};

class UISwitchWidget : public Orvo::Behaviour {
public:
    Orvo::Ref<Orvo::UiButton> leftButton, rightButton;
    Orvo::Ref<Orvo::UiLabel> label, selectedText;
    // Index of the shown item. Init stores it unchecked, and Move brings it into the range from 0
    // to the item count minus 1.
    int current = 0;
    void Init(const std::string& labelText, std::vector<std::string> items, int currentIndex,
              std::function<void(const std::string&)> onValueChange, std::function<void(int)> onIndexChange,
              std::function<void(int, const std::string&)> onChange);
    // A step of -1 or 1 comes from the arrow buttons; going past either end continues at the
    // other.
    void Move(int step);

private:
    // The callbacks below are independent: each one that is set is called on a move, onChange
    // first, then onValueChange, then onIndexChange.
    std::vector<std::string> items;
    std::function<void(const std::string&)> onValueChange;
    std::function<void(int)> onIndexChange;
    std::function<void(int, const std::string&)> onChange;
};

class UITumblerWidget : public Orvo::Behaviour {
public:
    Orvo::Ref<Orvo::UiButton> button;
    Orvo::Ref<Orvo::UiImage> background;
    Orvo::Ref<Orvo::UiLabel> label;
    Orvo::Ref<Orvo::SceneObject> onIndicator, offIndicator;
    // Background colours that Show picks by isEnabled; a changed colour appears at the next Show.
    Orvo::Color onColor{0.25f, 0.7f, 0.35f, 1}, offColor{0.26f, 0.29f, 0.36f, 1};
    bool isEnabled = false;
    void Init(const std::string& labelText, bool enabled, std::function<void(bool)> onChange);

private:
    void Show();
    std::function<void(bool)> onChange;
};

class UISeparatorWidget : public Orvo::Behaviour {
public:
    Orvo::Ref<Orvo::UiLabel> label;
    void Init(const std::string& labelText);
};

class UIDropdownWidget : public Orvo::Behaviour {
public:
    Orvo::Ref<Orvo::UiLabel> label;
    Orvo::Ref<Orvo::UiDropdown> dropdown;
    void Init(const std::string& labelText, const std::vector<std::string>& options,
              std::function<void(int)> callback, int selectedIndex);
    void SetOptions(const std::vector<std::string>& options);
};

class UIRadioButtonsWidget : public Orvo::Behaviour {
public:
    Orvo::Ref<Orvo::UiToggleGroup> togglesGroup;
    // Makes one toggle under the given parent. It must be set before Init, which creates no
    // toggles without it.
    std::function<Orvo::UiToggle&(Orvo::Transform& parent)> toggleProtoform;
    Orvo::Ref<Orvo::UiLabel> groupLabel;
    // Index last selected or reported, used to suppress repeated reports; -1 matches no toggle.
    int currentSelected = -1;
    std::vector<Orvo::Ref<Orvo::UiToggle>> toggles;
    std::function<void(int)> onChange;
    void Init(const std::string& label, const std::vector<std::string>& options,
              std::function<void(int)> callback, int selected);
    void OnToggleChanged(bool isOn);
};

// The view templates of the developer menu's kinds, built in code.
Orvo::SceneObject& BuildButtonView(Orvo::Transform& parent);
// Each builder returns the root object of the new view, which also carries the view component that
// Init has to be called on.
Orvo::SceneObject& BuildColorView(Orvo::Transform& parent);
Orvo::SceneObject& BuildInputView(Orvo::Transform& parent);
Orvo::SceneObject& BuildSwitchView(Orvo::Transform& parent);
Orvo::SceneObject& BuildTumblerView(Orvo::Transform& parent);
Orvo::SceneObject& BuildSeparatorView(Orvo::Transform& parent);
Orvo::SceneObject& BuildSliderView(Orvo::Transform& parent);
Orvo::SceneObject& BuildDropdownView(Orvo::Transform& parent);
Orvo::SceneObject& BuildRadioButtonsView(Orvo::Transform& parent);

} // namespace Modules::DevMenu
