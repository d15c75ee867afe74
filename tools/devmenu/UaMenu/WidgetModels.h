#pragma once

#include "engine/math/Vector3.h"
#include "engine/scene/Transform.h"
#include "tools/devmenu/UaMenu/WidgetModel.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace Modules::UaMenu {

// The general widget kinds. Value setters return at once on an equal value; otherwise they store it and,
// only when the model has a view of its own kind, update the view and raise the kind's callbacks, then
// onWidgetValueChanged. Label and option setters store and update the view without callbacks.

class ButtonModel : public UnstoredWidgetModel {
public:
    std::function<void()> onClick;
    const std::string& Label() const { return label; }
    void SetLabel(std::string value);
    const std::string& Button() const { return button; }
    void SetButton(std::string value);
    bool Interactable() const { return interactable; }
    void SetInteractable(bool value);
    Orvo::OrderedJson ToJson() const override;
    bool SetMember(const std::string& name, const Orvo::Json& value) override;

private:
    std::string label, button;
    bool interactable = true;
};

class DoubleButtonModel : public UnstoredWidgetModel {
public:
    std::function<void()> onMainButtonClick;
    std::function<void()> onSecondaryButtonClick;
    const std::string& MainButton() const { return mainButton; }
    void SetMainButton(std::string value);
    const std::string& SecondaryButton() const { return secondaryButton; }
    void SetSecondaryButton(std::string value);
    Orvo::OrderedJson ToJson() const override;
    bool SetMember(const std::string& name, const Orvo::Json& value) override;

private:
    std::string mainButton, secondaryButton;
};

// Shared by the kinds with a caption.
class LabelledModel : public WidgetModel {
public:
    const std::string& Label() const { return label; }
    void SetLabel(std::string value);

protected:
    std::string label;
};

class DropdownModel : public LabelledModel {
public:
    std::function<void(int)> onIndexChange;
    std::function<void(const std::string&)> onValueChange;
    std::function<void(int, const std::string&)> onChange;
    const std::vector<std::string>& Options() const { return options; }
    void SetOptions(std::vector<std::string> value);
    int Value() const { return value; }
    void SetValue(int value);
    Orvo::OrderedJson ToJson() const override;
    bool SetMember(const std::string& name, const Orvo::Json& value) override;

private:
    std::vector<std::string> options;
    int value = 0;
};

// The three input kinds share one view; T is the value's type.
template <class T>
class InputModelOf : public LabelledModel {
public:
    std::function<void(T)> onChange;
    const T& Value() const { return value; }
    void SetValue(T newValue);
    const std::string& Placeholder() const { return placeholder; }
    void SetPlaceholder(std::string text);
    Orvo::OrderedJson ToJson() const override;
    bool SetMember(const std::string& name, const Orvo::Json& json) override;

private:
    T value{};
    std::string placeholder;
};

class InputModel : public InputModelOf<std::string> {};
class IntInputModel : public InputModelOf<int> {};
class FloatInputModel : public InputModelOf<float> {};

// Float equality of the inputs and the slider: within a millionth (relative) or a few smallest floats.
bool Approximately(float a, float b);

class RadioModel : public LabelledModel {
public:
    std::function<void(int)> onChange;
    const std::vector<std::string>& Options() const { return options; }
    void SetOptions(std::vector<std::string> value);
    int Value() const { return value; }
    void SetValue(int value);
    Orvo::OrderedJson ToJson() const override;
    bool SetMember(const std::string& name, const Orvo::Json& value) override;

private:
    std::vector<std::string> options;
    int value = 0;
};

class SeparatorModel : public UnstoredWidgetModel {
public:
    const std::string& Label() const { return label; }
    void SetLabel(std::string value);
    Orvo::OrderedJson ToJson() const override;
    bool SetMember(const std::string& name, const Orvo::Json& value) override;

private:
    std::string label;
};

class SliderModel : public LabelledModel {
public:
    std::function<void(float)> onChange;
    float Min() const { return minValue; }
    void SetMin(float value);
    float Max() const { return maxValue; }
    void SetMax(float value);
    float Value() const { return value; }
    void SetValue(float value);
    bool WholeNumbers() const { return wholeNumbers; }
    void SetWholeNumbers(bool value);
    Orvo::OrderedJson ToJson() const override;
    bool SetMember(const std::string& name, const Orvo::Json& value) override;

private:
    float minValue = 0, maxValue = 1, value = 0;
    bool wholeNumbers = false;
};

