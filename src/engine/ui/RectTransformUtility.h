#pragma once

#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"

namespace engine {

class Component;
class RectTransform;

// Screen points against UI rectangles. Screen points are pixels from the bottom-left.
// `camera` is the camera the rectangle's canvas is seen through (a pointer event's press
// camera, a canvas's worldCamera), or nullptr for an overlay canvas; see CanvasCameras.
class RectTransformUtility {
public:
    // Where the screen point meets the rectangle's plane, in world space. False when the
    // plane is seen edge-on or lies behind the camera.
    static bool ScreenPointToWorldPointInRectangle(const RectTransform& rect,
                                                   const Vector2& screenPoint,
                                                   const Component* camera, Vector3& worldPoint);
    // The same point in the rectangle's local space (the space of RectTransform::GetRect).
    static bool ScreenPointToLocalPointInRectangle(const RectTransform& rect,
                                                   const Vector2& screenPoint,
                                                   const Component* camera, Vector2& localPoint);
    // Whether the screen point falls inside the rectangle (left and bottom edges inclusive).
    static bool RectangleContainsScreenPoint(const RectTransform& rect, const Vector2& screenPoint,
                                             const Component* camera = nullptr);
    static Vector2 WorldToScreenPoint(const Component* camera, const Vector3& worldPoint);

    // Moves the anchors and keeps the anchored position (and so the offset from the new
    // anchors), which is how widgets place fills and handles by anchors.
    static void SetAnchorsKeepingOffset(RectTransform& rect, const Vector2& anchorMin,
                                        const Vector2& anchorMax);
};

}  // namespace engine
