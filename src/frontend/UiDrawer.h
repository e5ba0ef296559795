#pragma once

#include <string>
#include <vector>

#include "engine/ui/RichText.h"
#include "engine/ui/TextMeasure.h"
#include "engine/ui/UiDrawList.h"
#include "frontend/GeometryBatch.h"
#include "frontend/TargetMapping.h"

namespace engine {
class Text;
}

namespace frontend {

class FontLibrary;
class GlyphRunCache;
class TextureCache;

// Draws the UI's graphics: images and raw images from their textures, plain graphics in
// their colours, texts as cached glyph runs placed over the characters' boxes (a character
// the font lacks gets a replacement box), masks as clip rectangles, canvas-group alpha and
// rich-text colours through the vertex colours.
class UiDrawer {
public:
    UiDrawer(GeometryBatch& batch, TextureCache& textures, FontLibrary* fonts, GlyphRunCache* runs)
        : batch_(batch), textures_(textures), fonts_(fonts), runs_(runs) {}

    void Draw(const engine::UiDrawItem& item, const TargetMapping& mapping);

private:
    void DrawTriangles(const engine::UiDrawItem& item, const TargetMapping& mapping,
                       SDL_Texture* texture, const engine::Rect& uvArea);
    void DrawText(engine::Text& text, const engine::UiDrawItem& item, const TargetMapping& mapping);
    void FlushRun(const engine::UiDrawItem& item, const TargetMapping& mapping);
    void DrawMissingGlyph(const engine::UiDrawItem& item, const TargetMapping& mapping, size_t k);
    SDL_FPoint Place(const engine::UiDrawItem& item, const TargetMapping& mapping,
                     const engine::Vector3& local) const;

    GeometryBatch& batch_;
    TextureCache& textures_;
    FontLibrary* fonts_;
    GlyphRunCache* runs_;
    engine::Color tint_;  // what the current item's draw colour adds to its vertex colours

    // The run of characters being gathered (kept between calls to save allocations).
    struct Run {
        std::u32string text;
        engine::TextFace face;
        int pixelSize = 0;
        size_t first = 0;  // character index of the first and last of the run
        size_t last = 0;
        bool hasGlyph = false;
    } run_;
};

}  // namespace frontend
