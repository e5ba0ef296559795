/*
 * Maps two opposite corners, swapping top and bottom, then rounds outwards: 10.2 to 20.1 becomes
 * 10 to 21, a width of 11.
 */
#include "frontend/TargetMapping.h"

#include <cmath>

namespace frontend {

SDL_Rect TargetMapping::ToTarget(const engine::Rect& r) const {
    const SDL_FPoint topLeft = ToTarget(r.XMin(), r.YMax());
    const SDL_FPoint bottomRight = ToTarget(r.XMax(), r.YMin());
    const int x0 = static_cast<int>(std::floor(topLeft.x));
    const int y0 = static_cast<int>(std::floor(topLeft.y));
    const int x1 = static_cast<int>(std::ceil(bottomRight.x));
    const int y1 = static_cast<int>(std::ceil(bottomRight.y));
    // An inverted rectangle gets size 0, not a negative one.
    return {x0, y0, std::max(0, x1 - x0), std::max(0, y1 - y0)};
}

}  // namespace frontend
