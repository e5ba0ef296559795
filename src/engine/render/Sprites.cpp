/*
 * Builds a sprite from part or all of a texture, taking over its name and path and referring to
 * the texture without copying pixels.
 */
#include "engine/render/Sprites.h"

#include <algorithm>

#include "engine/render/Texture2D.h"

namespace engine {

std::unique_ptr<Sprite> Sprites::Create(Texture2D& texture, const Rect& rect,
                                        const Vector2& pivot) {
    auto sprite = std::make_unique<Sprite>(texture.Name());
    const float w = static_cast<float>(texture.Width());
    const float h = static_cast<float>(texture.Height());
    const float x0 = std::clamp(rect.XMin(), 0.0f, w);
    const float y0 = std::clamp(rect.YMin(), 0.0f, h);
    // Using x0 as the lower bound keeps the clamp range valid and the width from going negative.
    // On a texture 100 wide, a rectangle from 120 to 150 becomes 100 to 100, an empty sprite.
    const float x1 = std::clamp(rect.XMax(), x0, w);
    const float y1 = std::clamp(rect.YMax(), y0, h);
    sprite->rect = Rect::MinMaxRect(x0, y0, x1, y1);
    sprite->pivot = pivot;
    sprite->imagePath = texture.Path();
    sprite->texture = Ref<Texture2D>(&texture);
    return sprite;
}

std::unique_ptr<Sprite> Sprites::Create(Texture2D& texture, const Vector2& pivot) {
    return Create(
        texture,
        Rect(0, 0, static_cast<float>(texture.Width()), static_cast<float>(texture.Height())),
        pivot);
}

}  // namespace engine
