#pragma once

#include <memory>

#include "engine/assets/Asset.h"
#include "engine/math/Rect.h"
#include "engine/math/Vector2.h"

namespace engine {

class Texture2D;

// Sprites made at run time from a texture (a downloaded picture, a rendered texture).
// The caller owns the sprite; RuntimeAssets::Keep holds it when nothing else does.
class Sprites {
public:
    // A sprite of `rect` (pixels, from the bottom-left) of the texture; `pivot` is
    // normalised within the rectangle. The rectangle is clipped to the texture.
    static std::unique_ptr<Sprite> Create(Texture2D& texture, const Rect& rect,
                                          const Vector2& pivot = {0.5f, 0.5f});
    // A sprite of the whole texture.
    static std::unique_ptr<Sprite> Create(Texture2D& texture, const Vector2& pivot = {0.5f, 0.5f});
};

}  // namespace engine
