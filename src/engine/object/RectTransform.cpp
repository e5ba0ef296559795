#include "engine/object/RectTransform.h"

#include <algorithm>

namespace engine {

Rect RectTransform::ParentRect() const {
    if (auto* parent = dynamic_cast<const RectTransform*>(Parent()))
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
    Rect before = GetRect();
    Vector2 shift(before.width * (pivot.x - pivot_.x), before.height * (pivot.y - pivot_.y));
    pivot_ = pivot;
    Vector3 local = LocalPosition();
    SetLocalPosition(Vector3(local.x + shift.x, local.y + shift.y, local.z));
}

Vector2 RectTransform::OffsetMax() const {
    return AnchoredPosition() + Vector2::Scale(sizeDelta_, Vector2(1 - pivot_.x, 1 - pivot_.y));
}

void RectTransform::SetOffsetMin(const Vector2& v) {
    Vector2 offset = v - OffsetMin();
    sizeDelta_ = sizeDelta_ - offset;
    SetAnchoredPosition(AnchoredPosition() +
                        Vector2::Scale(offset, Vector2(1 - pivot_.x, 1 - pivot_.y)));
}

void RectTransform::SetOffsetMax(const Vector2& v) {
    Vector2 offset = v - OffsetMax();
    sizeDelta_ = sizeDelta_ + offset;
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
    if (axis == 0)
        sizeDelta_.x = size - parent.width * (anchorMax_.x - anchorMin_.x);
    else
        sizeDelta_.y = size - parent.height * (anchorMax_.y - anchorMin_.y);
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
