/*
 * Starts the rectangle tweens on the default manager of the rectangle's own engine. The public
 * functions only choose property, axis and end value; one helper builds both callbacks, which
 * share the start value through a heap-held vector because they are stored separately.
 */
#include "engine/anim/UiRectTweens.h"

#include "engine/anim/TweenManager.h"
#include "engine/scene/Ref.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/UiRect.h"

#include <memory>

namespace Orvo {

namespace {

// `axis` -1 moves both components; 0 or 1 only that one.
Tween Animate(UiRect& rect, bool size, int axis, Vector2 end, float duration) {
    // Checked again on each call, because the rectangle may be destroyed during the delay or
    // between steps.
    Ref<UiRect> target(rect);
    auto from = std::make_shared<Vector2>();
    auto read = [size](const UiRect& r) { return size ? r.sizeDelta() : r.anchoredPosition(); };
    return TweenManager::Default(rect.sceneObject().engine())
        .Start(
            duration,
            [target, from, read] {
                if (UiRect* r = target.Get())
                    *from = read(*r);
            },
            [target, from, read, size, axis, end](float p) {
                UiRect* r = target.Get();
                if (!r)
                    return false;
                // Starting from the current value keeps the other axis as it is. With axis 0, x
                // going 10 to 110 and p 0.5, x becomes 60 and y is written back unchanged.
                Vector2 value = read(*r);
                // Unclamped, so an overshooting ease can pass the end value.
                Vector2 next = Vector2::LerpUnclamped(*from, end, p);
                if (axis != 1)
                    value.x = next.x;
                if (axis != 0)
                    value.y = next.y;
                if (size)
                    r->SetSizeDelta(value);
                else
                    r->SetAnchoredPosition(value);
                return true;
            })
        .SetTarget(static_cast<std::uint64_t>(rect.GetInstanceID()));
}

} // namespace

Tween TweenAnchorPos(UiRect& rect, Vector2 position, float duration) {
    return Animate(rect, false, -1, position, duration);
}
Tween TweenAnchorPosX(UiRect& rect, float x, float duration) {
    return Animate(rect, false, 0, {x, 0}, duration);
}
Tween TweenAnchorPosY(UiRect& rect, float y, float duration) {
    return Animate(rect, false, 1, {0, y}, duration);
}
Tween TweenSizeDelta(UiRect& rect, Vector2 size, float duration) {
    return Animate(rect, true, -1, size, duration);
}

} // namespace Orvo
