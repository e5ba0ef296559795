/*
 * Rasterises runs of text once and hands back the same texture while the run keeps being asked
 * for. Get looks for an entry by hash and then by full comparison; failing that, Render makes the
 * picture through SDL_ttf and Get stores it. Get stamps entries with the frame counter, and
 * EndFrame advances that counter and destroys the stale ones. The cache owns the textures, so a
 * caller must neither destroy one nor hold it across frames without asking again.
 */
#include "frontend/GlyphRunCache.h"

#include "engine/ui/Utf8.h"
#include "frontend/FontLibrary.h"

namespace frontend {

namespace {
// Only narrows the search: different runs may share a hash, so Get compares the fields as well.
size_t RunHash(std::u32string_view run, int file, int style, int size, Uint32 rgb) {
    size_t h = std::hash<std::u32string_view>()(run);
    for (size_t v : {static_cast<size_t>(file), static_cast<size_t>(style),
                     static_cast<size_t>(size), static_cast<size_t>(rgb)})
        h = h * 1000003u ^ v;
    return h;
}

// Alpha is dropped, so a fading label keeps one entry: {255, 128, 0} packs to 0xFF8000 at any
// alpha.
Uint32 Rgb(SDL_Color c) {
    return (static_cast<Uint32>(c.r) << 16) | (static_cast<Uint32>(c.g) << 8) | c.b;
}

int StyleOf(const engine::TextFace& face) {
    return (face.bold ? 1 : 0) | (face.italic ? 2 : 0);
}
}  // namespace

GlyphRunCache::~GlyphRunCache() {
    for (auto& [hash, entry] : entries_)
        if (entry.texture)
            SDL_DestroyTexture(entry.texture);
}

SDL_Texture* GlyphRunCache::Get(std::u32string_view run, const engine::TextFace& face,
                                int pixelSize, SDL_Color colour) {
    if (run.empty() || pixelSize <= 0)
        return nullptr;
    const int file = fonts_.FileIndex(face);
    const int style = StyleOf(face);
    const Uint32 rgb = Rgb(colour);
    const size_t hash = RunHash(run, file, style, pixelSize, rgb);
    auto [begin, end] = entries_.equal_range(hash);
    for (auto it = begin; it != end; ++it) {
        Entry& e = it->second;
        if (e.file == file && e.style == style && e.size == pixelSize && e.rgb == rgb &&
            e.text == run) {
            e.lastUsed = frame_;
            return e.texture;
        }
    }
    // A failed Render is stored too, as a null texture, so an undrawable run is not tried again
    // every frame.
    Entry entry{std::u32string(run),
                file,
                style,
                pixelSize,
                rgb,
                Render(run, face, pixelSize, colour),
                frame_};
    return entries_.emplace(hash, std::move(entry))->second.texture;
}

SDL_Texture* GlyphRunCache::Render(std::u32string_view run, const engine::TextFace& face,
                                   int pixelSize, SDL_Color colour) {
    TTF_Font* font = fonts_.Font(face, pixelSize);
    if (!font)
        return nullptr;
    utf8_.clear();
    for (char32_t c : run)
        engine::AppendUtf8(utf8_, c == U'\t' ? U' ' : c);
    SDL_Surface* surface =
        TTF_RenderUTF8_Blended(font, utf8_.c_str(), SDL_Color{colour.r, colour.g, colour.b, 255});
    if (!surface)
        return nullptr;
    SDL_Texture* texture = SDL_CreateTextureFromSurface(renderer_, surface);
    SDL_FreeSurface(surface);
    if (texture) {
        SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
        SDL_SetTextureScaleMode(texture, SDL_ScaleModeLinear);
    }
    return texture;
}

void GlyphRunCache::EndFrame() {
    ++frame_;
    for (auto it = entries_.begin(); it != entries_.end();) {
        // A run last used in frame 10 stays while the counter is at most 310 and goes at 311.
        if (frame_ - it->second.lastUsed <= FramesKept) {
            ++it;
            continue;
        }
        if (it->second.texture)
            SDL_DestroyTexture(it->second.texture);
        it = entries_.erase(it);
    }
}

}  // namespace frontend
