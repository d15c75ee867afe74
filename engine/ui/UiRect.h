#pragma once

#include "engine/math/Rect.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/scene/Component.h"

#include <array>

namespace Orvo {

class CameraView;
class TypeRegistry;

// The rectangle of a UI element, beside its Transform. The element's size follows its parent's rectangle
// through the anchors (fractions of the parent's size) plus sizeDelta; its place is the Transform's local
// position, read and written here as the pivot's offset from the anchors' reference point. Changing the size
// of a rectangle keeps the anchored positions of everything inside it. A parent without a rectangle counts
// as a zero-size one at its origin.
class UiRect final : public Component {
public:
    // Its field table entry; the module's registration calls it.
    static void RegisterFields(TypeRegistry& registry);

    Vector2 anchorMin() const { return minAnchor; }
    Vector2 anchorMax() const { return maxAnchor; }
    // 0..1 of the element's own size: the point that sits at its position.
    Vector2 pivot() const { return pivotPoint; }
    Vector2 sizeDelta() const { return delta; }
    void SetAnchorMin(Vector2 value);
    void SetAnchorMax(Vector2 value);
    void SetPivot(Vector2 value);
    void SetSizeDelta(Vector2 value);

    Vector2 anchoredPosition() const;
    void SetAnchoredPosition(Vector2 value);
    Vector3 anchoredPosition3D() const;
    void SetAnchoredPosition3D(Vector3 value);

    // The lower-left corner relative to the lower-left anchor, and the upper-right to the upper-right.
    Vector2 offsetMin() const;
    Vector2 offsetMax() const;
    void SetOffsetMin(Vector2 value);
    void SetOffsetMax(Vector2 value);

    // The element's rectangle in its own local space (the pivot at the origin).
    Rect rect() const;
    Vector2 size() const;
    // Sets the size along one axis through sizeDelta (0 = x, 1 = y), whatever the anchors.
    void SetSizeWithCurrentAnchors(int axis, float size);

    // Corners in world space: lower-left, upper-left, upper-right, lower-right.
    std::array<Vector3, 4> GetWorldCorners() const;
    std::array<Vector3, 4> GetLocalCorners() const;

    // The parent's rectangle in the parent's local space.
    Rect parentRect() const;
    UiRect* parentRectTransform() const;

    // A screen point (pixels, origin bottom-left) as a point of this rectangle's local plane. `camera` is
    // the camera the canvas is seen through; null for a canvas laid over the screen. False when the point's
    // ray misses the plane.
    bool ScreenPointToLocalPoint(Vector2 screenPoint, const CameraView* camera, Vector2& local) const;
    bool ScreenPointToWorldPoint(Vector2 screenPoint, const CameraView* camera, Vector3& world) const;
    // Whether the screen point falls inside the rectangle.
    bool ContainsScreenPoint(Vector2 screenPoint, const CameraView* camera) const;
    // A world point as a screen point through `camera` (null: the overlay's pixel space).
    static Vector2 WorldToScreenPoint(const CameraView* camera, Vector3 world);

    // Bumped by every change of size, anchors or pivot (the canvas's included).
    uint64_t version() const { return changes; }

    // For the canvas, which sizes its own rectangle.
    void DriveAsRoot(Vector2 size);

private:
    template <class F>
    void ChangeGeometry(F&& change);
    Vector2 ReferencePoint(const Rect& parent) const;

    Vector2 minAnchor{0.5f, 0.5f};
    Vector2 maxAnchor{0.5f, 0.5f};
    Vector2 pivotPoint{0.5f, 0.5f};
    Vector2 delta{100.0f, 100.0f};
    uint64_t changes = 1;
};

} // namespace Orvo
