#pragma once

#include <tuple>
#include <vector>

#include "engine/fields/Fields.h"
#include "engine/object/Component.h"
#include "engine/ui/LayoutInterfaces.h"
#include "engine/ui/TextAnchor.h"

namespace engine {

class RectTransform;

// Padding inside a rectangle, in layout units.
struct RectOffset {
    float left = 0;
    float right = 0;
    float top = 0;
    float bottom = 0;

    float Horizontal() const { return left + right; }
    float Vertical() const { return top + bottom; }

    static constexpr auto DeclaredFields() {
        return std::make_tuple(Field("left", &RectOffset::left), Field("right", &RectOffset::right),
                               Field("top", &RectOffset::top),
                               Field("bottom", &RectOffset::bottom));
    }
};

// Base of the layout groups: places the active children of its object (those with a
// RectTransform that do not ignore layout), anchoring them to the top-left corner of its
// rectangle. Layout runs every frame in the UI update; disable the component to stop it
// moving its children, or call RebuildImmediate to apply it now.
class LayoutGroup : public Component, public ILayoutElement, public ILayoutController {
public:
    RectOffset padding;
    TextAnchor childAlignment = TextAnchor::UpperLeft;

    // Lays out this group's rectangle and everything below it now.
    void RebuildImmediate();

    void CalculateLayoutInputHorizontal() override;
    float MinWidth() const override { return totalMin_[0]; }
    float PreferredWidth() const override { return totalPreferred_[0]; }
    float FlexibleWidth() const override { return totalFlexible_[0]; }
    float MinHeight() const override { return totalMin_[1]; }
    float PreferredHeight() const override { return totalPreferred_[1]; }
    float FlexibleHeight() const override { return totalFlexible_[1]; }

    static constexpr auto DeclaredFields() {
        return std::make_tuple(Field("padding", &LayoutGroup::padding),
                               Field("childAlignment", &LayoutGroup::childAlignment));
    }

    void OnEnable() override;
    void OnDisable() override;

protected:
    RectTransform* OwnRect() const;
    const std::vector<RectTransform*>& RectChildren() const { return rectChildren_; }

    void SetLayoutInputForAxis(float min, float preferred, float flexible, int axis);
    // Where content of this size (without padding) starts along the axis, from the left or
    // the top edge, following the child alignment.
    float GetStartOffset(int axis, float requiredSpaceWithoutPadding) const;
    float AlignmentOnAxis(int axis) const;
    // Places a child `pos` from the left (axis 0) or top (axis 1) edge, keeping its size or
    // giving it `size`.
    void SetChildAlongAxis(RectTransform& child, int axis, float pos);
    void SetChildAlongAxis(RectTransform& child, int axis, float pos, float size);

private:
    std::vector<RectTransform*> rectChildren_;
    float totalMin_[2] = {0, 0};
    float totalPreferred_[2] = {0, 0};
    float totalFlexible_[2] = {0, 0};
};

}  // namespace engine
