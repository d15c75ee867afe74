/*
 * Turns pointer positions into a value and the value into anchors. A press or drag goes through
 * FollowPointer to a fraction of the track, then to Set, the one place that limits, stores and
 * announces the value. UpdateVisuals goes the other way, writing the fraction into the anchors of
 * the fill and the handle, either of which may be absent.
 */
#include "engine/ui/UiSlider.h"

#include "engine/math/Maths.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/UiFieldCodecs.h"
#include "engine/ui/UiRect.h"

namespace Orvo {

void UiSlider::SetMinValue(float value) {
    low = value;
    Set(current, true);
    // Set returns early when the value stays the same, but its fraction of the range has still
    // changed, so the visuals are refreshed here regardless.
    UpdateVisuals();
}

void UiSlider::SetMaxValue(float value) {
    high = value;
    Set(current, true);
    UpdateVisuals();
}

void UiSlider::SetWholeNumbers(bool value) {
    whole = value;
    Set(current, true);
    UpdateVisuals();
}

void UiSlider::SetValue(float value) {
    Set(value, true);
}

void UiSlider::SetValueWithoutNotify(float value) {
    Set(value, false);
}

void UiSlider::Set(float value, bool notify) {
    // Ordering the limits first lets the clamp work even while minValue lies above maxValue.
    float lo = std::fmin(low, high), hi = std::fmax(low, high);
    float next = Maths::Clamp(value, lo, hi);
    if (whole)
        next = Maths::Round(next);
    if (next == current)
        return;
    current = next;
    UpdateVisuals();
    if (notify)
        onValueChanged.Invoke(current);
}

// Equal limits would mean a division by zero, so an empty range reads as 0.
float UiSlider::normalizedValue() const {
    return low == high ? 0.0f : Maths::InverseLerp(low, high, current);
}

void UiSlider::SetNormalizedValue(float value) {
    SetValue(Maths::Lerp(low, high, value));
}

void UiSlider::UpdateVisuals() {
    float t = normalizedValue();
    int axis = direction == UiSliderDirection::LeftToRight ? 0 : 1;
    if (UiRect* fill = fillRect.Get()) {
        Vector2 max = fill->anchorMax();
        Vector2 min = fill->anchorMin();
        min[axis] = 0.0f;
        max[axis] = t;
        fill->SetAnchorMin(min);
        fill->SetAnchorMax(max);
    }
    if (UiRect* handle = handleRect.Get()) {
        Vector2 min = handle->anchorMin();
        Vector2 max = handle->anchorMax();
        // Both anchors meet at one point, so the handle keeps its own size along the axis and only
        // its place follows the value.
        min[axis] = t;
        max[axis] = t;
        handle->SetAnchorMin(min);
        handle->SetAnchorMax(max);
    }
}

void UiSlider::OnEnable() {
    UpdateVisuals();
}

void UiSlider::FollowPointer(const UiPointerEvent& e) {
    if (!isActiveAndEnabled() || !IsInteractable())
        return;
    UiRect* area = nullptr;
    // Anchors are fractions of the parent, so the handle's parent is the track to measure against.
    // The fill's parent and then the slider's own rectangle stand in when it is lacking.
    if (UiRect* h = handleRect.Get())
        area = h->parentRectTransform();
    if (!area)
        if (UiRect* f = fillRect.Get())
            area = f->parentRectTransform();
    if (!area)
        area = GetComponent<UiRect>();
    if (!area)
        return;
    Vector2 local;
    if (!area->ScreenPointToLocalPoint(e.position, e.camera, local))
        return;
    Rect r = area->rect();
    int axis = direction == UiSliderDirection::LeftToRight ? 0 : 1;
    float extent = axis == 0 ? r.width : r.height;
    float start = axis == 0 ? r.x : r.y;
    if (extent <= 0)
        return;
    // The rectangle starts at minus the pivot's share, not at 0: with a width of 200 and a centred
    // pivot, a local x of -50 gives (-50 + 100) / 200 = 0.25. Past the ends the fraction leaves
    // 0..1, and Set clamps the value.
    SetNormalizedValue((local[axis] - start) / extent);
}

void UiSlider::OnPointerDown(const UiPointerEvent& e) {
    FollowPointer(e);
}

void UiSlider::OnDrag(const UiPointerEvent& e) {
    FollowPointer(e);
}

namespace {

const UiFields::EnumNames<UiSliderDirection, 2> SliderDirections{{"LeftToRight", "BottomToTop"}};

} // namespace

void UiSlider::RegisterFields(TypeRegistry& registry) {
    auto b = registry.Register<UiSlider>("UiSlider");
    UiFields::SelectableFields(b);
    b.ORVO_FIELD(UiSlider, fillRect).ORVO_FIELD(UiSlider, handleRect);
    UiFields::EnumField(b, "direction", &UiSlider::direction, SliderDirections);
    // The value's setter clamps to the limits in force at that moment, so the limits have to be
    // applied first: a value of 5 set while maxValue is still 1 becomes 1. It raises no event,
    // though the setters of the limits can.
    b.Property<float>(
         "minValue", [](const UiSlider& t) { return t.minValue(); },
         [](UiSlider& t, float v) { t.SetMinValue(v); })
        .Property<float>(
            "maxValue", [](const UiSlider& t) { return t.maxValue(); },
            [](UiSlider& t, float v) { t.SetMaxValue(v); })
        .Property<bool>(
            "wholeNumbers", [](const UiSlider& t) { return t.wholeNumbers(); },
            [](UiSlider& t, bool v) { t.SetWholeNumbers(v); })
        .Property<float>(
            "value", [](const UiSlider& t) { return t.value(); },
            [](UiSlider& t, float v) { t.SetValueWithoutNotify(v); });
}

} // namespace Orvo
