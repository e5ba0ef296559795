#pragma once

#include <SDL.h>
#include <SDL_ttf.h>

#include <filesystem>
#include <memory>
#include <string>

#include "engine/render/Graphics.h"
#include "engine/ui/TextMeasure.h"
#include "frontend/FontLibrary.h"
#include "frontend/FrameDrawer.h"
#include "frontend/GlyphRunCache.h"
#include "frontend/SoftwareSurface.h"
#include "frontend/TextureCache.h"

// The game's fonts, opened from an assets folder and made the engine's text measure while
// the object lives.
class TestFonts {
public:
    TestFonts() = default;
    TestFonts(const TestFonts&) = delete;
    TestFonts& operator=(const TestFonts&) = delete;
    ~TestFonts() {
        if (!library)
            return;
        engine::TextMeasure::Set(nullptr);
        library.reset();
        TTF_Quit();
    }

    // False with `error` set when the fonts cannot be opened.
    bool Load(const std::filesystem::path& assetsFolder, std::string& error) {
        if (TTF_Init() != 0) {
            error = TTF_GetError();
            return false;
        }
        library = std::make_shared<frontend::FontLibrary>();
        if (!library->Load(assetsFolder, error))
            return false;
        engine::TextMeasure::Set(library);
        return true;
    }

    std::shared_ptr<frontend::FontLibrary> library;
};

// Draws the engine's last frame on the surface as the window draws it, over black; texts
// only when fonts are given.
inline void DrawLastFrame(SoftwareSurface& surface, frontend::FontLibrary* fonts = nullptr) {
    SDL_Renderer* renderer = surface.Renderer();
    SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_BLEND);
    SDL_SetRenderDrawColor(renderer, 0, 0, 0, 255);
    SDL_RenderClear(renderer);
    frontend::TextureCache textures(renderer);
    std::unique_ptr<frontend::GlyphRunCache> runs;
    if (fonts)
        runs = std::make_unique<frontend::GlyphRunCache>(renderer, *fonts);
    frontend::FrameDrawer drawer(renderer, textures, fonts, runs.get());
    drawer.Draw(engine::Graphics::LastFrame(),
                frontend::TargetMapping{0, 0, 1, static_cast<float>(surface.Height())});
    SDL_RenderPresent(renderer);
}
