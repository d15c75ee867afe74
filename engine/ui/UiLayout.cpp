/*
 * Computes the sizes UI elements prefer and writes the resulting sizes and positions into their
 * UiRects. Rebuild makes two walks over the tree: fitters set rectangle sizes on the way up, then
 * groups place their children on the way down. A group asks each child it controls for a preferred
 * size, and that child may itself be a group, so the question runs down the tree before Arrange
 * shares out the space. The walks pass results to each other through the rectangles, so their
 * order matters.
 */
#include "engine/ui/UiLayout.h"

#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "engine/ui/UiFieldCodecs.h"
#include "engine/ui/UiImage.h"
#include "engine/ui/UiLabel.h"
#include "engine/ui/UiRect.h"
#include "engine/ui/UiTree.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace Orvo {

namespace {

// A missing or disabled layout element counts as 0, and fmax turns the unset value -1 into 0, so
// the weights summed in Arrange are never negative.
float Flexible(UiRect& r, int axis) {
    UiLayoutElement* e = r.GetComponent<UiLayoutElement>();
    if (!e || !e->enabled())
        return 0.0f;
    float f = axis == 0 ? e->flexibleWidth : e->flexibleHeight;
    return std::fmax(0.0f, f);
}

// A disabled group counts as no group: its children stay where they are, and PreferredSize goes on
// to the label or image.
UiLayoutGroup* GroupOf(const Transform& t) {
    UiLayoutGroup* g = t.GetComponent<UiLayoutGroup>();
    return g && g->enabled() ? g : nullptr;
}

// Children come first because a group whose children keep their own sizes adds up their current
// size(), which a fitter below may have just changed. An inactive child is skipped with its whole
// subtree.
void Fit(Transform& t) {
    for (int i = 0; i < t.childCount(); ++i)
        if (t.GetChild(i).sceneObject().activeSelf())
            Fit(t.GetChild(i));
    UiSizeFitter* fitter = t.GetComponent<UiSizeFitter>();
    UiRect* rect = t.GetComponent<UiRect>();
    if (!fitter || !fitter->enabled() || !rect)
        return;
    // Width goes before height because a wrapping label measures its preferred height at the
    // current width.
    if (fitter->horizontalFit == UiFitMode::PreferredSize)
        rect->SetSizeWithCurrentAnchors(0, UiLayout::PreferredSize(*rect, 0));
    if (fitter->verticalFit == UiFitMode::PreferredSize)
        rect->SetSizeWithCurrentAnchors(1, UiLayout::PreferredSize(*rect, 1));
}

// The parent's group runs before the recursion because Arrange can resize a child whose own group
// then divides that new size.
void ArrangeAll(Transform& t) {
    if (UiLayoutGroup* g = GroupOf(t))
        g->Arrange();
    for (int i = 0; i < t.childCount(); ++i)
        if (t.GetChild(i).sceneObject().activeSelf())
            ArrangeAll(t.GetChild(i));
}

} // namespace

void UiLayoutGroup::OnEnable() {
    UiTree::Joined();
}

void UiSizeFitter::OnEnable() {
    UiTree::Joined();
}

// PreferredSize and Arrange both take their children from here, so measuring and placing agree on
// who takes part. A disabled layout element cannot exclude its child.
std::vector<UiRect*> UiLayoutGroup::LayoutChildren() const {
    const Transform& t = transform();
    std::vector<UiRect*> result;
    for (int i = 0; i < t.childCount(); ++i) {
        Transform& child = t.GetChild(i);
        if (!child.sceneObject().activeSelf())
            continue;
        UiRect* r = child.GetComponent<UiRect>();
        if (!r)
            continue;
        UiLayoutElement* e = child.GetComponent<UiLayoutElement>();
        if (e && e->enabled() && e->ignoreLayout)
            continue;
        result.push_back(r);
    }
    return result;
}

