#pragma once

#include <SDL.h>

#include "engine/math/Color.h"
#include "engine/math/Rect.h"

namespace frontend {

// Where the engine's screen lies on the drawing target: engine pixels count from the
// bottom-left, target pixels from the top-left, and the screen may be moved (letterbox bars)
// and scaled.
struct TargetMapping {
    float offsetX = 0;
    float offsetY = 0;
    float scale = 1;
    float screenHeight = 0;  // engine pixels

    SDL_FPoint ToTarget(float x, float y) const {
        return {offsetX + x * scale, offsetY + (screenHeight - y) * scale};
    }
    // The target rectangle covering an engine rectangle, rounded outwards.
    SDL_Rect ToTarget(const engine::Rect& r) const;
};

inline SDL_Color ToSdl(const engine::Color& c) {
    const engine::Color32 b(c);
    return {b.r, b.g, b.b, b.a};
}

}  // namespace frontend
