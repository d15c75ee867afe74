#pragma once

#include "engine/base/Delegate.h"
#include "engine/json/Json.h"
#include "engine/json/MathJson.h"
#include "engine/math/Color.h"
#include "engine/math/Vector2.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/Ref.h"
#include "engine/ui/UiEvents.h"
#include "framework/core/Singletons/AssetSingleton.h"
#include "tools/devmenu/DevMenu/DevWidgets.h"

#include <functional>

namespace Orvo {
class Transform;
class UiButton;
class UiImage;
class UiLabel;
} // namespace Orvo

namespace Modules::DevMenu {

// The look of the menu's texts (the asset "DevMenuSettings").
struct DevMenuSettings : General::AssetSingleton<DevMenuSettings> {
    Orvo::Color outlineColor{255, 189, 0, 1};
    Orvo::Vector2 outlineDistance{2, -3};
    ORVO_JSON_FIELDS(DevMenuSettings, outlineColor, outlineDistance)

    static Orvo::MulticastDelegate<>& OnOutlineColorChanged();
    void UpdateOutlineColor() { OnOutlineColorChanged().Invoke(); }
};

// The outline effect of a menu text: its colour and offset.
class TextOutline : public Orvo::Behaviour {
public:
    Orvo::Color effectColor = Orvo::Color::black();
    Orvo::Vector2 effectDistance{1, -1};
};

// The floating button that opens the menu; it can be dragged anywhere, and a drag never counts as a tap.
class DraggableButton : public Orvo::Behaviour, public Orvo::IUiDragHandler {
public:
    Orvo::MulticastDelegate<> OnClick;
    Orvo::Ref<Orvo::UiButton> button;
    Orvo::Ref<Orvo::UiImage> image;
    Orvo::Color imageStartColor;

    void Awake() override;
    void OnDrag(const Orvo::UiPointerEvent& e) override;
    void OnEndDrag(const Orvo::UiPointerEvent& e) override;
    void Click() { OnClick.Invoke(); }
    Orvo::UiImage* Image();

private:
    void Connect(bool connected);
    bool clickConnected = false;
};

class ButtonWidget;
class UIButtonWidget;

// The menu panel: the widget views in order and the close button.
class DevMenu : public Orvo::Behaviour {
public:
    Orvo::MulticastDelegate<> OnClose;
    Orvo::Ref<Orvo::UiButton> buttonClose;
    Orvo::Ref<Orvo::Transform> widgetsParent;
    Orvo::Ref<Orvo::UiImage> menuOpacityImage;

    // The view templates, one per kind: each builds its view under the parent and returns its object.
    using Protoform = std::function<Orvo::SceneObject&(Orvo::Transform& parent)>;
    Protoform buttonWidgetProtoform, switchWidgetProtoform, colorWidgetProtoform, inputWidgetProtoform,
        tumblerWidgetProtoform, separatorWidgetProtoform, sliderWidgetProtoform, cameraUtilsWidgetProtoform,
        colorSchemesWidgetProtoform, dropdownWidgetProtoform, radiobuttonsWidgetProtoform;

    void AddButton(ButtonWidget& widget);
    void AddColor(class ColorWidget& widget);
    void AddInputField(class InputWidget& widget);
    void AddSwitcher(class SwitchWidget& widget);
    void AddTumbler(class TumblerWidget& widget);
    void AddSeparator(class SeparatorWidget& widget);
    void AddSlider(class SliderWidget& widget);
    void AddCameraPreset(class StaticCameraPresetWidget& widget);
    void AddColorScheme(class ColorSchemeWidget& widget);
    void AddDropdown(class DropdownWidget& widget);
    void AddRadioButtons(class RadioButtonsWidget& widget);

    // Alpha of the backdrop; its colour stays.
    void SetOpacity(float value);

    // Connects the close button (once); the canvas calls it when it starts, the panel may still be hidden.
    void ConnectClose();
    void OnDestroy() override;

private:
    bool closeConnected = false;
    Orvo::SceneObject* Make(const Protoform& protoform, Widget& widget);
};

// The menu's canvas: the panel and the floating button, exactly one of them active.
class DevCanvas : public Orvo::Behaviour {
public:
    static Orvo::MulticastDelegate<bool>& OnDevContentEnable();
    // The live canvas, made from the template "DevCanvas" when there is none (null outside development
    // builds).
    static DevCanvas* Instance();

    Orvo::Ref<DraggableButton> buttonDevMenu;
    Orvo::Ref<DevMenu> devMenu;

    void ChangeDevMenuVisibility(bool visible);
    void ShowDevMenuIfHidden();
    bool IsMenuShown() const;

    void Start() override;
    void LateUpdate() override;
    void OnDestroy() override;

private:
    void OnButtonVisibility(bool visible);
    void OnMenuOpacity(float value);
    void Show() { ChangeDevMenuVisibility(true); }
    void Hide() { ChangeDevMenuVisibility(false); }
    bool subscribed = false;
    static inline Orvo::Ref<DevCanvas> instance;
};

class DevMenuManager {
public:
    // Makes the canvas (or keeps the live one) and a view for every record of the page, in order. A record
    // of an unknown kind (or none) stops with std::logic_error; the views made so far stay.
    static void Initialize(BaseDevContent& baseDevContent);
    static void HideDevMenu();
};

} // namespace Modules::DevMenu
