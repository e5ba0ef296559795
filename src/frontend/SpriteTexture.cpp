/*
 * Forwards both lookups to engine::Textures unchanged, so a nullptr from there reaches the caller
 * as it is.
 */
#include "frontend/SpriteTexture.h"

#include "engine/render/Texture2D.h"
#include "engine/render/Textures.h"

namespace frontend {

engine::Texture* SpriteTexture(engine::Sprite& sprite) {
    return engine::Textures::ForSprite(sprite);
}

engine::Texture* TextureFile(std::string_view pathWithExtension) {
    return engine::Textures::LoadFile(pathWithExtension);
}

}  // namespace frontend
