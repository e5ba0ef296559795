#include "frontend/GeometryBatch.h"

namespace frontend {

void GeometryBatch::SetClip(const SDL_Rect* clip) {
    const bool same = clip ? clipped_ && SDL_RectEquals(clip, &clip_) : !clipped_;
    if (same)
        return;
    Flush();
    clipped_ = clip != nullptr;
    if (clip)
        clip_ = *clip;
    SDL_RenderSetClipRect(renderer_, clip ? &clip_ : nullptr);
}

void GeometryBatch::SetTexture(SDL_Texture* texture) {
    if (texture == texture_)
        return;
    Flush();
    texture_ = texture;
}

void GeometryBatch::Add(const SDL_Vertex& a, const SDL_Vertex& b, const SDL_Vertex& c) {
    vertices_.push_back(a);
    vertices_.push_back(b);
    vertices_.push_back(c);
}

void GeometryBatch::FillRect(float x0, float y0, float x1, float y1, SDL_Color color) {
    SetTexture(nullptr);
    const SDL_Vertex tl{{x0, y0}, color, {0, 0}}, tr{{x1, y0}, color, {1, 0}},
        br{{x1, y1}, color, {1, 1}}, bl{{x0, y1}, color, {0, 1}};
    Add(tl, tr, br);
    Add(br, bl, tl);
}

void GeometryBatch::Flush() {
    if (!vertices_.empty())
        SDL_RenderGeometry(renderer_, texture_, vertices_.data(),
                           static_cast<int>(vertices_.size()), nullptr, 0);
    vertices_.clear();
}

}  // namespace frontend
