/*
 * Measures and places children in a row or a column with one set of code for both axes.
 * CalcAlongAxis folds the sizes reported by ChildSizes into minimum, preferred and flexible totals
 * and hands them to SetLayoutInputForAxis. SetChildrenAlongAxis then reads the totals back through
 * MinWidth() and its siblings, so measuring an axis has to come before placing it. Both passes ask
 * ChildSizes with the same flags; otherwise the totals would not match the sizes handed out.
 */
#include "engine/ui/HorizontalOrVerticalLayoutGroup.h"

#include <algorithm>

#include "engine/math/Mathf.h"
#include "engine/object/RectTransform.h"
#include "engine/ui/LayoutUtility.h"

namespace engine {

void HorizontalOrVerticalLayoutGroup::ChildSizes(RectTransform& child, int axis, bool controlSize,
                                                 bool forceExpand, float& min, float& preferred,
                                                 float& flexible) const {
    // An uncontrolled child reports its current size as both minimum and preferred, so squeezing
    // the group never changes its share.
    if (!controlSize) {
        min = child.GetRect().Size()[axis];
        preferred = min;
        flexible = 0;
    } else {
        min = LayoutUtility::GetMinSize(child, axis);
        preferred = LayoutUtility::GetPreferredSize(child, axis);
        flexible = LayoutUtility::GetFlexibleSize(child, axis);
    }
    if (forceExpand)
        flexible = std::max(flexible, 1.0f);
}

void HorizontalOrVerticalLayoutGroup::CalcAlongAxis(int axis, bool isVertical) {
    const float combinedPadding = axis == 0 ? padding.Horizontal() : padding.Vertical();
    const bool controlSize = axis == 0 ? childControlWidth : childControlHeight;
    const bool forceExpand = axis == 0 ? childForceExpandWidth : childForceExpandHeight;
    // True when the axis runs at right angles to the stacking direction: a column (isVertical) on
    // axis 0, or a row on axis 1.
    const bool across = isVertical != (axis == 1);

    float totalMin = combinedPadding;
    float totalPreferred = combinedPadding;
    float totalFlexible = 0;
    const auto& children = RectChildren();
    for (RectTransform* child : children) {
        float min, preferred, flexible;
        ChildSizes(*child, axis, controlSize, forceExpand, min, preferred, flexible);
        if (across) {
            // Across the stack the largest child decides, so padding is added per candidate rather
            // than summed.
            totalMin = std::max(min + combinedPadding, totalMin);
            totalPreferred = std::max(preferred + combinedPadding, totalPreferred);
            totalFlexible = std::max(flexible, totalFlexible);
        } else {
            totalMin += min + spacing;
            totalPreferred += preferred + spacing;
            totalFlexible += flexible;
        }
    }
    // The loop adds one gap per child, but n children have n - 1 gaps: three children at spacing
    // 10 add 30 and give 10 back.
    if (!across && !children.empty()) {
        totalMin -= spacing;
        totalPreferred -= spacing;
    }
    totalPreferred = std::max(totalMin, totalPreferred);
    SetLayoutInputForAxis(totalMin, totalPreferred, totalFlexible, axis);
}

void HorizontalOrVerticalLayoutGroup::SetChildrenAlongAxis(int axis, bool isVertical) {
    RectTransform* own = OwnRect();
    if (!own)
        return;
    const float size = own->GetRect().Size()[axis];
    const bool controlSize = axis == 0 ? childControlWidth : childControlHeight;
    const bool forceExpand = axis == 0 ? childForceExpandWidth : childForceExpandHeight;
    const float alignment = AlignmentOnAxis(axis);
    const bool across = isVertical != (axis == 1);
    const float innerSize = size - (axis == 0 ? padding.Horizontal() : padding.Vertical());
    // A copy, because reversing happens in place.
    std::vector<RectTransform*> children = RectChildren();
    if (reverseArrangement)
        std::reverse(children.begin(), children.end());

    if (across) {
        for (RectTransform* child : children) {
            float min, preferred, flexible;
            ChildSizes(*child, axis, controlSize, forceExpand, min, preferred, flexible);
            // With size 200, padding 20 and a child of preferred 50, a rigid child gets 50 and a
            // flexible one the inner 180. The minimum wins even if it overflows the padding.
            const float required = Mathf::Clamp(innerSize, min, flexible > 0 ? size : preferred);
            const float start = GetStartOffset(axis, required);
            if (controlSize) {
                SetChildAlongAxis(*child, axis, start, required);
            } else {
                const float offset = (required - child->GetRect().Size()[axis]) * alignment;
                SetChildAlongAxis(*child, axis, start + offset);
            }
        }
        return;
    }

    float pos = axis == 0 ? padding.left : padding.top;
    float flexibleMultiplier = 0;
    const float totalMin = axis == 0 ? MinWidth() : MinHeight();
    const float totalPreferred = axis == 0 ? PreferredWidth() : PreferredHeight();
    const float totalFlexible = axis == 0 ? FlexibleWidth() : FlexibleHeight();
    // Preferred sizes 50 and 100 with spacing 10 need 160. In a size of 200 the surplus is 40, so
    // two children of flexible 1 grow by 20 each, to 70 and 120.
    const float surplus = size - totalPreferred;
    if (surplus > 0) {
        if (totalFlexible == 0)
            pos = GetStartOffset(
                axis, totalPreferred - (axis == 0 ? padding.Horizontal() : padding.Vertical()));
        else
            flexibleMultiplier = surplus / totalFlexible;
    }
    float minMaxLerp = 0;
    // Between the two totals every child shrinks by the same fraction: totals 100 and 200 in a
    // size of 150 give 0.5. Below the minimum it stays 0 and the children overflow. Equal totals
    // are skipped to avoid dividing by zero.
    if (totalMin != totalPreferred)
        minMaxLerp = Mathf::Clamp01((size - totalMin) / (totalPreferred - totalMin));

    for (RectTransform* child : children) {
        float min, preferred, flexible;
        ChildSizes(*child, axis, controlSize, forceExpand, min, preferred, flexible);
        const float childSize =
            Mathf::Lerp(min, preferred, minMaxLerp) + flexible * flexibleMultiplier;
        if (controlSize) {
            SetChildAlongAxis(*child, axis, pos, childSize);
        } else {
            // The child keeps its own size and is aligned inside the slot it was given, while the
            // position still advances by the whole slot.
            const float offset = (childSize - child->GetRect().Size()[axis]) * alignment;
            SetChildAlongAxis(*child, axis, pos + offset);
        }
        pos += childSize + spacing;
    }
}

}  // namespace engine
