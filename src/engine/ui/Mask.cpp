#include "engine/ui/Mask.h"

#include "engine/object/GameObject.h"
#include "engine/object/RectTransform.h"
#include "engine/ui/RectTransformUtility.h"

namespace engine {

namespace {

bool InsideOwnRect(const Component& mask, const Vector2& screenPoint, const Component* camera) {
    if (!mask.IsActiveAndEnabled())
        return true;
    RectTransform* rect = mask.GetGameObject().GetRectTransform();
    if (!rect)
        return true;
    return RectTransformUtility::RectangleContainsScreenPoint(*rect, screenPoint, camera);
}

Rect OwnWorldRect(const Component& mask) {
    RectTransform* rect = mask.GetGameObject().GetRectTransform();
    return rect ? rect->WorldRect() : Rect();
}

}  // namespace

bool Mask::IsRaycastLocationValid(const Vector2& screenPoint, const Component* eventCamera) const {
    return InsideOwnRect(*this, screenPoint, eventCamera);
}

Rect Mask::WorldClipRect() const {
    return OwnWorldRect(*this);
}

bool RectMask2D::IsRaycastLocationValid(const Vector2& screenPoint,
                                        const Component* eventCamera) const {
    return InsideOwnRect(*this, screenPoint, eventCamera);
}

Rect RectMask2D::WorldClipRect() const {
    return OwnWorldRect(*this);
}

}  // namespace engine
