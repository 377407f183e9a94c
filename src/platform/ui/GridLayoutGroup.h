#pragma once
// Places its children in cells of one size from the top-left corner, filling rows first (or columns
// first with startAxis Vertical). The number of columns (rows) is fixed by the constraint or, when
// flexible, as many as fit the rect. The block of used cells is aligned by childAlignment.

#include "platform/ui/LayoutGroup.h"

namespace gloom {

class GridLayoutGroup : public LayoutGroup {
public:
    enum class Axis { Horizontal, Vertical };
    enum class Constraint { Flexible, FixedColumnCount, FixedRowCount };

    Vec2 cellSize{100, 100};
    Vec2 spacing{0, 0};
    Axis startAxis = Axis::Horizontal;
    Constraint constraint = Constraint::Flexible;
    int constraintCount = 2;

    void arrange() override;
    Vec2 preferredSize() const override;

    // Columns and rows for `count` children in the current rect.
    void gridShape(int count, int& columns, int& rows) const;
};

}  // namespace gloom
