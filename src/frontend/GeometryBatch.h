#pragma once

#include <SDL.h>

#include <vector>

namespace frontend {

// Collects triangles that share a texture and a clip rectangle and hands them to
// SDL_RenderGeometry in one call; a change of texture or clip sends what was collected.
// The vertex list is kept between frames, so a warmed-up frame allocates nothing.
class GeometryBatch {
public:
    explicit GeometryBatch(SDL_Renderer* renderer) : renderer_(renderer) {}

    // Clip rectangle in target pixels (top-left origin), or none.
    void SetClip(const SDL_Rect* clip);
    void SetTexture(SDL_Texture* texture);
    void Add(const SDL_Vertex& a, const SDL_Vertex& b, const SDL_Vertex& c);
    // A rectangle of one colour (target pixels, top-left origin), no texture.
    void FillRect(float x0, float y0, float x1, float y1, SDL_Color color);
    void Flush();

    SDL_Renderer* Renderer() const { return renderer_; }

private:
    SDL_Renderer* renderer_;
    SDL_Texture* texture_ = nullptr;
    bool clipped_ = false;
    SDL_Rect clip_{};
    std::vector<SDL_Vertex> vertices_;
};

}  // namespace frontend