// Both anchors collapse onto the left or top edge, so the parent's size no longer adds to the
// child's and sizeDelta becomes the size itself. The other axis is left alone, hence two calls per
// child. With y pointing up, start 10, size 40 and pivot 0.5 give y = -10 - 20 = -30, a span from
// -10 down to -50.
void UiLayoutGroup::Place(UiRect& child, int axis, float start, float size) {
    Vector2 min = child.anchorMin(), max = child.anchorMax();
    float anchor = axis == 0 ? 0.0f : 1.0f;
    min[axis] = anchor;
    max[axis] = anchor;
    child.SetAnchorMin(min);
    child.SetAnchorMax(max);
    Vector2 delta = child.sizeDelta();
    delta[axis] = size;
    child.SetSizeDelta(delta);
    Vector2 position = child.anchoredPosition();
    if (axis == 0)
        position.x = start + size * child.pivot().x;
    else
        position.y = -start - size * (1.0f - child.pivot().y);
    child.SetAnchoredPosition(position);
}

// The y fraction is flipped because Arrange measures downwards from the top edge.
float UiLayoutGroup::AlignmentAlong(int axis) const {
    Vector2 f = AlignmentFraction(childAlignment);
    return axis == 0 ? f.x : 1.0f - f.y;
}

// Adds a UiRect when the object has none, so even this const call can change the object.
UiRect& UiLayoutGroup::rectTransform() const {
    UiRect* r = GetComponent<UiRect>();
    if (!r)
        r = &sceneObject().AddComponent<UiRect>();
    return *r;
}

// The first source with an answer wins. Zero counts as set, only negative values are unset, and a
// preferred 20 with a minimum of 30 gives 30.
float UiLayout::PreferredSize(UiRect& rect, int axis) {
    if (UiLayoutElement* e = rect.GetComponent<UiLayoutElement>(); e && e->enabled()) {
        float p = axis == 0 ? e->preferredWidth : e->preferredHeight;
        float m = axis == 0 ? e->minWidth : e->minHeight;
        if (p >= 0)
            return std::fmax(p, m);
        if (m >= 0)
            return m;
    }
    if (UiLayoutGroup* g = GroupOf(rect.transform()))
        return g->PreferredSize(axis);
    if (UiLabel* label = rect.GetComponent<UiLabel>(); label && label->enabled())
        return axis == 0 ? label->preferredWidth() : label->preferredHeight();
    if (UiImage* image = rect.GetComponent<UiImage>(); image && image->enabled() && image->sprite())
        return image->nativeSize()[axis];
    // Nothing to go by: a layout that sizes it gives it only what is left over (never its current size,
    // which the layout itself set last time).
    return 0.0f;
}

void UiLayout::Rebuild(Transform& root) {
    Fit(root);
    ArrangeAll(root);
}

// Sizes add up along the main axis, while the largest one counts across it. Children 50 and 70
// wide with spacing 10 and padding 5 on each side need 50 + 70 + 10 + 10 = 140 in a row, but 70 +
// 10 = 80 in a column. Without children only the padding remains.
float UiLinearLayout::PreferredSize(int axis) {
    int main = isVertical ? 1 : 0;
    bool controls = axis == 0 ? childControlWidth : childControlHeight;
    std::vector<UiRect*> children = LayoutChildren();
    float total = 0.0f;
    for (UiRect* c : children) {
        float s = controls ? UiLayout::PreferredSize(*c, axis) : c->size()[axis];
        total = axis == main ? total + s : std::fmax(total, s);
    }
    if (axis == main && children.size() > 1)
        total += spacing * static_cast<float>(children.size() - 1);
    return total + PaddingAlong(axis);
}

