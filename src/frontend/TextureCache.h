#pragma once

#include <SDL.h>

#include <cstdint>
#include <unordered_map>

#include "engine/object/Ref.h"
#include "engine/render/Texture.h"

namespace frontend {

// The GPU copies of the engine's textures: an image is uploaded the first time it is drawn
// (rows turned over: the engine keeps the bottom row first) and again after its pixels
// change, a render texture gets a target the cameras draw into. Copies of destroyed textures
// are let go by Sweep.
class TextureCache {
public:
    explicit TextureCache(SDL_Renderer* renderer) : renderer_(renderer) {}
    ~TextureCache();
    TextureCache(const TextureCache&) = delete;
    TextureCache& operator=(const TextureCache&) = delete;

    // The texture to draw `texture` with, or nullptr when it cannot be made.
    SDL_Texture* Get(engine::Texture& texture);
    // The target a camera draws into for `texture` (made, or remade at a new size).
    SDL_Texture* Target(engine::Texture& texture);
    // Forgets the copies of textures that no longer exist.
    void Sweep();

private:
    struct Entry {
        engine::Ref<engine::Texture> owner;
        SDL_Texture* texture = nullptr;
        int width = 0;
        int height = 0;
        bool target = false;
        uint64_t version = 0;  // the texture's version the copy shows
    };
    SDL_Texture* Upload(engine::Texture& texture);

    SDL_Renderer* renderer_;
    std::unordered_map<const engine::Texture*, Entry> entries_;
};

}  // namespace frontend
