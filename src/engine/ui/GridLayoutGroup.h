#pragma once

#include <tuple>

#include "engine/fields/Enum.h"
#include "engine/math/Vector2.h"
#include "engine/ui/LayoutGroup.h"

namespace engine {

enum class GridCorner { UpperLeft, UpperRight, LowerLeft, LowerRight };
ENGINE_ENUM(GridCorner, UpperLeft, UpperRight, LowerLeft, LowerRight)

enum class GridAxis { Horizontal, Vertical };
ENGINE_ENUM(GridAxis, Horizontal, Vertical)

enum class GridConstraint { Flexible, FixedColumnCount, FixedRowCount };
ENGINE_ENUM(GridConstraint, Flexible, FixedColumnCount, FixedRowCount)

// Places children in cells of `cellSize`, `spacing` apart, filling rows (startAxis
// Horizontal) or columns first from `startCorner`. With a Flexible constraint as many
// columns fit as the width allows; otherwise the column or row count is fixed. The block of
// cells is placed by the child alignment.
class GridLayoutGroup : public LayoutGroup {
public:
    Vector2 cellSize{100, 100};
    Vector2 spacing{0, 0};
    GridCorner startCorner = GridCorner::UpperLeft;
    GridAxis startAxis = GridAxis::Horizontal;
    GridConstraint constraint = GridConstraint::Flexible;
    int constraintCount = 2;

    void CalculateLayoutInputHorizontal() override;
    void CalculateLayoutInputVertical() override;
    void SetLayoutHorizontal() override { SetCellsAlongAxis(0); }
    void SetLayoutVertical() override { SetCellsAlongAxis(1); }

    static constexpr auto DeclaredFields() {
        using G = GridLayoutGroup;
        return std::tuple_cat(
            LayoutGroup::DeclaredFields(),
            std::make_tuple(Field("cellSize", &G::cellSize), Field("spacing", &G::spacing),
                            Field("startCorner", &G::startCorner),
                            Field("startAxis", &G::startAxis), Field("constraint", &G::constraint),
                            Field("constraintCount", &G::constraintCount)));
    }

private:
    void SetCellsAlongAxis(int axis);
};

}  // namespace engine
