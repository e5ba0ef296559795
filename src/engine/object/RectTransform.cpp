#include "engine/object/RectTransform.h"

#include <algorithm>
#include <utility>
#include <vector>

namespace engine {

Rect RectTransform::ParentRect() const {
    if (auto* parent = ComponentCast<const RectTransform>(Parent()))
        return parent->GetRect();
    return Rect(0, 0, 0, 0);
}

// The point of the parent's rectangle, in the parent's local space, that the anchored
// position is measured from.
Vector2 RectTransform::AnchorReference() const {
    Rect parent = ParentRect();
    Vector2 anchor(anchorMin_.x + (anchorMax_.x - anchorMin_.x) * pivot_.x,
                   anchorMin_.y + (anchorMax_.y - anchorMin_.y) * pivot_.y);
    return Vector2(parent.x + parent.width * anchor.x, parent.y + parent.height * anchor.y);
}

namespace {

// Every RectTransform below `rect` whose parent chain up to it is made of RectTransforms,
// since only those are placed in a parent's rectangle.
void CollectPlacedDescendants(const RectTransform& rect,
                              std::vector<std::pair<RectTransform*, Vector2>>& out) {
    for (Transform* child : rect.Children()) {
        if (auto* r = ComponentCast<RectTransform>(child)) {
            out.emplace_back(r, r->AnchoredPosition());
            CollectPlacedDescendants(*r, out);
        }
    }
}

// Vector2's == is approximate; a setter must not drop a small but real change.
bool Same(const Vector2& a, const Vector2& b) {
    return a.x == b.x && a.y == b.y;
}

}  // namespace

template <class Change>
void RectTransform::ChangeRect(bool keepOwnPosition, Change&& change) {
    std::vector<std::pair<RectTransform*, Vector2>> placed;
    if (keepOwnPosition)
        placed.emplace_back(this, AnchoredPosition());
    CollectPlacedDescendants(*this, placed);
    change();
    // Rectangles depend only on sizes and anchors, so the order of putting back is free.
    for (auto& [rect, position] : placed)
        rect->SetAnchoredPosition(position);
}

void RectTransform::SetAnchorMin(const Vector2& v) {
    if (!Same(v, anchorMin_))
        ChangeRect(true, [&] { anchorMin_ = v; });
}

void RectTransform::SetAnchorMax(const Vector2& v) {
    if (!Same(v, anchorMax_))
        ChangeRect(true, [&] { anchorMax_ = v; });
}

void RectTransform::SetSizeDelta(const Vector2& v) {
    if (!Same(v, sizeDelta_))
        ChangeRect(false, [&] { sizeDelta_ = v; });
}

Vector2 RectTransform::AnchoredPosition() const {
    Vector3 local = LocalPosition();
    return Vector2(local.x, local.y) - AnchorReference();
}

void RectTransform::SetAnchoredPosition(const Vector2& p) {
    Vector2 local = p + AnchorReference();
    SetLocalPosition(Vector3(local.x, local.y, LocalPosition().z));
}

Vector3 RectTransform::AnchoredPosition3D() const {
    Vector2 a = AnchoredPosition();
    return Vector3(a.x, a.y, LocalPosition().z);
}

void RectTransform::SetAnchoredPosition3D(const Vector3& p) {
    SetAnchoredPosition(Vector2(p.x, p.y));
    SetLocalPosition(Vector3(LocalPosition().x, LocalPosition().y, p.z));
}

void RectTransform::SetPivot(const Vector2& pivot) {
    if (Same(pivot, pivot_))
        return;
    ChangeRect(false, [&] {
        Rect before = GetRect();
        Vector2 shift(before.width * (pivot.x - pivot_.x), before.height * (pivot.y - pivot_.y));
        pivot_ = pivot;
        Vector3 local = LocalPosition();
        SetLocalPosition(Vector3(local.x + shift.x, local.y + shift.y, local.z));
    });
}

Vector2 RectTransform::OffsetMax() const {
    return AnchoredPosition() + Vector2::Scale(sizeDelta_, Vector2(1 - pivot_.x, 1 - pivot_.y));
}

void RectTransform::SetOffsetMin(const Vector2& v) {
    Vector2 offset = v - OffsetMin();
    SetSizeDelta(sizeDelta_ - offset);
    SetAnchoredPosition(AnchoredPosition() +
                        Vector2::Scale(offset, Vector2(1 - pivot_.x, 1 - pivot_.y)));
}

void RectTransform::SetOffsetMax(const Vector2& v) {
    Vector2 offset = v - OffsetMax();
    SetSizeDelta(sizeDelta_ + offset);
    SetAnchoredPosition(AnchoredPosition() + Vector2::Scale(offset, pivot_));
}

Rect RectTransform::GetRect() const {
    Rect parent = ParentRect();
    float width = parent.width * (anchorMax_.x - anchorMin_.x) + sizeDelta_.x;
    float height = parent.height * (anchorMax_.y - anchorMin_.y) + sizeDelta_.y;
    return Rect(-pivot_.x * width, -pivot_.y * height, width, height);
}

void RectTransform::SetSizeWithCurrentAnchors(int axis, float size) {
    Rect parent = ParentRect();
    Vector2 delta = sizeDelta_;
    if (axis == 0)
        delta.x = size - parent.width * (anchorMax_.x - anchorMin_.x);
    else
        delta.y = size - parent.height * (anchorMax_.y - anchorMin_.y);
    SetSizeDelta(delta);
}

std::array<Vector3, 4> RectTransform::GetWorldCorners() const {
    Rect r = GetRect();
    Matrix4x4 m = LocalToWorldMatrix();
    return {m.MultiplyPoint3x4(Vector3(r.XMin(), r.YMin(), 0)),
            m.MultiplyPoint3x4(Vector3(r.XMin(), r.YMax(), 0)),
            m.MultiplyPoint3x4(Vector3(r.XMax(), r.YMax(), 0)),
            m.MultiplyPoint3x4(Vector3(r.XMax(), r.YMin(), 0))};
}

Rect RectTransform::WorldRect() const {
    auto corners = GetWorldCorners();
    float minX = corners[0].x, maxX = corners[0].x, minY = corners[0].y, maxY = corners[0].y;
    for (const auto& c : corners) {
        minX = std::min(minX, c.x);
        maxX = std::max(maxX, c.x);
        minY = std::min(minY, c.y);
        maxY = std::max(maxY, c.y);
    }
    return Rect::MinMaxRect(minX, minY, maxX, maxY);
}

}  // namespace engine
