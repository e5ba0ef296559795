/*
 * Keeps one SDL texture for each engine texture, looked up by address. Get uploads CPU pixels and
 * does so again when the version changes; Target makes a texture to draw into, which Get then
 * returns whatever the version. An address can be reused after its texture is gone, so an entry
 * counts only while its owner reference still holds; Sweep frees the others.
 */
#include "frontend/TextureCache.h"

#include <algorithm>
#include <vector>

#include "engine/render/RenderTexture.h"
#include "engine/system/Log.h"

namespace frontend {

// Has to run while the renderer exists, because SDL frees a renderer's textures along with it.
TextureCache::~TextureCache() {
    for (auto& [key, entry] : entries_)
        if (entry.texture)
            SDL_DestroyTexture(entry.texture);
}

SDL_Texture* TextureCache::Upload(engine::Texture& texture) {
    const int w = texture.Width(), h = texture.Height();
    if (w <= 0 || h <= 0)
        return nullptr;
    SDL_Texture* made =
        SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC, w, h);
    if (!made) {
        engine::Log::Warning("Texture " + texture.Name() +
                             " could not be uploaded: " + SDL_GetError());
        return nullptr;
    }
    std::vector<engine::Color32> rows(static_cast<size_t>(w) * h);
    const auto& pixels = texture.Pixels32();
    // Rows are copied in reverse, since SDL's first row is the top one: with h = 4, row 0 comes
    // from row 3.
    for (int y = 0; y < h; ++y)
        std::copy_n(pixels.data() + static_cast<size_t>(h - 1 - y) * w, w,
                    rows.data() + static_cast<size_t>(y) * w);
    SDL_UpdateTexture(made, nullptr, rows.data(), w * 4);
    SDL_SetTextureBlendMode(made, SDL_BLENDMODE_BLEND);
    if (texture.filterMode == engine::FilterMode::Point)
        SDL_SetTextureScaleMode(made, SDL_ScaleModeNearest);
    else
        SDL_SetTextureScaleMode(made, SDL_ScaleModeLinear);
    return made;
}

// The returned pointer lasts until the entry is replaced or swept, so fetch it again for each use.
// A failed upload is stored as nullptr and not tried again until the version changes.
SDL_Texture* TextureCache::Get(engine::Texture& texture) {
    auto it = entries_.find(&texture);
    // A camera's target keeps what the camera drew; an image is current while unchanged.
    if (it != entries_.end() && it->second.owner &&
        (it->second.target || it->second.version == texture.Version()))
        return it->second.texture;
    if (it != entries_.end()) {
        if (it->second.texture)
            SDL_DestroyTexture(it->second.texture);
        // The old entry must go first, as emplace would leave an existing key untouched.
        entries_.erase(it);
    }
    // A render texture no camera drew into yet shows its CPU pixels.
    Entry entry{engine::Ref<engine::Texture>(&texture),
                Upload(texture),
                texture.Width(),
                texture.Height(),
                false,
                texture.Version()};
    return entries_.emplace(&texture, entry).first->second.texture;
}

// A change of size makes a new texture and loses what was drawn. An image uploaded by Get is
// replaced in the same way.
SDL_Texture* TextureCache::Target(engine::Texture& texture) {
    auto it = entries_.find(&texture);
    if (it != entries_.end() && it->second.owner && it->second.target &&
        it->second.width == texture.Width() && it->second.height == texture.Height())
        return it->second.texture;
    if (it != entries_.end()) {
        if (it->second.texture)
            SDL_DestroyTexture(it->second.texture);
        entries_.erase(it);
    }
    SDL_Texture* made =
        SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_TARGET,
                          texture.Width(), texture.Height());
    if (made)
        SDL_SetTextureBlendMode(made, SDL_BLENDMODE_BLEND);
    Entry entry{engine::Ref<engine::Texture>(&texture),
                made,
                texture.Width(),
                texture.Height(),
                true,
                texture.Version()};
    return entries_.emplace(&texture, entry).first->second.texture;
}

void TextureCache::Sweep() {
    for (auto it = entries_.begin(); it != entries_.end();) {
        if (it->second.owner) {
            ++it;
            continue;
        }
        if (it->second.texture)
            SDL_DestroyTexture(it->second.texture);
        // erase returns the next entry, so the loop goes on without touching the removed one.
        it = entries_.erase(it);
    }
}

}  // namespace frontend
