#pragma once

#include "engine/math/Vector3.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/Ref.h"
#include "engine/ui/UiEvents.h"
#include "tools/devmenu/DevMenu/DevWidgets.h"
#include "tools/devmenu/UaMenu/NullableWidget.h"
#include "tools/devmenu/UaMenu/WidgetModels.h"

#include <memory>
#include <optional>
#include <random>

namespace Orvo {
class UiRect;
}

// Samples that travel with the developer menus; they run only in scenes that contain them.
namespace Modules::UaMenu::Samples {

// A page exercising every widget kind of the UA menu; every change is logged.
class TestDevContent : public Orvo::Behaviour {
public:
    Orvo::Ref<Orvo::Transform> objectToTransform;
    std::shared_ptr<ColorModel> colorModel;
    std::optional<NullableWidget<ColorModel>> nullableColor;
    void Start() override;
};

// Jumps to a random point of a circle round the origin every `delay` seconds.
class TrailMover : public Orvo::Behaviour {
public:
    float delay = 0.8f;
    float radius = 1.2f;
    void Start() override;
    void Update() override;

private:
    void Jump();
    float waited = 0;
    std::mt19937 random{std::random_device{}()};
};

class Rotator : public Orvo::Behaviour {
public:
    Orvo::Vector3 speed; // Euler degrees per second
    void Update() override;
};

// A handle whose vertical drag moves the lower anchor of a panel.
class AnchorResizeHandle : public Orvo::Behaviour, public Orvo::IUiDragHandler {
public:
    Orvo::Ref<Orvo::UiRect> RectTransform;
    Orvo::Ref<Orvo::UiRect> ownRectTransform;
    void Awake() override;
    void OnDrag(const Orvo::UiPointerEvent& e) override;
};

// A first-generation page with a colour-scheme widget of its own.
class TestCanvas : public DevMenu::BaseDevContent {
public:
    TestCanvas() { AddColorSchemeWidget(); }
};

// Makes a TestCanvas with one more colour-scheme widget and hands it to the developer menu.
class ColorSchemeTestMain : public Orvo::Behaviour {
public:
    std::unique_ptr<TestCanvas> canvas;
    void Start() override;
};

} // namespace Modules::UaMenu::Samples
