/*
 * Turns a text face into an open SDL_ttf font and a character into its advance. Load must succeed
 * first: it fills the file list, whose index 0 is the fallback, and the names that point into it.
 * A request goes from face to file index and style bits, then through Open to OpenFace, which
 * keeps one font per file and style and resizes it in place. Measuring shares those fonts at one
 * fixed size and caches its results, so a cache miss can resize a font that drawing asked for
 * earlier.
 */
#include "frontend/FontLibrary.h"

#include <fstream>

#include <nlohmann/json.hpp>

#include "engine/system/Log.h"

namespace frontend {

namespace {
constexpr const char* kTablePath = "Fonts/Fonts.json";

// The codepoint takes the low 32 bits, the style starts at bit 32 and the file at bit 40, so the
// parts stay apart while a style is below 256. File 1, bold (1) and 'A' (0x41) give 0x10100000041.
uint64_t GlyphKey(int file, int style, char32_t codepoint) {
    return (static_cast<uint64_t>(file) << 40) | (static_cast<uint64_t>(style) << 32) |
           static_cast<uint64_t>(codepoint);
}

std::string Resolve(const std::filesystem::path& fontsFolder, const std::string& file) {
    const std::filesystem::path path(file);
    return (path.is_absolute() ? path : fontsFolder / path).string();
}
}  // namespace

FontLibrary::~FontLibrary() {
    // The fonts belong to the SDL_ttf library, so they can be closed only while it is still
    // running.
    if (!TTF_WasInit())
        return;
    for (auto& [key, face] : open_)
        if (face.font)
            TTF_CloseFont(face.font);
}

bool FontLibrary::Load(const std::filesystem::path& assetsFolder, std::string& error) {
    const std::filesystem::path table = assetsFolder / kTablePath;
    std::ifstream in(table);
    if (!in) {
        error = "the font table " + table.string() + " could not be read";
        return false;
    }
    // With exceptions off, malformed JSON gives a discarded value, which is not an object and so
    // ends in the error below.
    const nlohmann::json json = nlohmann::json::parse(in, nullptr, false);
    if (!json.is_object() || !json.contains("fallback") || !json["fallback"].is_string()) {
        error = "the font table " + table.string() + " needs a \"fallback\" font file";
        return false;
    }
    const std::filesystem::path folder = table.parent_path();
    files_ = {Resolve(folder, json["fallback"].get<std::string>())};
    if (json.contains("fonts") && json["fonts"].is_object()) {
        for (const auto& [name, file] : json["fonts"].items()) {
            if (!file.is_string()) {
                engine::Log::Warning(std::string(kTablePath) + ": font \"" + name +
                                     "\" needs a file name");
                continue;
            }
            const std::string path = Resolve(folder, file.get<std::string>());
            // Names that share a file share its index, and with it the open fonts and cached
            // advances. For a new path the index equals the current size, the slot push_back fills
            // next; it is taken first because push_back invalidates `known`.
            auto known = std::find(files_.begin(), files_.end(), path);
            byName_[name] = static_cast<int>(known - files_.begin());
            if (known == files_.end())
                files_.push_back(path);
        }
    }
    if (!Open(0, TTF_STYLE_NORMAL, MeasureSize)) {
        error = "the fallback font " + files_[0] + " could not be opened: " + TTF_GetError();
        return false;
    }
    return true;
}

int FontLibrary::StyleBits(const engine::TextFace& face) {
    return (face.bold ? TTF_STYLE_BOLD : 0) | (face.italic ? TTF_STYLE_ITALIC : 0);
}

int FontLibrary::FileIndex(const engine::TextFace& face) const {
    auto it = byName_.find(face.font);
    return it == byName_.end() ? 0 : it->second;
}

TTF_Font* FontLibrary::OpenFace(int file, int style, int pixelSize) {
    Face& face = open_[{file, style}];
    if (!face.font) {
        // A failure sets the count to 1 and each refused request adds one, so with a limit of 600
        // the next 599 requests return at once and the 600th tries the file again.
        if (face.requestsSinceFailure > 0 && face.requestsSinceFailure < RetryAfterRequests) {
            ++face.requestsSinceFailure;
            return nullptr;
        }
        face.font = TTF_OpenFont(files_[file].c_str(), pixelSize);
        if (!face.font) {
            face.requestsSinceFailure = 1;
            return nullptr;
        }
        face.size = pixelSize;
        face.requestsSinceFailure = 0;
        TTF_SetFontStyle(face.font, style);
        // Layout places every character by its own advance, so drawing must not kern.
        TTF_SetFontKerning(face.font, 0);
    }
    // When the resize fails, the font comes back at its old size and `size` keeps saying so, so a
    // later request tries again.
    if (face.size != pixelSize && TTF_SetFontSize(face.font, pixelSize) == 0)
        face.size = pixelSize;
    return face.font;
}

TTF_Font* FontLibrary::Open(int file, int style, int pixelSize) {
    // Has to be read before OpenFace, which creates the entry. It is true once an earlier attempt
    // has failed, which keeps the warning to the first failure of a file and style.
    const bool knownFailure = open_.contains({file, style}) && !open_[{file, style}].font;
    if (TTF_Font* font = OpenFace(file, style, pixelSize))
        return font;
    if (file == 0)
        return nullptr;
    // Until the file opens, its texts use the fallback font.
    if (!knownFailure)
        engine::Log::Warning("Font " + files_[file] + " could not be opened (" + TTF_GetError() +
                             "); using the fallback font");
    return OpenFace(0, style, pixelSize);
}

size_t FontLibrary::OpenFaceCount() const {
    size_t count = 0;
    for (const auto& [key, face] : open_)
        count += face.font ? 1 : 0;
    return count;
}

TTF_Font* FontLibrary::Font(const engine::TextFace& face, int pixelSize) {
    if (files_.empty())
        return nullptr;
    return Open(FileIndex(face), StyleBits(face), std::max(1, pixelSize));
}

bool FontLibrary::HasGlyph(const engine::TextFace& face, char32_t codepoint) {
    const int file = FileIndex(face);
    // The key leaves the style out: bold and italic are applied to the same file's glyphs and do
    // not change which ones exist.
    const uint64_t key = GlyphKey(file, 0, codepoint);
    auto it = provided_.find(key);
    if (it != provided_.end())
        return it->second;
    TTF_Font* font = Open(file, TTF_STYLE_NORMAL, MeasureSize);
    const bool has = font && TTF_GlyphIsProvided32(font, static_cast<Uint32>(codepoint)) != 0;
    provided_.emplace(key, has);
    return has;
}

float FontLibrary::Advance(const engine::TextFace& face, char32_t codepoint, float size) {
    if (codepoint == U'\t')
        codepoint = U' ';
    const int file = FileIndex(face);
    const int style = StyleBits(face);
    const uint64_t key = GlyphKey(file, style, codepoint);
    auto it = advances_.find(key);
    if (it == advances_.end()) {
        float advance = MissingGlyphAdvance;
        int minX = 0, maxX = 0, minY = 0, maxY = 0, pixels = 0;
        if (HasGlyph(face, codepoint)) {
            TTF_Font* font = Open(file, style, MeasureSize);
            if (font && TTF_GlyphMetrics32(font, static_cast<Uint32>(codepoint), &minX, &maxX,
                                           &minY, &maxY, &pixels) == 0)
                advance = static_cast<float>(pixels) / MeasureSize;
        }
        it = advances_.emplace(key, advance).first;
    }
    // The cache holds the advance for size 1: 32 pixels at the measure size of 64 is 0.5, which
    // gives 20 at size 40.
    return it->second * size;
}

}  // namespace frontend
