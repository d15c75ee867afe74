#pragma once

#include "engine/ui/UiLayout.h"

namespace Orvo {

class TypeRegistry;

enum class UiGridConstraint { Flexible, FixedColumnCount, FixedRowCount };

// Cells of one size in rows from the upper left, left to right.
class UiGridLayout final : public UiLayoutGroup {
public:
    // Its field table entry; the module's registration calls it.
    static void RegisterFields(TypeRegistry& registry);

    Vector2 cellSize{100, 100};
    Vector2 spacing;
    UiGridConstraint constraint = UiGridConstraint::Flexible;
    int constraintCount = 2;

    // Columns for the current width and child count.
    int ColumnCount();
    float PreferredSize(int axis) override;
    void Arrange() override;
};

} // namespace Orvo
