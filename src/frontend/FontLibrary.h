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

    // The font for `face` set to `pixelSize`; nullptr when it cannot be opened. Each file and
    // style is opened once and resized on demand, so the pointer is valid until the next call
    // (which may resize it): use it at once.
    TTF_Font* Font(const engine::TextFace& face, int pixelSize);
    // Faces open now (one per file and style in use).
    size_t OpenFaceCount() const;
    // Whether the face's font has a glyph for the character.
    bool HasGlyph(const engine::TextFace& face, char32_t codepoint);
    // The file names without a table entry use (also the debug windows' font).
    const std::string& FallbackFile() const { return files_.front(); }
    // Which file the face uses (for cache keys): an index into the loaded files.
    int FileIndex(const engine::TextFace& face) const;

    float Advance(const engine::TextFace& face, char32_t codepoint, float size) override;

private:
    // A failed file is tried again after this many requests for it, so a passing failure
    // (say, out of file descriptors) does not lose the font for the run.
    static constexpr int RetryAfterRequests = 600;

    struct Face {
        TTF_Font* font = nullptr;  // nullptr: the open failed
        int size = 0;
        int requestsSinceFailure = 0;
    };
    static int StyleBits(const engine::TextFace& face);
    TTF_Font* Open(int file, int style, int pixelSize);
    TTF_Font* OpenFace(int file, int style, int pixelSize);

    std::vector<std::string> files_;  // the font files; the first is the fallback
    std::unordered_map<std::string, int> byName_;
    std::map<std::pair<int, int>, Face> open_;      // by (file, style)
    std::unordered_map<uint64_t, float> advances_;  // per (file, style, codepoint)
    std::unordered_map<uint64_t, bool> provided_;
};

}  // namespace frontend
