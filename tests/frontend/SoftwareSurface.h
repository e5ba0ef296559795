#pragma once

#include <SDL.h>

// A picture in memory with SDL's software renderer drawing into it: the front end's drawing
// checked without a window.
class SoftwareSurface {
public:
    SoftwareSurface(int width, int height)
        : surface_(SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGBA32)),
          renderer_(surface_ ? SDL_CreateSoftwareRenderer(surface_) : nullptr) {}
    ~SoftwareSurface() {
        if (renderer_)
            SDL_DestroyRenderer(renderer_);
        if (surface_)
            SDL_FreeSurface(surface_);
    }
    SoftwareSurface(const SoftwareSurface&) = delete;
    SoftwareSurface& operator=(const SoftwareSurface&) = delete;

    bool Ready() const { return renderer_ != nullptr; }
    int Width() const { return surface_->w; }
    int Height() const { return surface_->h; }
    // The pixel at engine coordinates: counted from the bottom-left.
    SDL_Color PixelAt(int x, int y) const {
        const auto* row =
            static_cast<const Uint8*>(surface_->pixels) + (surface_->h - 1 - y) * surface_->pitch;
        return {row[x * 4], row[x * 4 + 1], row[x * 4 + 2], row[x * 4 + 3]};
    }
    SDL_Surface* Surface() const { return surface_; }
    SDL_Renderer* Renderer() const { return renderer_; }

private:
    SDL_Surface* surface_;
    SDL_Renderer* renderer_;
};
