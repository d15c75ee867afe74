#pragma once

#include "engine/base/Delegate.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/Ref.h"

#include <string>

namespace Orvo {
class TypeRegistry;
class UiLabel;
class UiTextField;
class UiToggle;
} // namespace Orvo

namespace Tumblix {

// One row of a physics tuning panel: a setting's name, its default, and an override the developer can type.
class PhysicsSettingInput : public Orvo::Behaviour {
public:
    // Its field table entry; the layer's registration calls it.
    static void RegisterFields(Orvo::TypeRegistry& registry);

    Orvo::Ref<Orvo::UiLabel> nameLabel, defaultValueLabel;
    Orvo::Ref<Orvo::UiToggle> overrideToggle;
    Orvo::Ref<Orvo::UiTextField> overridingInputField;

    float CurrentValue = 0.0f;
    bool IsOverrided = false;
    Orvo::MulticastDelegate<> OnOverrideChange;
    Orvo::MulticastDelegate<> OnOverridedValueChanged;

    void Initialize(const std::string& name);
    void SetDefaultValue(float newDefaultValue);
    void OnOverrideToggleClicked(bool isChecked);
    void TrySetValue(const std::string& value);

protected:
    void Awake() override;
};

} // namespace Tumblix
