#pragma once

#include "engine/math/Vector2.h"

namespace engine {

class Component;

// Implemented by a component (a mask, for instance) that decides, for the graphics of its
// object and of every object below it, whether a screen point may hit them.
class ICanvasRaycastFilter {
public:
    virtual ~ICanvasRaycastFilter() = default;
    virtual bool IsRaycastLocationValid(const Vector2& screenPoint,
                                        const Component* eventCamera) const = 0;
};

}  // namespace engine
