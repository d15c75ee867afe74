/*
 * Lays children out in equal cells, row by row. ColumnCount settles the columns from the
 * constraint, and both PreferredSize and Arrange derive their rows from it by rounding up. In
 * Flexible mode the preferred height depends on the current width, so the width has to be settled
 * before the height is asked for.
 */
#include "engine/ui/UiGridLayout.h"

#include "engine/ui/UiFieldCodecs.h"
#include "engine/ui/UiRect.h"

#include <algorithm>
#include <cmath>

namespace Orvo {

int UiGridLayout::ColumnCount() {
    int count = static_cast<int>(LayoutChildren().size());
    switch (constraint) {
    case UiGridConstraint::FixedColumnCount:
        return std::max(1, constraintCount);
    case UiGridConstraint::FixedRowCount: {
        int rows = std::max(1, constraintCount);
        // Rounds up: 7 children in 3 rows need 3 columns.
        return std::max(1, (count + rows - 1) / rows);
    }
    case UiGridConstraint::Flexible: {
        float width = rectTransform().size().x - padding.left - padding.right;
        // n cells have n - 1 gaps, hence the extra spacing: width 320, cells of 100 and gaps of 10
        // give 330 / 110 = 3. The small addition keeps rounding error from losing a column that
        // just fits.
        int fit = static_cast<int>(std::floor((width + spacing.x + 0.001f) / (cellSize.x + spacing.x)));
        return std::max(1, fit);
    }
    }
    return 1;
}

float UiGridLayout::PreferredSize(int axis) {
    int count = static_cast<int>(LayoutChildren().size());
    int columns = ColumnCount();
    // The preferred width cannot rest on the current one, so it aims at a square: 7 children ask
    // for 3 columns.
    if (axis == 0 && constraint == UiGridConstraint::Flexible)
        columns = std::max(1, static_cast<int>(std::ceil(std::sqrt(static_cast<float>(count)))));
    int rows = count > 0 ? (count + columns - 1) / columns : 0;
    // An empty grid still asks for one cell of width, but no rows.
    int n = axis == 0 ? std::min(columns, std::max(count, 1)) : rows;
    float cells = n * cellSize[axis] + std::max(0, n - 1) * spacing[axis];
    return cells + PaddingAlong(axis);
}

void UiGridLayout::Arrange() {
    std::vector<UiRect*> children = LayoutChildren();
    if (children.empty())
        return;
    int count = static_cast<int>(children.size());
    // Unused columns are left out, so a short single row is aligned by the cells it really has.
    int columns = std::min(ColumnCount(), count);
    int rows = (count + columns - 1) / columns;
    Vector2 area = rectTransform().size();
    float usedX = columns * cellSize.x + (columns - 1) * spacing.x;
    float usedY = rows * cellSize.y + (rows - 1) * spacing.y;
    float startX = padding.left + (area.x - padding.left - padding.right - usedX) * AlignmentAlong(0);
    float startY = padding.top + (area.y - padding.top - padding.bottom - usedY) * AlignmentAlong(1);
    for (int i = 0; i < count; ++i) {
        int column = i % columns, row = i / columns;
        Place(*children[i], 0, startX + column * (cellSize.x + spacing.x), cellSize.x);
        Place(*children[i], 1, startY + row * (cellSize.y + spacing.y), cellSize.y);
    }
}

namespace {

// A name's position is its enum value, so the order must match UiGridConstraint.
const UiFields::EnumNames<UiGridConstraint, 3> GridConstraints{
    {"Flexible", "FixedColumnCount", "FixedRowCount"}};

} // namespace

void UiGridLayout::RegisterFields(TypeRegistry& registry) {
    auto b = registry.Register<UiGridLayout>("UiGridLayout");
    UiFields::LayoutGroupFields(b);
    b.ORVO_FIELD(UiGridLayout, cellSize).ORVO_FIELD(UiGridLayout, spacing);
    UiFields::EnumField(b, "constraint", &UiGridLayout::constraint, GridConstraints);
    b.ORVO_FIELD(UiGridLayout, constraintCount);
}

} // namespace Orvo
