#pragma once

#include <SDL.h>

#include <vector>

namespace frontend {

// Collects triangles that share a texture and a clip rectangle and hands them to
// SDL_RenderGeometry in one call; a change of texture or clip sends what was collected.
// Axis-aligned rectangles of one colour go to SDL as filled rectangles and copies instead,
// in the same order: the software renderer fills and blits those many times faster than it
// rasterises triangles, and most of a UI frame is such rectangles. The vertex list is kept
// between frames, so a warmed-up frame allocates nothing.
class GeometryBatch {
public:
    explicit GeometryBatch(SDL_Renderer* renderer) : renderer_(renderer) {}

    // Clip rectangle in target pixels (top-left origin), or none.
    void SetClip(const SDL_Rect* clip);
    void SetTexture(SDL_Texture* texture);
    void Add(const SDL_Vertex& a, const SDL_Vertex& b, const SDL_Vertex& c);
    // Two triangles (six vertices, with the texture's size in pixels) drawn as a rectangle
    // when they make one: axis-aligned, of one colour, the texture's coordinates running
    // along its sides. False (nothing drawn) for any other shape.
    bool AddRectangle(const SDL_Vertex* six, SDL_Texture* texture, int textureWidth,
                      int textureHeight);
    // A rectangle of one colour (target pixels, top-left origin), no texture.
    void FillRect(float x0, float y0, float x1, float y1, SDL_Color color);
    void Flush();

    SDL_Renderer* Renderer() const { return renderer_; }

private:
    // Sends what was gathered, then fills the rectangle on its own.
    void FillRectNow(const SDL_FRect& rect, SDL_Color color);

    SDL_Renderer* renderer_;
    SDL_Texture* texture_ = nullptr;
    bool clipped_ = false;
    SDL_Rect clip_{};
    std::vector<SDL_Vertex> vertices_;
};

}  // namespace frontend
