#pragma once

#include "engine/base/Delegate.h"
#include "engine/math/Rect.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/Ref.h"
#include "engine/ui/UiEvents.h"

namespace Orvo {

class TypeRegistry;
class UiRect;

enum class UiMovementType { Unrestricted, Elastic, Clamped };

// Moves `content` inside `viewport` (its own rectangle when unset) by dragging. Elastic content may be
// pulled past its edges with growing resistance and springs back when let go; Clamped stops at the edges.
// With inertia the content glides on after a drag and slows by decelerationRate per second. Movement runs
// on unscaled time in LateUpdate; onValueChanged reports the normalised position whenever content moves.
class UiScrollView final : public Behaviour, public IUiDragHandler, public IUiPointerDownHandler {
public:
    // Its field table entry; the module's registration calls it.
    static void RegisterFields(TypeRegistry& registry);

    Ref<UiRect> content;
    Ref<UiRect> viewport;
    bool horizontal = true;
    bool vertical = true;
    UiMovementType movementType = UiMovementType::Elastic;
    // Seconds the elastic spring takes, roughly.
    float elasticity = 0.1f;
    bool inertia = true;
    float decelerationRate = 0.135f;
    MulticastDelegate<Vector2> onValueChanged;

    Vector2 velocity() const { return speed; }
    void SetVelocity(Vector2 value) { speed = value; }
    // 0..1 per axis: 0 shows the content's left (bottom) edge, 1 its right (top) edge.
    Vector2 normalizedPosition();
    void SetNormalizedPosition(Vector2 value);
    void StopMovement() { speed = {}; }
    bool isDragging() const { return dragging; }

    // How far the content must move to sit within the view (zero when it does), in viewport units.
    Vector2 CalculateOffset(Vector2 delta);
    // The content's rectangle and the view's, both in the viewport's local space.
    Rect contentBounds();
    Rect viewBounds();
    // The pull of elastic content `overStretching` past its edge in a view of size `viewSize`.
    static float RubberDelta(float overStretching, float viewSize);

    void OnPointerDown(const UiPointerEvent& e) override;
    void OnBeginDrag(const UiPointerEvent& e) override;
    void OnDrag(const UiPointerEvent& e) override;
    void OnEndDrag(const UiPointerEvent& e) override;
    void LateUpdate() override;
    void Awake() override;

    // One step of the movement, for tests and for LateUpdate.
    void Step(float dt);

private:
    UiRect* View();
    void SetContentPosition(Vector2 position);
    Vector2 speed;
    bool dragging = false;
    Vector2 pointerStart;
    Vector2 contentStart;
    Vector2 previousPosition;
    bool havePrevious = false;
};

} // namespace Orvo
