#pragma once

#include <SDL_ttf.h>

#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <tuple>
#include <unordered_map>
#include <vector>

#include "engine/ui/TextMeasure.h"

namespace frontend {

// The fonts texts are drawn in. The engine's font names map to font files in
// "Fonts/Fonts.json" of the assets folder:
//   {"fallback": "<file>", "fonts": {"Default": "<file>", ...}}
// A file is a path relative to the Fonts folder or an absolute one (the system's fonts).
// Names the table does not list use the fallback. The library is also the engine's text
// measure, so layout uses the advances of the glyphs that are drawn.
class FontLibrary final : public engine::ITextMeasure {
public:
    // Fonts are measured at this size and scaled; drawing opens the size it needs.
    static constexpr int MeasureSize = 64;
    // The advance of a character the font has no glyph for, times the size (its box).
    static constexpr float MissingGlyphAdvance = 0.6f;

    ~FontLibrary() override;

    // Reads the font table and opens the fallback font; false with `error` set when either
    // fails. Needs TTF_Init.
    bool Load(const std::filesystem::path& assetsFolder, std::string& error);

    // The font for `face` at `pixelSize`, opened once; nullptr when it cannot be opened.
    TTF_Font* Font(const engine::TextFace& face, int pixelSize);
    // Whether the face's font has a glyph for the character.
    bool HasGlyph(const engine::TextFace& face, char32_t codepoint);
    // The file names without a table entry use (also the debug windows' font).
    const std::string& FallbackFile() const { return files_.front(); }
    // Which file the face uses (for cache keys): an index into the loaded files.
    int FileIndex(const engine::TextFace& face) const;

    float Advance(const engine::TextFace& face, char32_t codepoint, float size) override;

private:
    static int StyleBits(const engine::TextFace& face);
    TTF_Font* Open(int file, int style, int pixelSize);

    std::vector<std::string> files_;  // the font files; the first is the fallback
    std::unordered_map<std::string, int> byName_;
    std::map<std::tuple<int, int, int>, TTF_Font*> open_;  // (file, style, size)
    std::unordered_map<uint64_t, float> advances_;         // per (file, style, codepoint)
    std::unordered_map<uint64_t, bool> provided_;
};

}  // namespace frontend