// Takes the children's base sizes, shares out spare room by weight, then places them one after
// another. In a row with 300 available, spacing 10, sizes 60 and 80 and weights 1 and 3, 150 is
// spare, so the sizes become 97.5 and 192.5 and fill the row.
void UiLinearLayout::Arrange() {
    std::vector<UiRect*> children = LayoutChildren();
    // Besides saving work, this keeps the unsigned size() - 1 below from wrapping around.
    if (children.empty())
        return;
    UiRect& own = rectTransform();
    Vector2 area = own.size();
    int main = isVertical ? 1 : 0;
    int cross = 1 - main;
    bool controlMain = main == 0 ? childControlWidth : childControlHeight;
    bool controlCross = cross == 0 ? childControlWidth : childControlHeight;
    bool expandMain = main == 0 ? childForceExpandWidth : childForceExpandHeight;
    bool expandCross = cross == 0 ? childForceExpandWidth : childForceExpandHeight;

    float available = area[main] - PaddingAlong(main);
    std::vector<float> sizes;
    std::vector<float> weights;
    float used = spacing * static_cast<float>(children.size() - 1);
    float weightSum = 0.0f;
    for (UiRect* c : children) {
        float s = controlMain ? UiLayout::PreferredSize(*c, main) : c->size()[main];
        // Forced expansion raises a weight to at least 1, so a child with flexible size 3 still
        // gets three times the share of a plain one. Uncontrolled children weigh 0 and keep their
        // size.
        float w =
            controlMain ? (expandMain ? std::fmax(1.0f, Flexible(*c, main)) : Flexible(*c, main)) : 0.0f;
        sizes.push_back(s);
        weights.push_back(w);
        used += s;
        weightSum += w;
    }
    float spare = available - used;
    // Children only grow here. When they need more than is available they keep their sizes and run
    // past the end. The weight test also prevents a division by zero.
    if (spare > 0 && weightSum > 0) {
        for (size_t i = 0; i < sizes.size(); ++i)
            sizes[i] += spare * weights[i] / weightSum;
        used = available;
        spare = 0;
    }
    // Alignment only moves the row when no child absorbed the spare room: 100 spare, centred,
    // shifts it by 50. Negative spare is clamped, so an overflowing row starts at the leading
    // padding.
    float position = LeadingPadding(main) + std::fmax(0.0f, spare) * AlignmentAlong(main);
    float crossAvailable = area[cross] - PaddingAlong(cross);
    for (size_t i = 0; i < children.size(); ++i) {
        UiRect& c = *children[i];
        float crossSize = c.size()[cross];
        if (controlCross) {
            crossSize = expandCross || Flexible(c, cross) > 0
                            ? crossAvailable
                            : std::fmin(UiLayout::PreferredSize(c, cross), crossAvailable);
        }
        // This difference is not clamped: a centred child of 120 in 100 starts 10 before the
        // padded area and overhangs both sides equally.
        float crossStart = LeadingPadding(cross) + (crossAvailable - crossSize) * AlignmentAlong(cross);
        Place(c, main, position, sizes[i]);
        Place(c, cross, crossStart, crossSize);
        position += sizes[i] + spacing;
    }
}

namespace {

// The names stand in the enum's declaration order, and the count must follow the number of modes.
const UiFields::EnumNames<UiFitMode, 2> FitModes{{"Unconstrained", "PreferredSize"}};

// A template because each concrete layout has its own builder type, while the fields belong to the
// shared base.
template <class T>
void LinearLayoutFields(ComponentTypeBuilder<T>& b) {
    UiFields::LayoutGroupFields(b);
    b.ORVO_FIELD(UiLinearLayout, spacing)
        .ORVO_FIELD(UiLinearLayout, childControlWidth)
        .ORVO_FIELD(UiLinearLayout, childControlHeight)
        .ORVO_FIELD(UiLinearLayout, childForceExpandWidth)
        .ORVO_FIELD(UiLinearLayout, childForceExpandHeight);
}

} // namespace

void UiLayoutElement::RegisterFields(TypeRegistry& registry) {
    registry.Register<UiLayoutElement>("UiLayoutElement")
        .ORVO_FIELD(UiLayoutElement, ignoreLayout)
        .ORVO_FIELD(UiLayoutElement, minWidth)
        .ORVO_FIELD(UiLayoutElement, minHeight)
        .ORVO_FIELD(UiLayoutElement, preferredWidth)
        .ORVO_FIELD(UiLayoutElement, preferredHeight)
        .ORVO_FIELD(UiLayoutElement, flexibleWidth)
        .ORVO_FIELD(UiLayoutElement, flexibleHeight);
}

void UiHorizontalLayout::RegisterFields(TypeRegistry& registry) {
    auto b = registry.Register<UiHorizontalLayout>("UiHorizontalLayout");
    LinearLayoutFields(b);
}

void UiVerticalLayout::RegisterFields(TypeRegistry& registry) {
    auto b = registry.Register<UiVerticalLayout>("UiVerticalLayout");
    LinearLayoutFields(b);
}

void UiSizeFitter::RegisterFields(TypeRegistry& registry) {
    auto b = registry.Register<UiSizeFitter>("UiSizeFitter");
    UiFields::EnumField(b, "horizontalFit", &UiSizeFitter::horizontalFit, FitModes);
    UiFields::EnumField(b, "verticalFit", &UiSizeFitter::verticalFit, FitModes);
}

} // namespace Orvo
