#pragma once

#include "engine/math/Vector2.h"
#include "engine/scene/Behaviour.h"
#include "engine/ui/UiAlignment.h"

#include <vector>

namespace Orvo {

class Transform;
class TypeRegistry;
class UiRect;

// Sizes a layout gives an element in place of its own; -1 leaves a value unset.
class UiLayoutElement final : public Behaviour {
public:
    // Its field table entry; the module's registration calls it.
    static void RegisterFields(TypeRegistry& registry);

    bool ignoreLayout = false;
    float minWidth = -1;
    float minHeight = -1;
    float preferredWidth = -1;
    float preferredHeight = -1;
    float flexibleWidth = -1;
    float flexibleHeight = -1;
};

// Base of the layout groups: places the active children of its object (those not ignoring layout).
class UiLayoutGroup : public Behaviour {
public:
    UiPadding padding;
    UiAlignment childAlignment = UiAlignment::UpperLeft;

    // The size the group needs for its children along an axis (0 = x, 1 = y), padding included.
    virtual float PreferredSize(int axis) = 0;
    // Sizes and places the children.
    virtual void Arrange() = 0;

    UiRect& rectTransform() const;
    void OnEnable() override;

protected:
    // The active children with a rectangle that do not ignore layout, in sibling order.
    std::vector<UiRect*> LayoutChildren() const;
    // Places a child so that its rectangle spans [start, start + size] from this rectangle's left edge (x)
    // or down from its top edge (y).
    static void Place(UiRect& child, int axis, float start, float size);
    float PaddingAlong(int axis) const {
        return axis == 0 ? padding.left + padding.right : padding.top + padding.bottom;
    }
    float LeadingPadding(int axis) const { return axis == 0 ? padding.left : padding.top; }
    // The alignment as a fraction along an axis as a layout reads it: left to right, top to bottom.
    float AlignmentAlong(int axis) const;
};

// A row (horizontal) or a column (vertical) of children with spacing between them. With childControl* the
// group sets the children's sizes (their preferred sizes, grown to fill when childForceExpand*); otherwise
// they keep their own sizes.
class UiLinearLayout : public UiLayoutGroup {
public:
    float spacing = 0;
    bool childControlWidth = false;
    bool childControlHeight = false;
    bool childForceExpandWidth = false;
    bool childForceExpandHeight = false;

    float PreferredSize(int axis) override;
    void Arrange() override;

protected:
    explicit UiLinearLayout(bool vertical) : isVertical(vertical) {}

private:
    bool isVertical;
};

class UiHorizontalLayout final : public UiLinearLayout {
public:
    // Its field table entry; the module's registration calls it.
    static void RegisterFields(TypeRegistry& registry);

    UiHorizontalLayout() : UiLinearLayout(false) {}
};

class UiVerticalLayout final : public UiLinearLayout {
public:
    // Its field table entry; the module's registration calls it.
    static void RegisterFields(TypeRegistry& registry);

    UiVerticalLayout() : UiLinearLayout(true) {}
};

enum class UiFitMode { Unconstrained, PreferredSize };

// Sizes its own rectangle to what its content prefers (its layout group, or its label or image).
class UiSizeFitter final : public Behaviour {
public:
    // Its field table entry; the module's registration calls it.
    static void RegisterFields(TypeRegistry& registry);

    UiFitMode horizontalFit = UiFitMode::Unconstrained;
    UiFitMode verticalFit = UiFitMode::Unconstrained;

    void OnEnable() override;
};

namespace UiLayout {
// The size an element prefers along an axis: its layout element's, its layout group's, its label's text
// or its image's native size, else 0.
float PreferredSize(UiRect& rect, int axis);
// Runs the size fitters (children first) and then the layout groups (parents first) below `root`.
void Rebuild(Transform& root);
} // namespace UiLayout

} // namespace Orvo
