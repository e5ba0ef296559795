#include "frontend/GeometryBatch.h"

#include <algorithm>
#include <cmath>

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
    // Small rectangles (particles, outlines) are cheapest gathered with the triangles.
    SetTexture(nullptr);
    const SDL_Vertex tl{{x0, y0}, color, {0, 0}}, tr{{x1, y0}, color, {1, 0}},
        br{{x1, y1}, color, {1, 1}}, bl{{x0, y1}, color, {0, 1}};
    Add(tl, tr, br);
    Add(br, bl, tl);
}

void GeometryBatch::FillRectNow(const SDL_FRect& rect, SDL_Color color) {
    Flush();
    if (color.a == 0)
        return;
    SDL_SetRenderDrawColor(renderer_, color.r, color.g, color.b, color.a);
    // An opaque fill is the same blended or not; unblended it is a plain fill.
    if (color.a == 255)
        SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
    SDL_RenderFillRectF(renderer_, &rect);
    if (color.a == 255)
        SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
}

namespace {

bool Near(float a, float b) {
    return std::fabs(a - b) < 0.01f;
}

bool SameColour(const SDL_Color& a, const SDL_Color& b) {
    return a.r == b.r && a.g == b.g && a.b == b.b && a.a == b.a;
}

// The corner a vertex stands on: bit 0 right, bit 1 bottom; -1 for none.
int Corner(const SDL_FPoint& p, const SDL_FRect& r) {
    const bool left = Near(p.x, r.x), right = Near(p.x, r.x + r.w);
    const bool top = Near(p.y, r.y), bottom = Near(p.y, r.y + r.h);
    if ((!left && !right) || (!top && !bottom))
        return -1;
    return (right ? 1 : 0) | (bottom ? 2 : 0);
}

// The corner missing from a triangle of three distinct corners, or -1.
int MissingCorner(const int (&corners)[3]) {
    int seen = 0;
    for (int c : corners) {
        if (c < 0 || (seen & (1 << c)))
            return -1;
        seen |= 1 << c;
    }
    for (int c = 0; c < 4; ++c)
        if (!(seen & (1 << c)))
            return c;
    return -1;
}

}  // namespace

bool GeometryBatch::AddRectangle(const SDL_Vertex* six, SDL_Texture* texture, int textureWidth,
                                 int textureHeight) {
    float x0 = six[0].position.x, x1 = x0, y0 = six[0].position.y, y1 = y0;
    for (int i = 0; i < 6; ++i) {
        if (!SameColour(six[i].color, six[0].color))
            return false;
        x0 = std::min(x0, six[i].position.x);
        x1 = std::max(x1, six[i].position.x);
        y0 = std::min(y0, six[i].position.y);
        y1 = std::max(y1, six[i].position.y);
    }
    const SDL_FRect rect{x0, y0, x1 - x0, y1 - y0};
    if (rect.w < 0.01f || rect.h < 0.01f)
        return false;
    // Both triangles take three corners each, and they leave out opposite ones: together
    // they cover the rectangle once.
    int cornersA[3], cornersB[3];
    for (int i = 0; i < 3; ++i) {
        cornersA[i] = Corner(six[i].position, rect);
        cornersB[i] = Corner(six[3 + i].position, rect);
    }
    const int missingA = MissingCorner(cornersA), missingB = MissingCorner(cornersB);
    if (missingA < 0 || missingB < 0 || (missingA ^ missingB) != 3)
        return false;
    // The texture's coordinates: u by the side left or right, v by the side top or bottom.
    float u[2] = {0, 0}, v[2] = {0, 0};
    bool uSet[2] = {false, false}, vSet[2] = {false, false};
    for (int i = 0; i < 6; ++i) {
        const int corner = i < 3 ? cornersA[i] : cornersB[i - 3];
        const int side = corner & 1, row = corner >> 1;
        const SDL_FPoint& uv = six[i].tex_coord;
        if ((uSet[side] && !Near(u[side], uv.x)) || (vSet[row] && !Near(v[row], uv.y)))
            return false;
        u[side] = uv.x;
        v[row] = uv.y;
        uSet[side] = vSet[row] = true;
    }
    const SDL_Color colour = six[0].color;
    if (!texture) {
        FillRectNow(rect, colour);
        return true;
    }
    if (textureWidth <= 0 || textureHeight <= 0)
        return false;
    Flush();
    // Whole texels of the texture; a band narrower than one texel takes the one it lies in.
    auto span = [](float a, float b, int size, int& start, int& length) {
        const float low = std::min(a, b) * static_cast<float>(size);
        const float high = std::max(a, b) * static_cast<float>(size);
        start = std::clamp(static_cast<int>(std::lround(low)), 0, size - 1);
        const int end = std::clamp(static_cast<int>(std::lround(high)), start + 1, size);
        length = end - start;
    };
    SDL_Rect source{};
    span(u[0], u[1], textureWidth, source.x, source.w);
    span(v[0], v[1], textureHeight, source.y, source.h);
    // Within a pixel of the texture's own size it is drawn at that size, on whole pixels: an
    // unscaled copy is a plain blit.
    SDL_FRect target = rect;
    if (std::fabs(target.w - static_cast<float>(source.w)) < 1.0f &&
        std::fabs(target.h - static_cast<float>(source.h)) < 1.0f) {
        target.x = std::round(target.x + (target.w - static_cast<float>(source.w)) * 0.5f);
        target.y = std::round(target.y + (target.h - static_cast<float>(source.h)) * 0.5f);
        target.w = static_cast<float>(source.w);
        target.h = static_cast<float>(source.h);
    }
    const int flip =
        (u[0] > u[1] ? SDL_FLIP_HORIZONTAL : 0) | (v[0] > v[1] ? SDL_FLIP_VERTICAL : 0);
    SDL_SetTextureColorMod(texture, colour.r, colour.g, colour.b);
    SDL_SetTextureAlphaMod(texture, colour.a);
    // The software renderer turns every "Ex" copy, flipped or not, into a rotation through
    // scratch surfaces: only a mirrored picture takes that way.
    if (flip == 0)
        SDL_RenderCopyF(renderer_, texture, &source, &target);
    else
        SDL_RenderCopyExF(renderer_, texture, &source, &target, 0, nullptr,
                          static_cast<SDL_RendererFlip>(flip));
    SDL_SetTextureColorMod(texture, 255, 255, 255);
    SDL_SetTextureAlphaMod(texture, 255);
    return true;
}

void GeometryBatch::Flush() {
    if (!vertices_.empty())
        SDL_RenderGeometry(renderer_, texture_, vertices_.data(),
                           static_cast<int>(vertices_.size()), nullptr, 0);
    vertices_.clear();
}

}  // namespace frontend
