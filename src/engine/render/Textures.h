#pragma once

#include <string_view>

#include "engine/render/Texture2D.h"

namespace engine {

class Sprite;

// Image textures from the assets folder by resource path ("Textures/wood" finds
// Textures/wood.png, .jpg or .jpeg), read once and kept while the engine lives. A missing,
// unsafe or undecodable file logs an error naming it and gives nullptr.
class Textures {
public:
    static Texture2D* Load(std::string_view resourcePath);
    // A file path with its extension, as sprites name their image ("Sprites/atlas.png"). A
    // loaded file is found without touching the disk; a missing one is reported once.
    static Texture2D* LoadFile(std::string_view pathWithExtension);
    // The texture a sprite shows: its texture handle, else its image file (loaded and then
    // remembered on the sprite).
    static Texture2D* ForSprite(Sprite& sprite);
};

}  // namespace engine
