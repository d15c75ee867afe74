/*
 * Scrolls a content rectangle inside a view from two sources: drag events, which place the content
 * relative to where the pointer took hold, and Step, which runs the spring and the glide while no
 * drag is on. Both ask CalculateOffset for the correction back to the edges and move the content
 * through SetContentPosition. They share speed: Step samples it from the content's motion during a
 * drag, and once OnEndDrag clears dragging, the next Step carries on with it. OnDrag does nothing
 * until OnBeginDrag has succeeded.
 */
#include "engine/ui/UiScrollView.h"

#include "engine/math/Maths.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "engine/time/Time.h"
#include "engine/ui/UiFieldCodecs.h"
#include "engine/ui/UiRect.h"

#include <algorithm>
#include <cmath>

namespace Orvo {

namespace {

// One step of a critically damped spring. The velocity carries over between calls, so the caller
// has to keep it and pass it back in.
float SmoothDamp(float current, float target, float& velocity, float smoothTime, float dt) {
    smoothTime = std::fmax(0.0001f, smoothTime);
    float omega = 2.0f / smoothTime;
    float x = omega * dt;
    // Approximates e^-x: x = 1 gives 1 / 2.715 = 0.368. It stays between 0 and 1 for any positive
    // x, so a long frame cannot make the spring blow up.
    float exp = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
    float change = current - target;
    float temp = (velocity + omega * change) * dt;
    velocity = (velocity - omega * temp) * exp;
    float result = target + (change + temp) * exp;
    // No overshoot past the target.
    if ((target - current > 0.0f) == (result > target)) {
        result = target;
        velocity = dt > 0 ? (result - target) / dt : 0.0f;
    }
    return result;
}

} // namespace

void UiScrollView::Awake() {
    if (!GetComponent<UiRect>())
        sceneObject().AddComponent<UiRect>();
}

UiRect* UiScrollView::View() {
    if (UiRect* v = viewport.Get())
        return v;
    return GetComponent<UiRect>();
}

// Grows ever more slowly and stays below viewSize: in a view of 100, a pull of 100 gives (1 - 1 /
// 1.55) * 100, about 35.5. The sign of the pull is kept.
float UiScrollView::RubberDelta(float overStretching, float viewSize) {
    if (viewSize <= 0)
        return 0.0f;
    return (1.0f - 1.0f / (std::fabs(overStretching) * 0.55f / viewSize + 1.0f)) * viewSize *
           Maths::Sign(overStretching);
}

Rect UiScrollView::viewBounds() {
    UiRect* v = View();
    return v ? v->rect() : Rect();
}

Rect UiScrollView::contentBounds() {
    UiRect* c = content.Get();
    UiRect* v = View();
    if (!c || !v)
        return {};
    Mat4 toView = v->transform().worldToLocalMatrix();
    float xMin = 1e30f, yMin = 1e30f, xMax = -1e30f, yMax = -1e30f;
    // Taking the extremes of all four corners gives an enclosing box even when the content is
    // scaled or rotated against the view.
    for (const Vector3& corner : c->GetWorldCorners()) {
        Vector3 p = toView.MultiplyPoint3x4(corner);
        xMin = std::fmin(xMin, p.x);
        yMin = std::fmin(yMin, p.y);
        xMax = std::fmax(xMax, p.x);
        yMax = std::fmax(yMax, p.y);
    }
    return Rect::MinMaxRect(xMin, yMin, xMax, yMax);
}

// `delta` is a move not yet made: the edges are tested as if the content had already been shifted
// by it. Unrestricted movement and disabled axes get a zero correction.
Vector2 UiScrollView::CalculateOffset(Vector2 delta) {
    Vector2 offset;
    UiRect* c = content.Get();
    if (!c || movementType == UiMovementType::Unrestricted)
        return offset;
    Rect view = viewBounds();
    Rect bounds = contentBounds();
    Vector2 min = bounds.min(), max = bounds.max();
    // Content smaller than the view lines up with the view by its pivot.
    for (int axis = 0; axis < 2; ++axis) {
        // The bounds are widened to the view's size, so that lining up one edge lines up the other
        // too. With a view of 0..100, content at 10..70 and pivot 0.5, the bounds become -10..90,
        // the offset is 10 and the content ends centred at 20..80.
        float excess = view.size()[axis] - bounds.size()[axis];
        if (excess > 0) {
            min[axis] -= excess * c->pivot()[axis];
            max[axis] += excess * (1.0f - c->pivot()[axis]);
        }
    }
    bool enabled[2] = {horizontal, vertical};
    for (int axis = 0; axis < 2; ++axis) {
        if (!enabled[axis])
            continue;
        float lo = min[axis] + delta[axis], hi = max[axis] + delta[axis];
        float viewLo = view.min()[axis], viewHi = view.max()[axis];
        // The small slack keeps rounding errors from counting as an overrun, which would keep the
        // spring working on content already at rest.
        if (lo > viewLo + 0.001f)
            offset[axis] = viewLo - lo;
        else if (hi < viewHi - 0.001f)
            offset[axis] = viewHi - hi;
    }
    return offset;
}

void UiScrollView::SetContentPosition(Vector2 position) {
    UiRect* c = content.Get();
    if (!c)
        return;
    Vector2 current = c->anchoredPosition();
    if (!horizontal)
        position.x = current.x;
    if (!vertical)
        position.y = current.y;
    // Listeners hear only of real moves, so resting content or a drag along a disabled axis raises
    // no event.
    if (position.x == current.x && position.y == current.y)
        return;
    c->SetAnchoredPosition(position);
    onValueChanged.Invoke(normalizedPosition());
}

Vector2 UiScrollView::normalizedPosition() {
    Rect view = viewBounds();
    Rect bounds = contentBounds();
    Vector2 result;
    for (int axis = 0; axis < 2; ++axis) {
        float range = bounds.size()[axis] - view.size()[axis];
        // Nothing to scroll on this axis, and dividing by the range would fail or flip the sign,
        // so the answer is one end or the other.
        if (range <= 0.0f)
            result[axis] = view.min()[axis] > bounds.min()[axis] ? 1.0f : 0.0f;
        else
            result[axis] = (view.min()[axis] - bounds.min()[axis]) / range;
    }
    return result;
}

void UiScrollView::SetNormalizedPosition(Vector2 value) {
    UiRect* c = content.Get();
    if (!c)
        return;
    Rect view = viewBounds();
    Rect bounds = contentBounds();
    Vector2 position = c->anchoredPosition();
    for (int axis = 0; axis < 2; ++axis) {
        float range = bounds.size()[axis] - view.size()[axis];
        // Inverts normalizedPosition: with the view starting at 0, a range of 200 and a value of
        // 0.25, the content's lower edge belongs at -50. The position then shifts by the distance
        // from the present edge.
        float wantedMin = view.min()[axis] - value[axis] * range;
        position[axis] += wantedMin - bounds.min()[axis];
    }
    SetContentPosition(position);
    speed = {};
}

void UiScrollView::OnPointerDown(const UiPointerEvent&) {
    speed = {};
}

void UiScrollView::OnBeginDrag(const UiPointerEvent& e) {
    UiRect* v = View();
    UiRect* c = content.Get();
    if (!isActiveAndEnabled() || !v || !c)
        return;
    if (!v->ScreenPointToLocalPoint(e.position, e.camera, pointerStart))
        return;
    // OnDrag works from these two starting points rather than from the last event, so errors do
    // not build up and the content stays under the pointer.
    contentStart = c->anchoredPosition();
    dragging = true;
    speed = {};
}

void UiScrollView::OnDrag(const UiPointerEvent& e) {
    UiRect* v = View();
    UiRect* c = content.Get();
    if (!dragging || !v || !c)
        return;
    Vector2 local;
    if (!v->ScreenPointToLocalPoint(e.position, e.camera, local))
        return;
    Vector2 position = contentStart + (local - pointerStart);
    // The bounds are measured where the content is now, so the wanted position is passed as a
    // difference from the present one.
    Vector2 offset = CalculateOffset(position - c->anchoredPosition());
    position += offset;
    // The position now sits at the edge, and the offset points back inwards, so subtracting its
    // damped form lets the content out again. Pulled 100 too far in a view of 100, it rests about
    // 35.5 past the edge.
    if (movementType == UiMovementType::Elastic) {
        Rect view = viewBounds();
        if (offset.x != 0)
            position.x -= RubberDelta(offset.x, view.width);
        if (offset.y != 0)
            position.y -= RubberDelta(offset.y, view.height);
    }
    SetContentPosition(position);
}

void UiScrollView::OnEndDrag(const UiPointerEvent&) {
    dragging = false;
}

void UiScrollView::LateUpdate() {
    Step(Time::unscaledDeltaTime());
}

void UiScrollView::Step(float dt) {
    UiRect* c = content.Get();
    if (!c || dt <= 0.0f)
        return;
    Vector2 offset = CalculateOffset({});
    if (!dragging && (offset != Vector2() || speed != Vector2())) {
        Vector2 position = c->anchoredPosition();
        for (int axis = 0; axis < 2; ++axis) {
            // The spring comes before the inertia test, so overstretched content returns even with
            // inertia off.
            if (movementType == UiMovementType::Elastic && offset[axis] != 0) {
                float v = speed[axis];
                position[axis] = SmoothDamp(position[axis], position[axis] + offset[axis], v, elasticity, dt);
                if (std::fabs(v) < 1.0f)
                    v = 0.0f;
                speed[axis] = v;
            } else if (inertia) {
                // The power makes the slowing independent of the frame rate: at 0.135, a speed of
                // 100 falls to 13.5 after one second, however many steps that second is cut into.
                speed[axis] *= std::pow(decelerationRate, dt);
                // The decay alone would never reach zero, so slow movement is cut off and the
                // steps can go idle.
                if (std::fabs(speed[axis]) < 1.0f)
                    speed[axis] = 0.0f;
                position[axis] += speed[axis] * dt;
            } else {
                speed[axis] = 0.0f;
            }
        }
        // The glide may have crossed an edge in this very step, so the new position is corrected
        // before it is applied.
        if (movementType == UiMovementType::Clamped)
            position += CalculateOffset(position - c->anchoredPosition());
        SetContentPosition(position);
    }
    if (dragging && inertia && havePrevious) {
        Vector2 newVelocity = (c->anchoredPosition() - previousPosition) / dt;
        // Blending evens out jerky pointer input: at dt = 0.02 the newest sample weighs 0.2. The
        // result is the speed the content glides with on release.
        speed = Vector2::Lerp(speed, newVelocity, dt * 10.0f);
    }
    // Recorded outside drags as well, so the first sample of a new drag does not include earlier
    // movement.
    previousPosition = c->anchoredPosition();
    havePrevious = true;
}

namespace {

const UiFields::EnumNames<UiMovementType, 3> MovementTypes{{"Unrestricted", "Elastic", "Clamped"}};

} // namespace

void UiScrollView::RegisterFields(TypeRegistry& registry) {
    auto b = registry.Register<UiScrollView>("UiScrollView");
    b.ORVO_FIELD(UiScrollView, content)
        .ORVO_FIELD(UiScrollView, viewport)
        .ORVO_FIELD(UiScrollView, horizontal)
        .ORVO_FIELD(UiScrollView, vertical);
    UiFields::EnumField(b, "movementType", &UiScrollView::movementType, MovementTypes);
    b.ORVO_FIELD(UiScrollView, elasticity)
        .ORVO_FIELD(UiScrollView, inertia)
        .ORVO_FIELD(UiScrollView, decelerationRate);
}

} // namespace Orvo
