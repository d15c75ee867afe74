/*
 * Derives a rectangle from its parent's rectangle, its anchors, pivot and size delta, and converts
 * between screen, world and local points. The anchored position is computed from the transform's
 * local position, so it would shift whenever the geometry it is measured against changes. Anchor,
 * pivot and size setters therefore go through ChangeGeometry, which saves the anchored positions
 * of the element and its descendants and writes them back afterwards.
 */
#include "engine/ui/UiRect.h"

#include "engine/render/CameraView.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "engine/scene/TypeRegistry.h"
#include "engine/ui/UiTree.h"

#include <cmath>
#include <utility>
#include <vector>

namespace Orvo {

namespace {

// Stops at a child without a UiRect: a rectangle looks only at its direct parent, so those below
// such a gap don't depend on this one. Inactive children are included, so they stay correct while
// hidden.
void CollectChildRects(const Transform& t, std::vector<std::pair<UiRect*, Vector2>>& out) {
    for (int i = 0; i < t.childCount(); ++i) {
        Transform& child = t.GetChild(i);
        if (UiRect* r = child.GetComponent<UiRect>()) {
            out.emplace_back(r, r->anchoredPosition());
            CollectChildRects(child, out);
        }
    }
}

Vector2 Lerp2(Vector2 a, Vector2 b, Vector2 t) {
    return {a.x + (b.x - a.x) * t.x, a.y + (b.y - a.y) * t.y};
}

} // namespace

// Children keep their anchored positions while their parent's rectangle changes under them.
template <class F>
void UiRect::ChangeGeometry(F&& change) {
    // Positions must be read before change() runs, since afterwards the same local position yields
    // another anchored one. For a child anchored at 0.5 with anchored x 10, in a parent with pivot
    // 0 growing from 200 to 300, local x goes from 110 to 160.
    Vector2 own = anchoredPosition();
    std::vector<std::pair<UiRect*, Vector2>> inside;
    CollectChildRects(transform(), inside);
    change();
    ++changes;
    UiTree::LayoutInputChanged();
    SetAnchoredPosition(own);
    for (auto& [r, position] : inside) {
        // The counter rises even when SetAnchoredPosition finds the local position unchanged and
        // writes nothing.
        ++r->changes;
        r->SetAnchoredPosition(position);
    }
}

void UiRect::SetAnchorMin(Vector2 value) {
    if (value == minAnchor)
        return;
    ChangeGeometry([&] { minAnchor = value; });
}
void UiRect::SetAnchorMax(Vector2 value) {
    if (value == maxAnchor)
        return;
    ChangeGeometry([&] { maxAnchor = value; });
}
void UiRect::SetPivot(Vector2 value) {
    if (value == pivotPoint)
        return;
    ChangeGeometry([&] { pivotPoint = value; });
}
void UiRect::SetSizeDelta(Vector2 value) {
    if (value.x == delta.x && value.y == delta.y)
        return;
    ChangeGeometry([&] { delta = value; });
}

// Zero anchors remove the parent's share, so the delta is the whole size. Anchors and delta change
// in one step, so descendants are restored once, and repeating the same size does nothing.
void UiRect::DriveAsRoot(Vector2 size) {
    if (minAnchor == Vector2() && maxAnchor == Vector2() && delta.x == size.x && delta.y == size.y)
        return;
    ChangeGeometry([&] {
        minAnchor = maxAnchor = Vector2();
        delta = size;
    });
}

UiRect* UiRect::parentRectTransform() const {
    Transform* p = transform().parent();
    return p ? p->GetComponent<UiRect>() : nullptr;
}

Rect UiRect::parentRect() const {
    UiRect* p = parentRectTransform();
    return p ? p->rect() : Rect();
}

// The point, in the parent's local space, from which the anchored position is measured: the
// pivot's place within the anchor box. For a parent 200 wide with pivot 0.5, parent.x is -100, so
// anchors 0 and 1 with pivot 0.5 give -100 + 0.5 * 200 = 0.
Vector2 UiRect::ReferencePoint(const Rect& parent) const {
    Vector2 anchor = Lerp2(minAnchor, maxAnchor, pivotPoint);
    return {parent.x + anchor.x * parent.width, parent.y + anchor.y * parent.height};
}

// The delta is added to the span between the anchors: a parent 400 wide, anchors 0.25 and 0.75 and
// delta -20 give 180. Finding the parent's size repeats this up the chain.
Vector2 UiRect::size() const {
    Rect p = parentRect();
    return {p.width * (maxAnchor.x - minAnchor.x) + delta.x,
            p.height * (maxAnchor.y - minAnchor.y) + delta.y};
}

// Local space has the pivot at its origin, so a width of 100 with pivot 0.25 starts at x = -25.
Rect UiRect::rect() const {
    Vector2 s = size();
    return {-pivotPoint.x * s.x, -pivotPoint.y * s.y, s.x, s.y};
}

Vector2 UiRect::anchoredPosition() const {
    Vector3 p = transform().localPosition();
    Vector2 ref = ReferencePoint(parentRect());
    return {p.x - ref.x, p.y - ref.y};
}

void UiRect::SetAnchoredPosition(Vector2 value) {
    Vector3 p = transform().localPosition();
    Vector2 ref = ReferencePoint(parentRect());
    Vector3 next(ref.x + value.x, ref.y + value.y, p.z);
    // An unchanged position is not written to the transform; z is kept as it was.
    if (next.x != p.x || next.y != p.y)
        transform().SetLocalPosition(next);
}

Vector3 UiRect::anchoredPosition3D() const {
    Vector2 a = anchoredPosition();
    return {a.x, a.y, transform().localPosition().z};
}

void UiRect::SetAnchoredPosition3D(Vector3 value) {
    Vector2 ref = ReferencePoint(parentRect());
    transform().SetLocalPosition({ref.x + value.x, ref.y + value.y, value.z});
}

// The lower left corner measured from the lower left anchor. The parent's size cancels out,
// leaving only the delta's share on that side of the pivot.
Vector2 UiRect::offsetMin() const {
    return anchoredPosition() - Vector2::Scale(delta, pivotPoint);
}
Vector2 UiRect::offsetMax() const {
    return anchoredPosition() + Vector2::Scale(delta, Vector2::one() - pivotPoint);
}

// Moves the lower left corner and holds the opposite one still. The position is worked out before
// the delta changes, because offsetMin() depends on the delta. With delta 100, pivot 0.5 and
// position 0, moving the offset from -50 to -30 gives delta 80 and position 10, and the upper
// offset stays 50.
void UiRect::SetOffsetMin(Vector2 value) {
    Vector2 offset = value - offsetMin();
    Vector2 position = anchoredPosition() + Vector2::Scale(offset, Vector2::one() - pivotPoint);
    SetSizeDelta(delta - offset);
    SetAnchoredPosition(position);
}

// The mirror case: the delta grows by the offset, and the position moves by the pivot's share of
// it, which holds the lower left corner.
void UiRect::SetOffsetMax(Vector2 value) {
    Vector2 offset = value - offsetMax();
    Vector2 position = anchoredPosition() + Vector2::Scale(offset, pivotPoint);
    SetSizeDelta(delta + offset);
    SetAnchoredPosition(position);
}

// Solves size() for the delta on one axis: 300 wanted in a parent 400 wide with anchors 0 and 1
// gives -100. The result holds until the parent's size or the anchors change.
void UiRect::SetSizeWithCurrentAnchors(int axis, float value) {
    Rect p = parentRect();
    Vector2 d = delta;
    if (axis == 0)
        d.x = value - p.width * (maxAnchor.x - minAnchor.x);
    else
        d.y = value - p.height * (maxAnchor.y - minAnchor.y);
    SetSizeDelta(d);
}

std::array<Vector3, 4> UiRect::GetLocalCorners() const {
    Rect r = rect();
    // Clockwise from the lower left with y up: lower left, upper left, upper right, lower right.
    return {Vector3(r.x, r.y, 0), Vector3(r.x, r.y + r.height, 0), Vector3(r.x + r.width, r.y + r.height, 0),
            Vector3(r.x + r.width, r.y, 0)};
}

std::array<Vector3, 4> UiRect::GetWorldCorners() const {
    std::array<Vector3, 4> corners = GetLocalCorners();
    const Mat4& m = transform().localToWorldMatrix();
    for (Vector3& c : corners)
        c = m.MultiplyPoint3x4(c);
    return corners;
}

// Intersects the view ray with the plane through the pivot, facing along the transform's forward
// axis. On failure `world` is left unwritten.
bool UiRect::ScreenPointToWorldPoint(Vector2 screenPoint, const CameraView* camera, Vector3& world) const {
    Vector3 origin, direction;
    if (camera) {
        Ray ray = camera->ScreenPointToRay(Vector3(screenPoint.x, screenPoint.y, 0));
        origin = ray.origin;
        direction = ray.direction;
    } else {
        // A canvas over the screen lives in pixel space, seen straight along +z.
        origin = Vector3(screenPoint.x, screenPoint.y, -100000.0f);
        direction = Vector3(0, 0, 1);
    }
    Vector3 planePoint = transform().position();
    Vector3 normal = transform().forward();
    float denominator = Vector3::Dot(direction, normal);
    // A ray almost parallel to the plane has no usable hit, and dividing by this value would blow
    // up the distance.
    if (std::fabs(denominator) < 1e-8f)
        return false;
    float distance = Vector3::Dot(planePoint - origin, normal) / denominator;
    // With a camera, a plane behind the ray's origin is no hit. Without one the start depth is
    // only a chosen number, so a negative distance is accepted.
    if (camera && distance < 0.0f)
        return false;
    world = origin + direction * distance;
    return true;
}

bool UiRect::ScreenPointToLocalPoint(Vector2 screenPoint, const CameraView* camera, Vector2& local) const {
    Vector3 world;
    if (!ScreenPointToWorldPoint(screenPoint, camera, world))
        return false;
    Vector3 p = transform().InverseTransformPoint(world);
    local = {p.x, p.y};
    return true;
}

bool UiRect::ContainsScreenPoint(Vector2 screenPoint, const CameraView* camera) const {
    Vector2 local;
    if (!ScreenPointToLocalPoint(screenPoint, camera, local))
        return false;
    Rect r = rect();
    // All four edges count as inside, so a point on the shared edge of two touching rectangles is
    // in both.
    return local.x >= r.xMin() && local.x <= r.xMax() && local.y >= r.yMin() && local.y <= r.yMax();
}

Vector2 UiRect::WorldToScreenPoint(const CameraView* camera, Vector3 world) {
    if (!camera)
        return {world.x, world.y};
    Vector3 s = camera->WorldToScreenPoint(world);
    return {s.x, s.y};
}

// Values are written through the setters, so they also restore descendants. An anchored position
// is converted with the geometry of that moment, and later anchor, pivot or size changes preserve
// it.
void UiRect::RegisterFields(TypeRegistry& registry) {
    registry.Register<UiRect>("UiRect")
        .Property<Vector2>(
            "anchorMin", [](const UiRect& t) { return t.anchorMin(); },
            [](UiRect& t, Vector2 v) { t.SetAnchorMin(v); })
        .Property<Vector2>(
            "anchorMax", [](const UiRect& t) { return t.anchorMax(); },
            [](UiRect& t, Vector2 v) { t.SetAnchorMax(v); })
        .Property<Vector2>(
            "pivot", [](const UiRect& t) { return t.pivot(); }, [](UiRect& t, Vector2 v) { t.SetPivot(v); })
        .Property<Vector2>(
            "sizeDelta", [](const UiRect& t) { return t.sizeDelta(); },
            [](UiRect& t, Vector2 v) { t.SetSizeDelta(v); })
        .Property<Vector2>(
            "anchoredPosition", [](const UiRect& t) { return t.anchoredPosition(); },
            [](UiRect& t, Vector2 v) { t.SetAnchoredPosition(v); });
}

} // namespace Orvo
