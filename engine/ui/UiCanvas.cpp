/*
 * Turns the objects below a root canvas into render items. For a camera canvas, CollectItems
 * places and sizes the root, then settles the layout, then builds the items; each step reads what
 * the one before it wrote. The walk over the tree is kept in lists, and a layout pass is skipped
 * while the inputs it recorded stay equal; the change counters below tell when either is out of
 * date. A canvas under another canvas is not a root: it collects nothing itself, and the root's
 * walk takes in its graphics.
 */
#include "engine/ui/UiCanvas.h"

#include "engine/math/Maths.h"
#include "engine/render/Camera.h"
#include "engine/render/Screen.h"
#include "engine/scene/HierarchyChanges.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "engine/ui/UiFieldCodecs.h"
#include "engine/ui/UiGraphic.h"
#include "engine/ui/UiGridLayout.h"
#include "engine/ui/UiGroup.h"
#include "engine/ui/UiLayout.h"
#include "engine/ui/UiRect.h"
#include "engine/ui/UiTree.h"

#include <algorithm>
#include <cmath>

namespace Orvo {

namespace {
std::uint64_t joins = 0;
std::uint64_t layoutInputs = 0;
} // namespace

void UiTree::Joined() {
    ++joins;
}

void UiTree::LayoutInputChanged() {
    ++layoutInputs;
}

std::uint64_t UiTree::LayoutInputs() {
    return layoutInputs;
}

// Starts at 1 because a listsVersion of 0 means "walk again" and must not match a fresh count.
std::uint64_t UiTree::Version() {
    return 1 + joins + HierarchyChanges();
}

namespace {

// Kept in the order of enabling, which SortedFrontToBack uses to break ties. The pointers are raw,
// so a canvas has to leave through OnDisable before it is destroyed.
std::vector<UiCanvas*>& Enabled() {
    static std::vector<UiCanvas*> list;
    return list;
}

// Every graphic, the first size fitter and the first layout group of each object below, in the orders
// UiLayout::Rebuild and the draw list take them, inactive objects included.
struct WalkLists {
    std::vector<Ref<UiGraphic>>& graphics;
    std::vector<Ref<UiSizeFitter>>& fitters;
    std::vector<Ref<UiLayoutGroup>>& groups;
    std::vector<Ref<UiLayoutElement>>& elements;
    std::vector<Ref<UiCanvas>>& nested;
};

// Groups and graphics are added before the children are visited, fitters after them. RunLayout
// therefore arranges outer groups first and fits inner objects first, and later siblings draw over
// earlier ones.
void Walk(const Transform& t, WalkLists& lists, bool root) {
    auto& [graphics, fitters, groups, elements, nested] = lists;
    if (UiLayoutGroup* g = t.GetComponent<UiLayoutGroup>())
        groups.emplace_back(*g);
    if (UiLayoutElement* e = t.GetComponent<UiLayoutElement>())
        elements.emplace_back(*e);
    // The starting canvas is left out: ReadLayoutInputs records its scale separately.
    if (!root)
        if (UiCanvas* c = t.GetComponent<UiCanvas>())
            nested.emplace_back(*c);
    // The remembered single lookup spares most nodes, which draw nothing, the list and its casts.
    if (t.GetComponent<UiGraphic>())
        for (UiGraphic* g : t.GetComponents<UiGraphic>())
            graphics.emplace_back(*g);
    for (int i = 0; i < t.childCount(); ++i)
        Walk(t.GetChild(i), lists, false);
    // After the children, so that an outer fitter measures content whose own fitters have already
    // run.
    if (UiSizeFitter* f = t.GetComponent<UiSizeFitter>())
        fitters.emplace_back(*f);
}

// The pixels the clipping rectangles above the graphic leave visible; false when none clips it.
bool ClipOf(const UiGraphic& graphic, const CameraView* camera, Rect& clip) {
    bool any = false;
    // These limits stand for "not clipped". Each clip found narrows them, so nested clips
    // intersect: 0 to 100 and 50 to 200 leave 50 to 100.
    float xMin = -1e9f, yMin = -1e9f, xMax = 1e9f, yMax = 1e9f;
    // Begins at the parent, so a UiClip on the graphic's own object does not clip that graphic.
    for (Transform* t = graphic.transform().parent(); t; t = t->parent()) {
        UiClip* c = t->GetComponent<UiClip>();
        UiRect* r = t->GetComponent<UiRect>();
        if (!c || !c->enabled() || !r)
            continue;
        any = true;
        // a and b collect the lowest x and y of the corners, d and e the highest. A rotated clip
        // therefore cuts by its upright bounding box on the screen, not by its slanted edges.
        float a = 1e9f, b = 1e9f, d = -1e9f, e = -1e9f;
        for (const Vector3& corner : r->GetWorldCorners()) {
            Vector2 s = UiRect::WorldToScreenPoint(camera, corner);
            a = std::fmin(a, s.x);
            b = std::fmin(b, s.y);
            d = std::fmax(d, s.x);
            e = std::fmax(e, s.y);
        }
        xMin = std::fmax(xMin, a);
        yMin = std::fmax(yMin, b);
        xMax = std::fmin(xMax, d);
        yMax = std::fmin(yMax, e);
    }
    // Clips that do not meet would give a negative size: 0 to 100 and 150 to 200 leave xMin 150
    // and xMax 100. Raising the maximum to the minimum makes the width 0, which BuildItems skips.
    clip = Rect::MinMaxRect(xMin, yMin, std::fmax(xMin, xMax), std::fmax(yMin, yMax));
    return any;
}

// The screen rectangle a graphic covers.
Rect ScreenBounds(const UiGraphic& graphic, const CameraView* camera) {
    // Starts inside out, so the first corner sets all four sides.
    float xMin = 1e9f, yMin = 1e9f, xMax = -1e9f, yMax = -1e9f;
    for (const Vector3& corner : graphic.rectTransform().GetWorldCorners()) {
        Vector2 s = UiRect::WorldToScreenPoint(camera, corner);
        xMin = std::fmin(xMin, s.x);
        yMin = std::fmin(yMin, s.y);
        xMax = std::fmax(xMax, s.x);
        yMax = std::fmax(yMax, s.y);
    }
    return Rect::MinMaxRect(xMin, yMin, xMax, yMax);
}

} // namespace

void UiCanvas::Awake() {
    // A nested canvas depends on this: UpdateGeometry returns early for it and would not add the
    // rect.
    if (!GetComponent<UiRect>())
        sceneObject().AddComponent<UiRect>();
    UpdateGeometry();
}

void UiCanvas::OnEnable() {
    Renderer::OnEnable();
    Enabled().push_back(this);
}

void UiCanvas::OnDisable() {
    Renderer::OnDisable();
    auto& list = Enabled();
    list.erase(std::remove(list.begin(), list.end(), this), list.end());
}

// A canvas above counts even when it is disabled, so switching off a parent canvas does not turn
// the ones below it into roots.
bool UiCanvas::IsRoot() const {
    for (Transform* t = transform().parent(); t; t = t->parent())
        if (t->GetComponent<UiCanvas>())
            return false;
    return true;
}

std::vector<UiCanvas*> UiCanvas::allCanvases() {
    std::vector<UiCanvas*> result;
    for (UiCanvas* c : Enabled())
        if (c->IsRoot())
            result.push_back(c);
    return result;
}

std::vector<UiCanvas*> UiCanvas::SortedFrontToBack() {
    std::vector<UiCanvas*> list = allCanvases();
    // Of two canvases in the same order, the one enabled later draws later, on top.
    std::reverse(list.begin(), list.end());
    // Overlays come before camera canvases, then the higher layer, then the higher order; between
    // camera canvases the nearer plane wins. The sort must be stable to keep the reversed order
    // for ties: with A enabled before B and all else equal, the list gives B, then A.
    std::stable_sort(list.begin(), list.end(), [](UiCanvas* a, UiCanvas* b) {
        bool ao = a->isOverlay(), bo = b->isOverlay();
        if (ao != bo)
            return ao;
        if (a->sortingLayer != b->sortingLayer)
            return a->sortingLayer > b->sortingLayer;
        if (a->sortingOrder != b->sortingOrder)
            return a->sortingOrder > b->sortingOrder;
        return !ao && a->planeDistance < b->planeDistance;
    });
    return list;
}

// Adds the rect when there is none, so this const getter can change the object.
UiRect& UiCanvas::rectTransform() const {
    UiRect* r = GetComponent<UiRect>();
    if (!r)
        r = &sceneObject().AddComponent<UiRect>();
    return *r;
}

// Null also when a camera canvas has no camera or an inactive one. Sizes then come from the
// screen, and CollectItems draws nothing.
const CameraView* UiCanvas::eventCamera() const {
    if (renderMode != UiRenderMode::Camera)
        return nullptr;
    Camera* c = worldCamera.Get();
    return c && c->isActiveAndEnabled() ? c : nullptr;
}

// Screen pixels per canvas unit. The result has to stay above zero, because UpdateGeometry divides
// by it.
float UiCanvas::scaleFactor() const {
    const CameraView* camera = eventCamera();
    float w = static_cast<float>(camera ? camera->pixelWidth() : Screen::width());
    float h = static_cast<float>(camera ? camera->pixelHeight() : Screen::height());
    // A size of zero or less has no usable logarithm, so such input takes the constant scale, and
    // a constant that is not positive becomes 1.
    if (scaleMode == UiScaleMode::ConstantPixelSize || referenceResolution.x <= 0 ||
        referenceResolution.y <= 0 || w <= 0 || h <= 0)
        return constantScaleFactor > 0 ? constantScaleFactor : 1.0f;
    // A blend in log space, so that a screen twice as wide and half as high keeps the scale.
    float logW = std::log2(w / referenceResolution.x);
    // With a reference of 1000 x 500 and a screen of 2000 x 500, logW is 1 and logH is 0. A match
    // of 0 gives scale 2, a match of 1 gives 1, and 0.5 gives 2^0.5, about 1.41.
    float logH = std::log2(h / referenceResolution.y);
    return std::exp2(Maths::LerpUnclamped(logW, logH, Maths::Clamp01(matchWidthOrHeight)));
}

void UiCanvas::UpdateGeometry() {
    if (!IsRoot())
        return;
    const CameraView* camera = eventCamera();
    float w = static_cast<float>(camera ? camera->pixelWidth() : Screen::width());
    float h = static_cast<float>(camera ? camera->pixelHeight() : Screen::height());
    float s = scaleFactor();
    UiRect& r = rectTransform();
    r.SetPivot({0.5f, 0.5f});
    // The root's size is in canvas units: 1920 x 1080 pixels at scale 2 make 960 x 540.
    r.DriveAsRoot({w / s, h / s});
    Transform& t = transform();
    Vector3 position;
    Quaternion rotation;
    // Without a camera, one world unit is one pixel: the canvas is centred on the screen and
    // scaled by s, so its corners fall on the screen's corners.
    float unit = s;
    if (!camera) {
        position = Vector3(w * 0.5f, h * 0.5f, 0.0f);
    } else {
        position = camera->position() + camera->forward() * planeDistance;
        rotation = camera->rotation();
        // The height the camera sees at the canvas plane. At a field of view of 90 degrees and a
        // distance of 100 it is 2 * 100 * tan(45°) = 200. With h = 1000 and s = 2 the canvas is
        // 500 units high, so unit becomes 200 / 500 = 0.4 and the canvas fills the view.
        float worldHeight = camera->orthographic ? 2.0f * camera->orthographicSize
                                                 : 2.0f * planeDistance *
                                                       std::tan(camera->fieldOfView * 0.5f * Maths::Deg2Rad);
        unit = h > 0 ? worldHeight / (h / s) : 1.0f;
    }
    // Each value is compared before it is written, so a canvas whose screen and camera stand still
    // leaves its transform untouched.
    if (t.position() != position)
        t.SetPosition(position);
    if (!(t.rotation() == rotation))
        t.SetRotation(rotation);
    if (t.localScale() != Vector3(unit, unit, unit))
        t.SetLocalScale({unit, unit, unit});
}

void UiCanvas::RefreshLists() const {
    // Read before the walk: if the tree changed during it, the stored version would be behind and
    // the next call would walk again.
    const std::uint64_t now = UiTree::Version();
    if (now == listsVersion)
        return;
    graphics.clear();
    fitters.clear();
    groups.clear();
    elements.clear();
    nested.clear();
    WalkLists lists{graphics, fitters, groups, elements, nested};
    Walk(transform(), lists, true);
    listsVersion = now;
}

std::vector<UiGraphic*> UiCanvas::CollectGraphics() const {
    RefreshLists();
    std::vector<UiGraphic*> out;
    out.reserve(graphics.size());
    // The lists hold inactive objects too, so activity is tested here on each call, and switching
    // a graphic on or off needs no new walk for its sake.
    for (const Ref<UiGraphic>& r : graphics) {
        UiGraphic* g = r.Get();
        if (!g)
            listsVersion = 0; // one went: the next call walks again
        else if (g->isActiveAndEnabled())
            out.push_back(g);
    }
    return out;
}

// Flattens what a layout pass reads into counters and numbers that RunLayout can compare for
// equality. A setting missing from here, and not announced through UiTree::LayoutInputChanged, can
// change without causing a new pass.
UiCanvas::LayoutInputs UiCanvas::ReadLayoutInputs() const {
    LayoutInputs in;
    in.counts[0] = UiTree::Version();
    in.counts[1] = UiTree::LayoutInputs();
    in.counts[2] = StructureChanges();
    std::vector<float>& v = in.values;
    // Room for 5 common values and up to 6 specific ones per group. Child positions are not
    // counted, so the vector may still grow.
    v.reserve(2 + 2 * fitters.size() + 11 * groups.size() + 7 * elements.size());
    v.push_back(scaleFactor()); // labels measure their text at it
    for (const Ref<UiCanvas>& r : nested)
        v.push_back(r ? r->scaleFactor() : -1.0f);
    for (const Ref<UiSizeFitter>& r : fitters) {
        const UiSizeFitter* f = r.Get();
        v.push_back(f ? static_cast<float>(f->horizontalFit) : -1.0f);
        v.push_back(f ? static_cast<float>(f->verticalFit) : -1.0f);
    }
    for (const Ref<UiLayoutGroup>& r : groups) {
        const UiLayoutGroup* g = r.Get();
        // One value in place of a whole block, so the loss of a group shows up as a difference.
        if (!g) {
            v.push_back(-1.0f);
            continue;
        }
        v.insert(v.end(), {g->padding.left, g->padding.right, g->padding.top, g->padding.bottom,
                           static_cast<float>(g->childAlignment)});
        // Where its children stand: the one place a layout reads from their transforms (it puts back a
        // child that game code moved).
        const Transform& t = g->transform();
        for (int i = 0; i < t.childCount(); ++i) {
            const Vector3 p = t.GetChild(i).localPosition();
            v.insert(v.end(), {p.x, p.y, p.z});
        }
        // Only these two kinds of group have their own settings compared. Another kind needs a
        // branch here, or has to announce its changes, for RunLayout to notice them.
        if (const auto* l = dynamic_cast<const UiLinearLayout*>(g))
            v.insert(v.end(),
                     {l->spacing, static_cast<float>(l->childControlWidth),
                      static_cast<float>(l->childControlHeight), static_cast<float>(l->childForceExpandWidth),
                      static_cast<float>(l->childForceExpandHeight)});
        else if (const auto* grid = dynamic_cast<const UiGridLayout*>(g))
            v.insert(v.end(),
                     {grid->cellSize.x, grid->cellSize.y, grid->spacing.x, grid->spacing.y,
                      static_cast<float>(grid->constraint), static_cast<float>(grid->constraintCount)});
    }
    for (const Ref<UiLayoutElement>& r : elements) {
        const UiLayoutElement* e = r.Get();
        if (!e) {
            v.push_back(-2.0f);
            continue;
        }
        v.insert(v.end(), {static_cast<float>(e->ignoreLayout), e->minWidth, e->minHeight, e->preferredWidth,
                           e->preferredHeight, e->flexibleWidth, e->flexibleHeight});
    }
    return in;
}

void UiCanvas::RunLayout() {
    RefreshLists();
    LayoutInputs before = ReadLayoutInputs();
    // Equal inputs alone are not enough: laidOut is true only if the last pass left its own inputs
    // unchanged.
    if (laidOut && before == laidOutFrom)
        return;
    ++passes;
    // Copies: a fitter or a group may change the tree while it runs.
    const std::vector<Ref<UiSizeFitter>> fitting = fitters;
    const std::vector<Ref<UiLayoutGroup>> arranging = groups;
    for (const Ref<UiSizeFitter>& r : fitting) {
        UiSizeFitter* fitter = r.Get();
        if (!fitter) {
            // Forces the RefreshLists call after the loops to walk again and drop the dead entry.
            listsVersion = 0;
            continue;
        }
        UiRect* rect = fitter->GetComponent<UiRect>();
        if (!fitter->isActiveAndEnabled() || !rect)
            continue;
        // Width before height, so that a height depending on the width, as with wrapped text, can
        // be measured at the new width.
        if (fitter->horizontalFit == UiFitMode::PreferredSize)
            rect->SetSizeWithCurrentAnchors(0, UiLayout::PreferredSize(*rect, 0));
        if (fitter->verticalFit == UiFitMode::PreferredSize)
            rect->SetSizeWithCurrentAnchors(1, UiLayout::PreferredSize(*rect, 1));
    }
    // Groups run after all fitters and outermost first, so a group that sizes an inner group does
    // so before the inner one arranges its children.
    for (const Ref<UiLayoutGroup>& r : arranging) {
        UiLayoutGroup* group = r.Get();
        if (!group)
            listsVersion = 0;
        else if (group->isActiveAndEnabled())
            group->Arrange();
    }
    // A run that changed nothing it reads found the layout settled; one that did runs again next time, as
    // a layout needing more than one pass did when every frame laid out.
    RefreshLists();
    // For example, a pass that moves a child ends with after != before, so the next call runs
    // again. If that one moves nothing, laidOut becomes true, and the call after it returns early.
    LayoutInputs after = ReadLayoutInputs();
    laidOut = after == before;
    laidOutFrom = std::move(after);
}

// With a null order every item takes the canvas's sortingOrder. Otherwise the caller's counter
// numbers the items, and carries on if the same counter is passed for another canvas.
void UiCanvas::BuildItems(std::vector<RenderItem>& out, int* order) {
    const CameraView* camera = eventCamera();
    const Mat4& canvasToWorld = transform().localToWorldMatrix();
    // Graphics prepare their meshes in canvas space: this matrix takes them from the world into
    // it, and the item's objectToWorld takes them back out.
    Mat4 worldToCanvas = canvasToWorld.Inverse();
    float pixelScale = scaleFactor();
    for (UiGraphic* g : CollectGraphics()) {
        float alpha = g->inheritedAlpha();
        if (alpha <= 0.0f)
            continue;
        Rect clip;
        bool clipped = ClipOf(*g, camera, clip);
        // Drops a graphic when its clip is empty or when its screen bounds lie wholly outside it;
        // a partly visible one goes on, with the clip passed to PrepareDraw.
        if (clipped && (clip.width <= 0 || clip.height <= 0 || !ScreenBounds(*g, camera).Overlaps(clip)))
            continue;
        const Mesh* mesh = nullptr;
        const Material* material = nullptr;
        const Texture* texture = nullptr;
        if (!g->PrepareDraw(worldToCanvas * g->transform().localToWorldMatrix(), alpha,
                            clipped ? &clip : nullptr, pixelScale, mesh, material, texture))
            continue;
        RenderItem item;
        item.mesh = mesh;
        item.material = material;
        item.objectToWorld = canvasToWorld;
        item.layer = sceneObject().layer();
        item.sortingLayer = sortingLayer;
        // Reached only by graphics that passed every check above, so skipped ones leave no gaps in
        // the numbering.
        item.sortingOrder = order ? (*order)++ : sortingOrder;
        item.mainTexture = texture;
        out.push_back(item);
    }
}

void UiCanvas::CollectItems(const CameraView& camera, std::vector<RenderItem>& out) {
    const CameraView* own = eventCamera();
    // Cameras are compared by address, so the canvas appears only in the view of its own camera.
    // An overlay canvas has no event camera and stops here.
    if (!own || own != &camera || !IsRoot())
        return;
    UpdateGeometry();
    RunLayout();
    BuildItems(out, nullptr);
}

namespace {

const UiFields::EnumNames<UiRenderMode, 2> RenderModes{{"Overlay", "Camera"}};
const UiFields::EnumNames<UiScaleMode, 2> ScaleModes{{"ConstantPixelSize", "ScaleWithScreenSize"}};

} // namespace

// Only settings are registered. The lists and the recorded layout inputs are derived state, which
// RefreshLists and RunLayout build again.
void UiCanvas::RegisterFields(TypeRegistry& registry) {
    auto b = registry.Register<UiCanvas>("UiCanvas");
    UiFields::EnumField(b, "renderMode", &UiCanvas::renderMode, RenderModes);
    b.ORVO_FIELD(UiCanvas, worldCamera).ORVO_FIELD(UiCanvas, planeDistance);
    UiFields::EnumField(b, "scaleMode", &UiCanvas::scaleMode, ScaleModes);
    b.ORVO_FIELD(UiCanvas, referenceResolution)
        .ORVO_FIELD(UiCanvas, matchWidthOrHeight)
        .ORVO_FIELD(UiCanvas, constantScaleFactor)
        .ORVO_FIELD(UiCanvas, sortingLayer)
        .ORVO_FIELD(UiCanvas, sortingOrder);
}

} // namespace Orvo