class SwitchModel : public LabelledModel {
public:
    std::function<void(int)> onIndexChange;
    std::function<void(const std::string&)> onValueChange;
    std::function<void(int, const std::string&)> onChange;
    int Value() const { return value; }
    // Wraps around: below 0 is the last option, past the end the first.
    void SetValue(int value);
    const std::vector<std::string>& Options() const { return options; }
    // Stored only; set it before the model is added.
    void SetOptions(std::vector<std::string> value) { options = std::move(value); }
    Orvo::OrderedJson ToJson() const override;
    bool SetMember(const std::string& name, const Orvo::Json& value) override;

private:
    int value = 0;
    std::vector<std::string> options;
};

class TumblerModel : public LabelledModel {
public:
    std::function<void(bool)> onChange;
    bool Value() const { return value; }
    void SetValue(bool value);
    Orvo::OrderedJson ToJson() const override;
    bool SetMember(const std::string& name, const Orvo::Json& value) override;

private:
    bool value = false;
};

template <class V>
class VectorModelOf : public LabelledModel {
public:
    std::function<void(V)> onChange;
    V Value() const { return value; }
    void SetValue(V newValue);
    V DefaultValue() const { return defaultValue; }
    void SetDefaultValue(V newValue) { defaultValue = newValue; }
    Orvo::OrderedJson ToJson() const override;
    bool SetMember(const std::string& name, const Orvo::Json& json) override;

private:
    V value{};
    V defaultValue{};
};

class Vector2Model : public VectorModelOf<Orvo::Vector2> {};
class Vector3Model : public VectorModelOf<Orvo::Vector3> {};

// Vectors are stored as {"x", "y"} or {"x", "y", "z"}.
Orvo::OrderedJson VectorToJson(Orvo::Vector2 v);
Orvo::OrderedJson VectorToJson(Orvo::Vector3 v);
Orvo::Vector2 Vector2FromJson(const Orvo::Json& json);
Orvo::Vector3 Vector3FromJson(const Orvo::Json& json);

class ColorModel : public LabelledModel {
public:
    std::function<void(Orvo::Color)> onChange;
    Orvo::Color Value() const { return value; }
    void SetValue(Orvo::Color value);
    Orvo::Color DefaultColor() const { return defaultColor; }
    void SetDefaultColor(Orvo::Color value) { defaultColor = value; }
    bool IsCollapsed() const { return isCollapsed; }
    void SetIsCollapsed(bool value);
    Orvo::OrderedJson ToJson() const override;
    bool SetMember(const std::string& name, const Orvo::Json& value) override;

private:
    Orvo::Color value = Orvo::Color::white();
    bool isCollapsed = true;
    Orvo::Color defaultColor = Orvo::Color::white();
};

// Edits the local position, rotation (Euler degrees) and scale of a target object.
class TransformModel : public LabelledModel {
public:
    std::function<void()> onChange;
    Orvo::Transform* Transform() const { return transform.Get(); }
    // Takes the target's current local values.
    void SetTransform(Orvo::Transform* target);
    Orvo::Vector3 LocalPosition() const { return localPosition; }
    void SetLocalPosition(Orvo::Vector3 value);
    Orvo::Vector3 LocalRotation() const { return localRotation; }
    void SetLocalRotation(Orvo::Vector3 value);
    Orvo::Vector3 LocalScale() const { return localScale; }
    void SetLocalScale(Orvo::Vector3 value);
    Orvo::OrderedJson ToJson() const override;
    bool SetMember(const std::string& name, const Orvo::Json& value) override;

private:
    Orvo::Transform& Target() const;
    Orvo::Ref<Orvo::Transform> transform;
    Orvo::Vector3 localPosition, localRotation, localScale;
};

class WidgetGroupModel : public UnstoredWidgetModel {
public:
    std::function<void(bool)> onChange;
    const std::string& Label() const { return label; }
    void SetLabel(std::string value);
    bool IsCollapsed() const { return isCollapsed; }
    // No equality check: a repeated value raises onChange again.
    void SetIsCollapsed(bool value);
    Orvo::OrderedJson ToJson() const override;
    bool SetMember(const std::string& name, const Orvo::Json& value) override;

    // Adds the widget to the menu inside the group's view; null without a view.
    template <class T>
    std::shared_ptr<T> AddWidget(std::shared_ptr<T> widget);

private:
    Orvo::Transform* Container() const;
    std::string label;
    bool isCollapsed = false;
};

} // namespace Modules::UaMenu
