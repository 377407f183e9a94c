/*
 * Lays children out in a grid of equal cells. Arranging and measuring both take their columns and
 * rows from gridShape, so they agree on the shape for the same rect. Arranging then aligns the
 * block of used cells in the padded rect and places the children by index.
 */
#include "platform/ui/GridLayoutGroup.h"

#include <algorithm>
#include <cmath>

#include "platform/ui/RectTransform.h"

namespace gloom {

void GridLayoutGroup::gridShape(int count, int& columns, int& rows) const {
    const RectTransform* own = rectTransform();
    Vec2 size = own ? own->size() : Vec2{};
    Vec2 inner{size.x - padding.horizontal(), size.y - padding.vertical()};
    // A line of k cells needs k * cell + (k - 1) * gap, so adding one gap to the room lets a
    // division count them: room 320, cell 100 and gap 10 give 330 / 110 = 3. The 0.001 keeps
    // rounding from losing a cell that fits exactly.
    auto fit = [](float room, float cell, float gap) {
        if (cell + gap <= 0) return 1;
        return std::max(1, static_cast<int>(std::floor((room + gap + 0.001f) / (cell + gap))));
    };
    int n = std::max(count, 1);
    switch (constraint) {
        case Constraint::FixedColumnCount:
            columns = std::max(1, constraintCount);
            // Rounds up: 7 children in 3 columns need (7 + 2) / 3 = 3 rows.
            rows = (n + columns - 1) / columns;
            break;
        case Constraint::FixedRowCount:
            rows = std::max(1, constraintCount);
            columns = (n + rows - 1) / rows;
            break;
        case Constraint::Flexible:
            if (startAxis == Axis::Horizontal) {
                columns = fit(inner.x, cellSize.x, spacing.x);
                rows = (n + columns - 1) / columns;
            } else {
                rows = fit(inner.y, cellSize.y, spacing.y);
                columns = (n + rows - 1) / rows;
            }
            break;
    }
}

void GridLayoutGroup::arrange() {
    RectTransform* own = rectTransform();
    if (!own) return;
    std::vector<RectTransform*> children = layoutChildren();
    const int n = static_cast<int>(children.size());
    if (n == 0) return;
    int columns = 1, rows = 1;
    gridShape(n, columns, rows);
    // Two children in a grid four columns wide are aligned as a block of two.
    int usedColumns = startAxis == Axis::Horizontal ? std::min(columns, n) : columns;
    int usedRows = startAxis == Axis::Vertical ? std::min(rows, n) : rows;
    Vec2 size = own->size();
    Vec2 inner{size.x - padding.horizontal(), size.y - padding.vertical()};
    float blockW = usedColumns * cellSize.x + (usedColumns - 1) * spacing.x;
    float blockH = usedRows * cellSize.y + (usedRows - 1) * spacing.y;
    float x0 = padding.left + (inner.x - blockW) * alignX();
    float y0 = padding.top + (inner.y - blockH) * alignY();
    for (int i = 0; i < n; ++i) {
        int col = startAxis == Axis::Horizontal ? i % columns : i / rows;
        int row = startAxis == Axis::Horizontal ? i / columns : i % rows;
        place(*children[i], x0 + col * (cellSize.x + spacing.x), y0 + row * (cellSize.y + spacing.y), cellSize.x,
              cellSize.y);
    }
}

Vec2 GridLayoutGroup::preferredSize() const {
    int n = static_cast<int>(layoutChildren().size());
    int columns = 1, rows = 1;
    gridShape(n, columns, rows);
    // gridShape counts at least one child, so an empty grid is reset here and asks for its padding
    // alone.
    if (n == 0) columns = rows = 0;
    float w = padding.horizontal() + columns * cellSize.x + std::max(0, columns - 1) * spacing.x;
    float h = padding.vertical() + rows * cellSize.y + std::max(0, rows - 1) * spacing.y;
    return {w, h};
}

}  // namespace gloom
