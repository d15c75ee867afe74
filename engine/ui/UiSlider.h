#pragma once

#include "engine/base/Delegate.h"
#include "engine/ui/UiEvents.h"
#include "engine/ui/UiSelectable.h"

namespace Orvo {

class TypeRegistry;
class UiRect;

enum class UiSliderDirection { LeftToRight, BottomToTop };

// A value between minValue and maxValue picked by pressing or dragging along the control. The fill's upper
// anchor and the handle's anchors follow the value.
class UiSlider final : public UiSelectable, public IUiPointerDownHandler, public IUiDragHandler {
public:
    // Its field table entry; the module's registration calls it.
    static void RegisterFields(TypeRegistry& registry);

    MulticastDelegate<float> onValueChanged;
    Ref<UiRect> fillRect;
    Ref<UiRect> handleRect;
    UiSliderDirection direction = UiSliderDirection::LeftToRight;

    float minValue() const { return low; }
    float maxValue() const { return high; }
    bool wholeNumbers() const { return whole; }
    void SetMinValue(float value);
    void SetMaxValue(float value);
    void SetWholeNumbers(bool value);

    float value() const { return current; }
    // Clamped (and rounded with wholeNumbers); raises onValueChanged only when the value changes.
    void SetValue(float value);
    void SetValueWithoutNotify(float value);
    float normalizedValue() const;
    void SetNormalizedValue(float value);

    void OnPointerDown(const UiPointerEvent& e) override;
    void OnDrag(const UiPointerEvent& e) override;
    void OnEnable() override;

private:
    void Set(float value, bool notify);
    void UpdateVisuals();
    void FollowPointer(const UiPointerEvent& e);
    float low = 0.0f;
    float high = 1.0f;
    bool whole = false;
    float current = 0.0f;
};

} // namespace Orvo
