#include "engine/ui/LayoutGroup.h"

#include "engine/object/GameObject.h"
#include "engine/object/RectTransform.h"
#include "engine/ui/LayoutRebuilder.h"
#include "engine/ui/LayoutUtility.h"
#include "engine/ui/UiSystem.h"

namespace engine {

namespace {

// Layout positions are measured from the parent's top-left corner; re-anchor the child
// there without changing its size.
void AnchorTopLeft(RectTransform& child) {
    const Vector2 topLeft(0, 1);
    if (child.AnchorMin() == topLeft && child.AnchorMax() == topLeft)
        return;
    const Rect size = child.GetRect();
    child.SetAnchorMin(topLeft);
    child.SetAnchorMax(topLeft);
    child.SetSizeWithCurrentAnchors(0, size.width);
    child.SetSizeWithCurrentAnchors(1, size.height);
}

}  // namespace

void LayoutGroup::OnEnable() {
    UiSystem::Get().AddLayoutController();
}

void LayoutGroup::OnDisable() {
    if (UiSystem* ui = UiSystem::Find())
        ui->RemoveLayoutController();
}

void LayoutGroup::RebuildImmediate() {
    if (RectTransform* rect = OwnRect())
        LayoutRebuilder::ForceRebuildLayoutImmediate(*rect);
}

RectTransform* LayoutGroup::OwnRect() const {
    return GetGameObject().GetRectTransform();
}

void LayoutGroup::CalculateLayoutInputHorizontal() {
    rectChildren_.clear();
    for (Transform* child : GetTransform().Children()) {
        GameObject& go = child->GetGameObject();
        if (!go.ActiveSelf())
            continue;
        RectTransform* rect = go.GetRectTransform();
        if (!rect || LayoutUtility::IgnoresLayout(go))
            continue;
        rectChildren_.push_back(rect);
    }
}

void LayoutGroup::SetLayoutInputForAxis(float min, float preferred, float flexible, int axis) {
    totalMin_[axis] = min;
    totalPreferred_[axis] = preferred;
    totalFlexible_[axis] = flexible;
}

float LayoutGroup::AlignmentOnAxis(int axis) const {
    return axis == 0 ? HorizontalFraction(childAlignment) : VerticalFractionFromTop(childAlignment);
}

float LayoutGroup::GetStartOffset(int axis, float requiredSpaceWithoutPadding) const {
    RectTransform* rect = OwnRect();
    const float available = rect ? rect->GetRect().Size()[axis] : 0.0f;
    const float required =
        requiredSpaceWithoutPadding + (axis == 0 ? padding.Horizontal() : padding.Vertical());
    const float surplus = available - required;
    return (axis == 0 ? padding.left : padding.top) + surplus * AlignmentOnAxis(axis);
}

void LayoutGroup::SetChildAlongAxis(RectTransform& child, int axis, float pos) {
    AnchorTopLeft(child);
    const float size = child.GetRect().Size()[axis];
    SetChildAlongAxis(child, axis, pos, size);
}

void LayoutGroup::SetChildAlongAxis(RectTransform& child, int axis, float pos, float size) {
    AnchorTopLeft(child);
    child.SetSizeWithCurrentAnchors(axis, size);
    Vector2 anchored = child.AnchoredPosition();
    if (axis == 0)
        anchored.x = pos + size * child.Pivot().x;
    else
        anchored.y = -pos - size * (1.0f - child.Pivot().y);
    child.SetAnchoredPosition(anchored);
}

}  // namespace engine
