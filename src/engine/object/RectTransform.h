#pragma once

#include <array>

#include "engine/math/Rect.h"
#include "engine/math/Vector2.h"
#include "engine/object/Transform.h"

namespace engine {

// The transform of a UI object: a rectangle placed relative to its parent's rectangle by
// anchors (fractions of the parent's size), a pivot (a fraction of its own size), a size
// delta and an anchored position. The local position is the stored value and the anchored
// position is derived from it; when a rectangle changes (anchors, pivot, size), every
// descendant keeps its anchored position, so a child anchored to the top edge stays there
// when a canvas is resized to the screen. Changing the anchors also keeps the object's own
// anchored position.
//
// Without a RectTransform parent (a root canvas), the parent rectangle is empty at the
// origin, so the size is the size delta.
class RectTransform final : public Transform {
public:
    const Vector2& AnchorMin() const { return anchorMin_; }
    void SetAnchorMin(const Vector2& v);
    const Vector2& AnchorMax() const { return anchorMax_; }
    void SetAnchorMax(const Vector2& v);
    const Vector2& Pivot() const { return pivot_; }
    // Changing the pivot keeps the rectangle where it is, as editors do.
    void SetPivot(const Vector2& pivot);
    const Vector2& SizeDelta() const { return sizeDelta_; }
    void SetSizeDelta(const Vector2& v);

    Vector2 AnchoredPosition() const;
    void SetAnchoredPosition(const Vector2& p);
    Vector3 AnchoredPosition3D() const;
    void SetAnchoredPosition3D(const Vector3& p);

    // Lower-left and upper-right corners relative to the anchors.
    Vector2 OffsetMin() const { return AnchoredPosition() - Vector2::Scale(sizeDelta_, pivot_); }
    void SetOffsetMin(const Vector2& v);
    Vector2 OffsetMax() const;
    void SetOffsetMax(const Vector2& v);

    // The rectangle in local space (its position is -pivot * size).
    Rect GetRect() const;
    void SetSizeWithCurrentAnchors(int axis, float size);  // axis 0 horizontal, 1 vertical

    // Corners in world space: bottom-left, top-left, top-right, bottom-right.
    std::array<Vector3, 4> GetWorldCorners() const;
    // The bounding rectangle of the world corners on the XY plane.
    Rect WorldRect() const;

private:
    Rect ParentRect() const;
    Vector2 AnchorReference() const;
    // Runs a change of this rectangle and puts the descendants (and, when asked, this object)
    // back at the anchored positions they had before it.
    template <class Change>
    void ChangeRect(bool keepOwnPosition, Change&& change);

    Vector2 anchorMin_{0.5f, 0.5f};
    Vector2 anchorMax_{0.5f, 0.5f};
    Vector2 pivot_{0.5f, 0.5f};
    Vector2 sizeDelta_{100.0f, 100.0f};
};

}  // namespace engine
