#pragma once

#include "engine/math/Color.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/Ref.h"

#include <functional>

namespace Orvo {
class UiImage;
class UiSlider;
} // namespace Orvo

namespace Modules::UaMenu {

// Our HSV colour picker, the colour control of both developer menus: hue, saturation and value sliders over
// a swatch of the current colour.
class HsvColorPicker : public Orvo::Behaviour {
public:
    Orvo::Ref<Orvo::UiSlider> hue, saturation, brightness;
    Orvo::Ref<Orvo::UiImage> swatch;
    std::function<void(Orvo::Color)> onValueChanged;

    Orvo::Color CurrentColor() const { return current; }
    void SetCurrentColor(Orvo::Color color);
    void SetAlpha(float alpha);
    void SendChangedEvent();
    // The colour of the three sliders, sent on.
    void FromSliders();
    // Every change of the three sliders goes through FromSliders; called once, when its view is set up.
    void ListenToSliders();

private:
    void Show();
    Orvo::Color current = Orvo::Color::white();
    bool updating = false;
};

} // namespace Modules::UaMenu
