#include "engine/ui/UiLayout.h"

#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "engine/ui/UiImage.h"
#include "engine/ui/UiLabel.h"
#include "engine/ui/UiRect.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace Orvo {

namespace {

std::vector<UiRect*> LayoutChildren(const Transform& t) {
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

float Flexible(UiRect& r, int axis) {
    UiLayoutElement* e = r.GetComponent<UiLayoutElement>();
    if (!e || !e->enabled())
        return 0.0f;
    float f = axis == 0 ? e->flexibleWidth : e->flexibleHeight;
    return std::fmax(0.0f, f);
}

UiLayoutGroup* GroupOf(const Transform& t) {
    UiLayoutGroup* g = t.GetComponent<UiLayoutGroup>();
    return g && g->enabled() ? g : nullptr;
}

// Places a child so that its rectangle spans [start, start + size] from the parent's left edge (x) or
// down from its top edge (y).
void Place(UiRect& child, int axis, float start, float size) {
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

float PaddingOf(const UiPadding& p, int axis) {
    return axis == 0 ? p.left + p.right : p.top + p.bottom;
}

float LeadingPadding(const UiPadding& p, int axis) {
    return axis == 0 ? p.left : p.top;
}

// Fraction along the axis as a layout reads it: left to right, top to bottom.
float AlongAxis(UiAlignment a, int axis) {
    Vector2 f = AlignmentFraction(a);
    return axis == 0 ? f.x : 1.0f - f.y;
}

void Fit(Transform& t) {
    for (int i = 0; i < t.childCount(); ++i)
        if (t.GetChild(i).sceneObject().activeSelf())
            Fit(t.GetChild(i));
    UiSizeFitter* fitter = t.GetComponent<UiSizeFitter>();
    UiRect* rect = t.GetComponent<UiRect>();
    if (!fitter || !fitter->enabled() || !rect)
        return;
    if (fitter->horizontalFit == UiFitMode::PreferredSize)
        rect->SetSizeWithCurrentAnchors(0, UiLayout::PreferredSize(*rect, 0));
    if (fitter->verticalFit == UiFitMode::PreferredSize)
        rect->SetSizeWithCurrentAnchors(1, UiLayout::PreferredSize(*rect, 1));
}

void ArrangeAll(Transform& t) {
    if (UiLayoutGroup* g = GroupOf(t))
        g->Arrange();
    for (int i = 0; i < t.childCount(); ++i)
        if (t.GetChild(i).sceneObject().activeSelf())
            ArrangeAll(t.GetChild(i));
}

} // namespace

UiRect& UiLayoutGroup::rectTransform() const {
    UiRect* r = GetComponent<UiRect>();
    if (!r)
        r = &sceneObject().AddComponent<UiRect>();
    return *r;
}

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

float UiLinearLayout::PreferredSize(int axis) {
    int main = isVertical ? 1 : 0;
    bool controls = axis == 0 ? childControlWidth : childControlHeight;
    std::vector<UiRect*> children = LayoutChildren(transform());
    float total = 0.0f;
    for (UiRect* c : children) {
        float s = controls ? UiLayout::PreferredSize(*c, axis) : c->size()[axis];
        total = axis == main ? total + s : std::fmax(total, s);
    }
    if (axis == main && children.size() > 1)
        total += spacing * static_cast<float>(children.size() - 1);
    return total + PaddingOf(padding, axis);
}

void UiLinearLayout::Arrange() {
    std::vector<UiRect*> children = LayoutChildren(transform());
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

    float available = area[main] - PaddingOf(padding, main);
    std::vector<float> sizes;
    std::vector<float> weights;
    float used = spacing * static_cast<float>(children.size() - 1);
    float weightSum = 0.0f;
    for (UiRect* c : children) {
        float s = controlMain ? UiLayout::PreferredSize(*c, main) : c->size()[main];
        float w =
            controlMain ? (expandMain ? std::fmax(1.0f, Flexible(*c, main)) : Flexible(*c, main)) : 0.0f;
        sizes.push_back(s);
        weights.push_back(w);
        used += s;
        weightSum += w;
    }
    float spare = available - used;
    if (spare > 0 && weightSum > 0) {
        for (size_t i = 0; i < sizes.size(); ++i)
            sizes[i] += spare * weights[i] / weightSum;
        used = available;
        spare = 0;
    }
    float position = LeadingPadding(padding, main) + std::fmax(0.0f, spare) * AlongAxis(childAlignment, main);
    float crossAvailable = area[cross] - PaddingOf(padding, cross);
    for (size_t i = 0; i < children.size(); ++i) {
        UiRect& c = *children[i];
        float crossSize = c.size()[cross];
        if (controlCross) {
            crossSize = expandCross || Flexible(c, cross) > 0
                            ? crossAvailable
                            : std::fmin(UiLayout::PreferredSize(c, cross), crossAvailable);
        }
        float crossStart =
            LeadingPadding(padding, cross) + (crossAvailable - crossSize) * AlongAxis(childAlignment, cross);
        Place(c, main, position, sizes[i]);
        Place(c, cross, crossStart, crossSize);
        position += sizes[i] + spacing;
    }
}

int UiGridLayout::ColumnCount() {
    int count = static_cast<int>(LayoutChildren(transform()).size());
    switch (constraint) {
    case UiGridConstraint::FixedColumnCount:
        return std::max(1, constraintCount);
    case UiGridConstraint::FixedRowCount: {
        int rows = std::max(1, constraintCount);
        return std::max(1, (count + rows - 1) / rows);
    }
    case UiGridConstraint::Flexible: {
        float width = rectTransform().size().x - padding.left - padding.right;
        int fit = static_cast<int>(std::floor((width + spacing.x + 0.001f) / (cellSize.x + spacing.x)));
        return std::max(1, fit);
    }
    }
    return 1;
}

float UiGridLayout::PreferredSize(int axis) {
    int count = static_cast<int>(LayoutChildren(transform()).size());
    int columns = ColumnCount();
    if (axis == 0 && constraint == UiGridConstraint::Flexible)
        columns = std::max(1, static_cast<int>(std::ceil(std::sqrt(static_cast<float>(count)))));
    int rows = count > 0 ? (count + columns - 1) / columns : 0;
    int n = axis == 0 ? std::min(columns, std::max(count, 1)) : rows;
    float cells = n * cellSize[axis] + std::max(0, n - 1) * spacing[axis];
    return cells + PaddingOf(padding, axis);
}

void UiGridLayout::Arrange() {
    std::vector<UiRect*> children = LayoutChildren(transform());
    if (children.empty())
        return;
    int count = static_cast<int>(children.size());
    int columns = std::min(ColumnCount(), count);
    int rows = (count + columns - 1) / columns;
    Vector2 area = rectTransform().size();
    float usedX = columns * cellSize.x + (columns - 1) * spacing.x;
    float usedY = rows * cellSize.y + (rows - 1) * spacing.y;
    float startX =
        padding.left + (area.x - padding.left - padding.right - usedX) * AlongAxis(childAlignment, 0);
    float startY =
        padding.top + (area.y - padding.top - padding.bottom - usedY) * AlongAxis(childAlignment, 1);
    for (int i = 0; i < count; ++i) {
        int column = i % columns, row = i / columns;
        Place(*children[i], 0, startX + column * (cellSize.x + spacing.x), cellSize.x);
        Place(*children[i], 1, startY + row * (cellSize.y + spacing.y), cellSize.y);
    }
}

} // namespace Orvo
