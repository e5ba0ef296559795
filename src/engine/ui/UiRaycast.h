#pragma once

#include <vector>

#include "engine/math/Vector2.h"
#include "engine/ui/PointerEventData.h"

namespace engine {

// Which UI graphics lie under a screen point. A graphic counts when it is enabled on an
// active object, is a raycast target, contains the point, no canvas group above it (up to
// one that ignores its parents) stops blocking raycasts, and every raycast filter above it
// (masks) lets the point through; the walk up stops at a canvas that overrides sorting.
// Results are ordered front to back (CanvasOrder, then draw order within the canvas).
class UiRaycast {
public:
    static std::vector<RaycastResult> RaycastAll(const Vector2& screenPoint);
    // The topmost graphic under the point; invalid when there is none.
    static RaycastResult Raycast(const Vector2& screenPoint);
};

}  // namespace engine
