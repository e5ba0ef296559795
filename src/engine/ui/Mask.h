#pragma once

#include <tuple>

#include "engine/fields/Fields.h"
#include "engine/math/Rect.h"
#include "engine/object/Component.h"
#include "engine/ui/RaycastFilter.h"

namespace engine {

// Clips everything below its object to its rectangle: pointers outside the rectangle do
// not reach the graphics below, and the draw list marks them clipped. Mask uses the
// graphic on its object (drawn only with showMaskGraphic); RectMask2D needs none. Both clip
// by the rectangle (a Mask does not cut by its sprite's shape).
class Mask : public Component, public ICanvasRaycastFilter {
public:
    bool showMaskGraphic = true;

    bool IsRaycastLocationValid(const Vector2& screenPoint,
                                const Component* eventCamera) const override;
    // The clipping rectangle in world space (the bounds of the world corners).
    Rect WorldClipRect() const;

    static constexpr auto DeclaredFields() {
        return std::make_tuple(Field("showMaskGraphic", &Mask::showMaskGraphic));
    }
};

class RectMask2D : public Component, public ICanvasRaycastFilter {
public:
    bool IsRaycastLocationValid(const Vector2& screenPoint,
                                const Component* eventCamera) const override;
    Rect WorldClipRect() const;
};

}  // namespace engine
