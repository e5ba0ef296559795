/*
 * Computes a grid's size wishes and then places its children in equal cells. Columns are settled
 * in the horizontal input pass, and rows in the vertical one, which for a flexible grid reads the
 * width this rectangle has by then. SetCellsAlongAxis sizes the children on axis 0 and positions
 * them on axis 1, so the passes must run in that order.
 */
#include "engine/ui/GridLayoutGroup.h"

#include <algorithm>
#include <cmath>

#include "engine/math/Mathf.h"
#include "engine/object/RectTransform.h"

namespace engine {

namespace {

// Rounds up: 7 children in rows of 3 give (7 + 2) / 3 = 3 rows.
int CeilDiv(int a, int b) {
    return b <= 0 ? 0 : (a + b - 1) / b;
}

// How many cells fit along `space` (at least one).
int FitCount(float space, float cell, float spacing) {
    // n cells need only n - 1 gaps, so one spacing is added to the space. For space 320, cell 100
    // and spacing 10 that is 330 / 110 = 3 cells; the extra 0.001 keeps a rounding error from
    // losing the last one.
    const float step = cell + spacing;
    // Written as a negation so that NaN is caught along with zero and negative steps.
    if (!(step > 0))
        return 1;
    return std::max(1, Mathf::FloorToInt((space + spacing + 0.001f) / step));
}

}  // namespace

void GridLayoutGroup::CalculateLayoutInputHorizontal() {
    LayoutGroup::CalculateLayoutInputHorizontal();
    const int count = static_cast<int>(RectChildren().size());
    const int fixed = std::max(1, constraintCount);
    int minColumns = 0;
    int preferredColumns = 0;
    if (constraint == GridConstraint::FixedColumnCount) {
        minColumns = preferredColumns = fixed;
    } else if (constraint == GridConstraint::FixedRowCount) {
        minColumns = preferredColumns = CeilDiv(count, fixed);
    } else {
        // A flexible grid can shrink to one column but prefers a near square: 10 children give a
        // root of about 3.16, so 4 columns.
        minColumns = 1;
        preferredColumns = static_cast<int>(std::ceil(std::sqrt(static_cast<float>(count))));
    }
    // The last column has no gap after it: padding 20 and three cells of 100 spaced by 10 make 20
    // + 330 - 10 = 340.
    auto width = [&](int columns) {
        return padding.Horizontal() + (cellSize.x + spacing.x) * columns - spacing.x;
    };
    SetLayoutInputForAxis(width(minColumns), width(preferredColumns), -1, 0);
}

void GridLayoutGroup::CalculateLayoutInputVertical() {
    const int count = static_cast<int>(RectChildren().size());
    const int fixed = std::max(1, constraintCount);
    int rows = 0;
    if (constraint == GridConstraint::FixedColumnCount) {
        rows = CeilDiv(count, fixed);
    } else if (constraint == GridConstraint::FixedRowCount) {
        rows = fixed;
    } else {
        RectTransform* own = OwnRect();
        const float width = own ? own->GetRect().width : 0.0f;
        const int columns = FitCount(width - padding.Horizontal(), cellSize.x, spacing.x);
        rows = CeilDiv(count, columns);
    }
    const float height = padding.Vertical() + (cellSize.y + spacing.y) * rows - spacing.y;
    SetLayoutInputForAxis(height, height, -1, 1);
}

void GridLayoutGroup::SetCellsAlongAxis(int axis) {
    const auto& children = RectChildren();
    RectTransform* own = OwnRect();
    if (!own)
        return;
    // Sizes are set on the horizontal pass, positions on the vertical one, once both the
    // width and the height of this rectangle are final.
    if (axis == 0) {
        for (RectTransform* child : children) {
            SetChildAlongAxis(*child, 0, 0, cellSize.x);
            SetChildAlongAxis(*child, 1, 0, cellSize.y);
        }
        return;
    }
    const int count = static_cast<int>(children.size());
    if (count == 0)
        return;
    const Vector2 size = own->GetRect().Size();
    int cellsX = 1;
    int cellsY = 1;
    const int fixed = std::max(1, constraintCount);
    if (constraint == GridConstraint::FixedColumnCount) {
        cellsX = fixed;
        cellsY = CeilDiv(count, cellsX);
    } else if (constraint == GridConstraint::FixedRowCount) {
        cellsY = fixed;
        cellsX = CeilDiv(count, cellsY);
    } else {
        cellsX = FitCount(size.x - padding.Horizontal(), cellSize.x, spacing.x);
        cellsY = FitCount(size.y - padding.Vertical(), cellSize.y, spacing.y);
    }

    // Relies on the order of GridCorner: odd values are the right corners, and values from 2 up
    // the lower ones.
    const int cornerX = static_cast<int>(startCorner) % 2;
    const int cornerY = static_cast<int>(startCorner) / 2;
    int cellsPerMainAxis, actualX, actualY;
    if (startAxis == GridAxis::Horizontal) {
        cellsPerMainAxis = cellsX;
        // Counts only the cells in use, so the alignment places the visible block: with room for 5
        // columns but 3 children, the block is 3 wide.
        actualX = Mathf::Clamp(cellsX, 1, count);
        actualY = Mathf::Clamp(cellsY, 1, CeilDiv(count, cellsPerMainAxis));
    } else {
        cellsPerMainAxis = cellsY;
        actualY = Mathf::Clamp(cellsY, 1, count);
        actualX = Mathf::Clamp(cellsX, 1, CeilDiv(count, cellsPerMainAxis));
    }
    const Vector2 required(actualX * cellSize.x + (actualX - 1) * spacing.x,
                           actualY * cellSize.y + (actualY - 1) * spacing.y);
    const Vector2 start(GetStartOffset(0, required.x), GetStartOffset(1, required.y));

    for (int i = 0; i < count; ++i) {
        int x, y;
        if (startAxis == GridAxis::Horizontal) {
            // With 3 cells per row, child 4 lands in column 1 of row 1.
            x = i % cellsPerMainAxis;
            y = i / cellsPerMainAxis;
        } else {
            x = i / cellsPerMainAxis;
            y = i % cellsPerMainAxis;
        }
        // Mirrors the column for a right-hand start: in a block 3 wide, column 0 becomes 2.
        if (cornerX == 1)
            x = actualX - 1 - x;
        if (cornerY == 1)
            y = actualY - 1 - y;
        SetChildAlongAxis(*children[i], 0, start.x + (cellSize.x + spacing.x) * x, cellSize.x);
        SetChildAlongAxis(*children[i], 1, start.y + (cellSize.y + spacing.y) * y, cellSize.y);
    }
}

}  // namespace engine
