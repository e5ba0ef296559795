#pragma once

#include <vector>

#include "engine/math/Rect.h"
#include "engine/render/DrawList.h"

namespace engine {

class Camera;

// What a draw source is told when it is asked for its items.
struct DrawContext {
    const Camera* camera = nullptr;  // nullptr in the screen overlay pass
    int targetWidth = 0;             // pixels of the target (screen or render texture)
    int targetHeight = 0;
    Rect pixelRect;  // the part of the target the camera draws into
};

// Something besides renderers that takes part in the draw order: a UI canvas, for instance.
// Implement it on a Component; the headless backend finds every active and enabled one each
// frame, no registration needed.
//
// - DrawCamera(): the camera that draws the source (a canvas in camera space). A source
//   whose camera is missing, disabled or inactive, or that returns nullptr (a screen-space
//   overlay canvas), is drawn in the overlay pass after every camera, on the screen.
// - The source's sorting layer and order place all of its items among the camera's
//   renderers: by sorting layer (SortingLayers::Value), then sorting order; equal keys keep
//   scene order. In the overlay pass sources sort the same way. A camera draws a source
//   only when the source object's layer is in the camera's culling mask.
// - CollectDraws appends the source's items in its own drawing order (UI graphics back to
//   front). Items may carry a screenRect (target pixels, from the bottom-left) and a colour;
//   the backend fills that rectangle. Sorting keys set on the items are overwritten with the
//   source's.
class IDrawSource {
public:
    virtual ~IDrawSource() = default;
    virtual Camera* DrawCamera() const = 0;
    virtual int DrawSortingLayerId() const = 0;
    virtual int DrawSortingOrder() const = 0;
    virtual void CollectDraws(const DrawContext& context, std::vector<DrawItem>& out) const = 0;
};

}  // namespace engine
