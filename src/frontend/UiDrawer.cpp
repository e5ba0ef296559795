#include "frontend/UiDrawer.h"

#include <algorithm>
#include <cmath>

#include "engine/assets/Asset.h"
#include "engine/render/Texture.h"
#include "engine/ui/Image.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/Text.h"
#include "frontend/FontLibrary.h"
#include "frontend/GlyphRunCache.h"
#include "frontend/SpriteTexture.h"
#include "frontend/TextureCache.h"

namespace frontend {

using engine::Color;
using engine::Rect;
using engine::UIVertex;

namespace {
const Rect kWholeTexture(0, 0, 1, 1);

// SDL's software renderer draws a textured triangle whose texture coordinates span less
// than a texel along an axis as plain white. A sliced sprite whose borders meet has just
// such a middle band (it stretches one line of the picture), so that band is widened to one
// texel about the line: the same colours, drawn textured.
void WidenCollapsedUv(SDL_Vertex (&triangle)[3], float texel, float SDL_FPoint::*position,
                      float SDL_FPoint::*uv) {
    float low = triangle[0].tex_coord.*uv, high = low;
    float positions = 0;
    for (const SDL_Vertex& v : triangle) {
        low = std::min(low, v.tex_coord.*uv);
        high = std::max(high, v.tex_coord.*uv);
        positions += v.position.*position;
    }
    if (high - low >= texel)
        return;
    const float centre = (low + high) / 2, mean = positions / 3;
    for (SDL_Vertex& v : triangle)
        v.tex_coord.*uv = centre + (v.position.*position <= mean ? -texel : texel) / 2;
}

SDL_Color Tint(const Color& vertex, const Color& item) {
    return ToSdl(Color(vertex.r * item.r, vertex.g * item.g, vertex.b * item.b, vertex.a * item.a));
}

// The vertices carry the graphic's own colour already; what the draw colour adds on top of
// it (transition tint and fade, canvas-group alpha) is its ratio to that colour.
Color OnTop(const engine::Graphic& graphic, const Color& draw) {
    const Color& own = graphic.GetColor();
    auto ratio = [](float d, float o) { return o > 1e-4f ? d / o : 1.0f; };
    return Color(ratio(draw.r, own.r), ratio(draw.g, own.g), ratio(draw.b, own.b),
                 ratio(draw.a, own.a));
}

// How much the graphic's local units are magnified on the target.
float LocalScale(const engine::UiDrawItem& item, const TargetMapping& mapping) {
    const engine::Vector3 x = item.localToWorld.MultiplyVector(engine::Vector3(1, 0, 0));
    return x.Magnitude() * mapping.scale;
}
}  // namespace

SDL_FPoint UiDrawer::Place(const engine::UiDrawItem& item, const TargetMapping& mapping,
                           const engine::Vector3& local) const {
    const engine::Vector3 world = item.localToWorld.MultiplyPoint3x4(local);
    return mapping.ToTarget(world.x, world.y);
}

void UiDrawer::Draw(const engine::UiDrawItem& item, const TargetMapping& mapping) {
    engine::Graphic* graphic = item.graphic.Get();
    if (!graphic || item.vertices.empty())
        return;
    tint_ = OnTop(*graphic, item.color);
    if (item.clipped) {
        const SDL_Rect clip = mapping.ToTarget(item.clipRect);
        batch_.SetClip(&clip);
    } else {
        batch_.SetClip(nullptr);
    }
    if (auto* text = dynamic_cast<engine::Text*>(graphic)) {
        DrawText(*text, item, mapping);
        return;
    }
    if (auto* image = dynamic_cast<engine::Image*>(graphic)) {
        engine::Sprite* sprite = image->GetSprite();
        engine::Texture* texture = sprite ? SpriteTexture(*sprite) : nullptr;
        if (texture && texture->Width() > 0 && texture->Height() > 0) {
            // The image's uv run over the sprite's rectangle of its texture.
            const float w = static_cast<float>(texture->Width());
            const float h = static_cast<float>(texture->Height());
            const Rect area(sprite->rect.x / w, sprite->rect.y / h, sprite->rect.width / w,
                            sprite->rect.height / h);
            DrawTriangles(item, mapping, textures_.Get(*texture), area);
            return;
        }
    } else if (auto* raw = dynamic_cast<engine::RawImage*>(graphic)) {
        engine::Texture* texture = dynamic_cast<engine::Texture*>(raw->Texture());
        if (!texture && !raw->TexturePath().empty())
            texture = TextureFile(raw->TexturePath());
        if (texture) {
            DrawTriangles(item, mapping, textures_.Get(*texture), kWholeTexture);
            return;
        }
    }
    DrawTriangles(item, mapping, nullptr, kWholeTexture);
}

void UiDrawer::DrawTriangles(const engine::UiDrawItem& item, const TargetMapping& mapping,
                             SDL_Texture* texture, const Rect& uvArea) {
    batch_.SetTexture(texture);
    const auto& v = item.vertices;
    auto convert = [&](const UIVertex& u) {
        // Engine uv count from the bottom; the uploaded textures have their top row first.
        const float tu = uvArea.x + u.uv0.x * uvArea.width;
        const float tv = 1.0f - (uvArea.y + u.uv0.y * uvArea.height);
        return SDL_Vertex{Place(item, mapping, u.position), Tint(u.color, tint_), {tu, tv}};
    };
    int width = 0, height = 0;
    if (texture)
        SDL_QueryTexture(texture, nullptr, nullptr, &width, &height);
    for (size_t i = 0; i + 2 < v.size(); i += 3) {
        if (i + 5 < v.size()) {
            const SDL_Vertex six[6] = {convert(v[i]),     convert(v[i + 1]), convert(v[i + 2]),
                                       convert(v[i + 3]), convert(v[i + 4]), convert(v[i + 5])};
            if (batch_.AddRectangle(six, texture, width, height)) {
                i += 3;
                continue;
            }
        }
        SDL_Vertex triangle[3] = {convert(v[i]), convert(v[i + 1]), convert(v[i + 2])};
        if (width > 0 && height > 0) {
            WidenCollapsedUv(triangle, 1.0f / width, &SDL_FPoint::x, &SDL_FPoint::x);
            WidenCollapsedUv(triangle, 1.0f / height, &SDL_FPoint::y, &SDL_FPoint::y);
        }
        batch_.Add(triangle[0], triangle[1], triangle[2]);
    }
}

void UiDrawer::DrawText(engine::Text& text, const engine::UiDrawItem& item,
                        const TargetMapping& mapping) {
    if (!fonts_ || !runs_)
        return;
    const std::vector<engine::TextChar>& chars = text.Characters();
    const size_t count = std::min(chars.size(), item.vertices.size() / 6);
    const float scale = LocalScale(item, mapping);
    const float baseSize = static_cast<float>(text.FontSizeUsed());
    const engine::TextFace face = text.Face();
    run_.text.clear();
    run_.hasGlyph = false;
    const auto& v = item.vertices;
    for (size_t k = 0; k < count; ++k) {
        const engine::TextChar& c = chars[k];
        if (c.kind == engine::TextCharKind::Markup)
            continue;
        if (c.kind != engine::TextCharKind::Glyph && c.kind != engine::TextCharKind::Space) {
            FlushRun(item, mapping);
            continue;
        }
        engine::TextFace charFace = face;
        charFace.bold = charFace.bold || c.bold;
        charFace.italic = charFace.italic || c.italic;
        const int pixelSize =
            static_cast<int>(std::lround((c.size > 0 ? c.size : baseSize) * scale));
        if (c.kind == engine::TextCharKind::Glyph && !fonts_->HasGlyph(charFace, c.codepoint)) {
            FlushRun(item, mapping);
            DrawMissingGlyph(item, mapping, k);
            continue;
        }
        if (!run_.text.empty()) {
            // A run goes on while the style and colour stay and the boxes join on one line.
            const UIVertex& prev = v[run_.last * 6 + 1];
            const UIVertex& here = v[k * 6];
            const bool joins = std::fabs(prev.position.x - here.position.x) < 0.01f &&
                               std::fabs(prev.position.y - here.position.y) < 0.01f;
            if (!joins || !(charFace == run_.face) || pixelSize != run_.pixelSize ||
                !(v[run_.first * 6].color == here.color))
                FlushRun(item, mapping);
        }
        if (run_.text.empty()) {
            run_.face = charFace;
            run_.pixelSize = pixelSize;
            run_.first = k;
        }
        run_.text.push_back(c.codepoint);
        run_.last = k;
        run_.hasGlyph = run_.hasGlyph || c.kind == engine::TextCharKind::Glyph;
    }
    FlushRun(item, mapping);
}

void UiDrawer::FlushRun(const engine::UiDrawItem& item, const TargetMapping& mapping) {
    if (run_.text.empty())
        return;
    SDL_Texture* texture = run_.hasGlyph
                               ? runs_->Get(run_.text, run_.face, run_.pixelSize,
                                            Tint(item.vertices[run_.first * 6].color, tint_))
                               : nullptr;
    run_.text.clear();
    run_.hasGlyph = false;
    int width = 0, height = 0;
    if (!texture || SDL_QueryTexture(texture, nullptr, nullptr, &width, &height) != 0)
        return;
    // The picture spans the run's boxes from the first's left edge to the last's right one
    // and keeps its own height, centred on the boxes. It is placed in the text's own units and
    // each corner transformed, so a rotated or mirrored text turns with its rectangle.
    const auto& v = item.vertices;
    const UIVertex& firstTopLeft = v[run_.first * 6];
    const UIVertex& firstBottomLeft = v[run_.first * 6 + 4];
    const float leftX = firstTopLeft.position.x;
    const float rightX = v[run_.last * 6 + 1].position.x;
    const float middle = (firstTopLeft.position.y + firstBottomLeft.position.y) * 0.5f;
    const float unitsUp =
        item.localToWorld.MultiplyVector(engine::Vector3(0, 1, 0)).Magnitude() * mapping.scale;
    if (unitsUp <= 0)
        return;
    const float half = static_cast<float>(height) * 0.5f / unitsUp;
    auto corner = [&](float x, float y) {
        return Place(item, mapping, engine::Vector3(x, y, firstTopLeft.position.z));
    };
    // The picture has the run's colour already: only its alpha is left to apply.
    const SDL_Color colour{255, 255, 255, Tint(firstTopLeft.color, tint_).a};
    const SDL_Vertex tl{corner(leftX, middle + half), colour, {0, 0}},
        tr{corner(rightX, middle + half), colour, {1, 0}},
        br{corner(rightX, middle - half), colour, {1, 1}},
        bl{corner(leftX, middle - half), colour, {0, 1}};
    const SDL_Vertex six[6] = {tl, tr, br, br, bl, tl};
    if (batch_.AddRectangle(six, texture, width, height))
        return;
    batch_.SetTexture(texture);
    batch_.Add(tl, tr, br);
    batch_.Add(br, bl, tl);
}

void UiDrawer::DrawMissingGlyph(const engine::UiDrawItem& item, const TargetMapping& mapping,
                                size_t k) {
    const auto& v = item.vertices;
    const SDL_FPoint a = Place(item, mapping, v[k * 6].position);
    const SDL_FPoint b = Place(item, mapping, v[k * 6 + 2].position);
    const float x0 = std::min(a.x, b.x), x1 = std::max(a.x, b.x);
    const float y0 = std::min(a.y, b.y), y1 = std::max(a.y, b.y);
    // An outlined box a little inside the character's cell.
    const float inset = (x1 - x0) * 0.12f;
    const float line = std::max(1.0f, (x1 - x0) * 0.08f);
    const float l = x0 + inset, r = x1 - inset, t = y0 + inset, btm = y1 - inset;
    if (r - l < 2 * line || btm - t < 2 * line)
        return;
    const SDL_Color colour = Tint(v[k * 6].color, tint_);
    batch_.FillRect(l, t, r, t + line, colour);
    batch_.FillRect(l, btm - line, r, btm, colour);
    batch_.FillRect(l, t + line, l + line, btm - line, colour);
    batch_.FillRect(r - line, t + line, r, btm - line, colour);
}

}  // namespace frontend
