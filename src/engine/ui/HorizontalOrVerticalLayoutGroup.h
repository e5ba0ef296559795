#pragma once

#include <tuple>

#include "engine/ui/LayoutGroup.h"

namespace engine {

// Places children in a row or a column, `spacing` apart. Along the main axis each child
// gets its preferred size (controlled) or keeps its own; room left over goes to children
// by their flexible size (force-expand counts every child at least 1), or, when none is
// flexible, shifts the row by the child alignment. Across it a child spans the inner
// rectangle when controlled and flexible or forced to expand, else it takes its preferred
// (or own) size, aligned by the child alignment.
class HorizontalOrVerticalLayoutGroup : public LayoutGroup {
public:
    float spacing = 0;
    bool childForceExpandWidth = true;
    bool childForceExpandHeight = true;
    bool childControlWidth = false;
    bool childControlHeight = false;
    bool reverseArrangement = false;

    static constexpr auto DeclaredFields() {
        using G = HorizontalOrVerticalLayoutGroup;
        return std::tuple_cat(
            LayoutGroup::DeclaredFields(),
            std::make_tuple(Field("spacing", &G::spacing),
                            Field("childForceExpandWidth", &G::childForceExpandWidth),
                            Field("childForceExpandHeight", &G::childForceExpandHeight),
                            Field("childControlWidth", &G::childControlWidth),
                            Field("childControlHeight", &G::childControlHeight),
                            Field("reverseArrangement", &G::reverseArrangement)));
    }

protected:
    void CalcAlongAxis(int axis, bool isVertical);
    void SetChildrenAlongAxis(int axis, bool isVertical);

private:
    void ChildSizes(RectTransform& child, int axis, bool controlSize, bool forceExpand, float& min,
                    float& preferred, float& flexible) const;
};

class HorizontalLayoutGroup : public HorizontalOrVerticalLayoutGroup {
public:
    void CalculateLayoutInputHorizontal() override {
        LayoutGroup::CalculateLayoutInputHorizontal();
        CalcAlongAxis(0, false);
    }
    void CalculateLayoutInputVertical() override { CalcAlongAxis(1, false); }
    void SetLayoutHorizontal() override { SetChildrenAlongAxis(0, false); }
    void SetLayoutVertical() override { SetChildrenAlongAxis(1, false); }
};

class VerticalLayoutGroup : public HorizontalOrVerticalLayoutGroup {
public:
    void CalculateLayoutInputHorizontal() override {
        LayoutGroup::CalculateLayoutInputHorizontal();
        CalcAlongAxis(0, true);
    }
    void CalculateLayoutInputVertical() override { CalcAlongAxis(1, true); }
    void SetLayoutHorizontal() override { SetChildrenAlongAxis(0, true); }
    void SetLayoutVertical() override { SetChildrenAlongAxis(1, true); }
};

}  // namespace engine
