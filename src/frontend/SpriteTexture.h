#pragma once

#include <string_view>

namespace engine {
class Sprite;
class Texture;
}  // namespace engine

namespace frontend {

// The picture a sprite shows (loaded on first use), or nullptr. Kept apart from the UI
// drawing because the texture headers and the UI's Image cannot meet in one file: the image
// codec's engine::Image and the UI's engine::Image share a name.
engine::Texture* SpriteTexture(engine::Sprite& sprite);
// A texture file of the assets folder by its path with extension, or nullptr.
engine::Texture* TextureFile(std::string_view pathWithExtension);

}  // namespace frontend
