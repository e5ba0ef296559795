#pragma once

#include <memory>
#include <string>

namespace engine {

// Which face a text is set in: the font's name as the Text names it, and the style.
struct TextFace {
    std::string font;
    bool bold = false;
    bool italic = false;

    bool operator==(const TextFace&) const = default;
};

// Real font measurements for the text layout. Headless, no measure is installed and every
// character advances by the monospace metric of TextLayout.h; a desktop front end installs
// the measurements of the font it draws with, so layout, best fit and wrapping agree with
// the pixels. Line heights and the six-vertices-a-character geometry stay the same.
class ITextMeasure {
public:
    virtual ~ITextMeasure() = default;
    // How far the pen moves after `codepoint` at `size` pixels.
    virtual float Advance(const TextFace& face, char32_t codepoint, float size) = 0;
};

class TextMeasure {
public:
    // Installs (or, with nullptr, removes) the measure of the running engine.
    static void Set(std::shared_ptr<ITextMeasure> measure);
    // The installed measure, or nullptr (headless metric).
    static ITextMeasure* Current();
    // Counts installs, so cached layouts can tell they were made with another measure.
    static int Version();
};

}  // namespace engine
