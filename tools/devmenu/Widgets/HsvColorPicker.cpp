/*
 * Keeps one current colour in step with three sliders and a swatch. SetCurrentColor and SetAlpha
 * change it silently; slider movement goes through FromSliders, which also notifies the listener.
 */
#include "tools/devmenu/Widgets/HsvColorPicker.h"

#include "engine/ui/UiImage.h"
#include "engine/ui/UiSlider.h"

namespace Modules::UaMenu {

using namespace Orvo;

void HsvColorPicker::SetCurrentColor(Color color) {
    current = color;
    float h = 0, s = 0, v = 0;
    Color::RGBToHSV(color, h, s, v);
    // While this is set, FromSliders ignores slider events, so the exact colour given is not
    // replaced by one rebuilt from the sliders.
    updating = true;
    if (UiSlider* b = brightness.Get())
        b->SetValueWithoutNotify(v);
    // Black has no saturation or hue, and grey no hue; those sliders keep their places.
    if (v > 0)
        if (UiSlider* sat = saturation.Get())
            sat->SetValueWithoutNotify(s);
    if (v > 0 && s > 0)
        if (UiSlider* hu = hue.Get())
            hu->SetValueWithoutNotify(h);
    updating = false;
    Show();
}

void HsvColorPicker::SetAlpha(float alpha) {
    current.a = alpha;
    Show();
}

void HsvColorPicker::SendChangedEvent() {
    if (onValueChanged)
        onValueChanged(current);
}

void HsvColorPicker::FromSliders() {
    if (updating)
        return;
    float h = hue ? hue->value() : 0, s = saturation ? saturation->value() : 0;
    float v = brightness ? brightness->value() : 1;
    Color rgb = Color::HSVToRGB(h, s, v, false);
    // HSV carries no alpha, so the old one is kept.
    rgb.a = current.a;
    current = rgb;
    Show();
    SendChangedEvent();
}

void HsvColorPicker::Show() {
    if (UiImage* image = swatch.Get())
        image->SetColor(current);
}

void HsvColorPicker::ListenToSliders() {
    for (UiSlider* s : {hue.Get(), saturation.Get(), brightness.Get()})
        if (s)
            s->onValueChanged += [this](float) { FromSliders(); };
}

} // namespace Modules::UaMenu
