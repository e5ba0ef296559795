#pragma once

#include <SDL.h>

#include <string>
#include <unordered_map>

#include "engine/ui/TextMeasure.h"

namespace frontend {

class FontLibrary;

// Pictures of runs of text in their colour (its alpha is left to the drawing), keyed by the
// characters, font file, pixel size, style and colour, so a label that does not change is
// drawn from the same texture every frame. Drawing the picture as it is, rather than a white
// one tinted, is the software renderer's fast blit. Runs not drawn for a while are let go.
class GlyphRunCache {
public:
    static constexpr int FramesKept = 300;

    GlyphRunCache(SDL_Renderer* renderer, FontLibrary& fonts)
        : renderer_(renderer), fonts_(fonts) {}
    ~GlyphRunCache();
    GlyphRunCache(const GlyphRunCache&) = delete;
    GlyphRunCache& operator=(const GlyphRunCache&) = delete;

    // The texture of the run, made on first use; nullptr for an empty or undrawable run.
    SDL_Texture* Get(std::u32string_view run, const engine::TextFace& face, int pixelSize,
                     SDL_Color colour = {255, 255, 255, 255});
    // Ends a frame: forgets runs not used for FramesKept frames.
    void EndFrame();
    size_t Size() const { return entries_.size(); }

private:
    struct Entry {
        std::u32string text;
        int file = 0;
        int style = 0;
        int size = 0;
        Uint32 rgb = 0;
        SDL_Texture* texture = nullptr;
        long lastUsed = 0;
    };
    SDL_Texture* Render(std::u32string_view run, const engine::TextFace& face, int pixelSize,
                        SDL_Color colour);

    SDL_Renderer* renderer_;
    FontLibrary& fonts_;
    std::unordered_multimap<size_t, Entry> entries_;
    std::string utf8_;  // kept between calls to save allocations
    long frame_ = 0;
};

}  // namespace frontend
