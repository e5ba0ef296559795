#include "engine/ui/RectTransformUtility.h"

#include "engine/math/Mathf.h"
#include "engine/object/RectTransform.h"
#include "engine/ui/CanvasCamera.h"

namespace engine {

bool RectTransformUtility::ScreenPointToWorldPointInRectangle(const RectTransform& rect,
                                                              const Vector2& screenPoint,
                                                              const Component* camera,
                                                              Vector3& worldPoint) {
    const CanvasRay ray = CanvasCameras::ScreenPointToRay(camera, screenPoint);
    const Vector3 planePoint = rect.Position();
    const Vector3 normal = rect.Rotation() * Vector3::Back();
    const float facing = Vector3::Dot(ray.direction, normal);
    if (Mathf::Abs(facing) < 1e-6f)
        return false;
    const float distance = Vector3::Dot(planePoint - ray.origin, normal) / facing;
    if (distance < 0)
        return false;
    worldPoint = ray.origin + ray.direction * distance;
    return true;
}

bool RectTransformUtility::ScreenPointToLocalPointInRectangle(const RectTransform& rect,
                                                              const Vector2& screenPoint,
                                                              const Component* camera,
                                                              Vector2& localPoint) {
    Vector3 world;
    if (!ScreenPointToWorldPointInRectangle(rect, screenPoint, camera, world))
        return false;
    const Vector3 local = rect.InverseTransformPoint(world);
    localPoint = Vector2(local.x, local.y);
    return true;
}

bool RectTransformUtility::RectangleContainsScreenPoint(const RectTransform& rect,
                                                        const Vector2& screenPoint,
                                                        const Component* camera) {
    Vector2 local;
    if (!ScreenPointToLocalPointInRectangle(rect, screenPoint, camera, local))
        return false;
    return rect.GetRect().Contains(local, true);
}

Vector2 RectTransformUtility::WorldToScreenPoint(const Component* camera,
                                                 const Vector3& worldPoint) {
    return CanvasCameras::WorldToScreenPoint(camera, worldPoint);
}

void RectTransformUtility::SetAnchorsKeepingOffset(RectTransform& rect, const Vector2& anchorMin,
                                                   const Vector2& anchorMax) {
    const Vector2 anchored = rect.AnchoredPosition();
    rect.SetAnchorMin(anchorMin);
    rect.SetAnchorMax(anchorMax);
    rect.SetAnchoredPosition(anchored);
}

}  // namespace engine
