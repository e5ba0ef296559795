#pragma once

#include <vector>

#include "engine/math/Color.h"
#include "engine/math/Rect.h"
#include "engine/ui/RichText.h"
#include "engine/ui/TextAnchor.h"
#include "engine/ui/TextMeasure.h"
#include "engine/ui/VertexHelper.h"

namespace engine {

// The headless font metric (a front end's TextMeasure replaces the advance): every character of
// size s advances 0.5 x s and is s tall; a line is 1.2 x (the largest size on it) x line spacing
// high, and the character boxes sit centred in their line. A quad is (its size x width) wide and
// its size tall.
struct TextMetrics {
    static constexpr float AdvanceRatio = 0.5f;
    static constexpr float LineHeightRatio = 1.2f;
};

struct TextLayoutSettings {
    Rect rect;  // the text's rectangle in local space
    int fontSize = 14;
    float lineSpacing = 1.0f;
    TextAnchor alignment = TextAnchor::UpperLeft;
    bool wrap = true;      // break lines at the rectangle's width
    bool truncate = true;  // drop lines that do not fit the rectangle's height
    bool bestFit = false;  // the largest size in [minSize, maxSize] at which the text fits
    int minSize = 10;
    int maxSize = 40;
    Color color = Color::White();
    TextFace face;           // handed to the installed TextMeasure
    int measureVersion = 0;  // TextMeasure::Version() when the settings were made
};

struct TextLayoutResult {
    // Six vertices per source character, from the first to the last laid-out one: glyphs,
    // spaces, line breaks and quads get their box; markup gets six vertices at the pen.
    std::vector<UIVertex> vertices;
    int fontSizeUsed = 0;
    int laidOutCharacters = 0;  // source characters the vertices cover
    int lineCount = 0;
    float width = 0;   // the widest shown line
    float height = 0;  // the shown lines together
    bool fits = true;  // nothing was cut
};

class TextLayout {
public:
    static TextLayoutResult Layout(const std::vector<TextChar>& chars,
                                   const TextLayoutSettings& settings);
    // The width of the widest line without wrapping, and the height with wrapping at
    // `width` (no truncation), at the given size.
    static float PreferredWidth(const std::vector<TextChar>& chars, int fontSize, float lineSpacing,
                                const TextFace& face = {});
    static float PreferredHeight(const std::vector<TextChar>& chars, int fontSize,
                                 float lineSpacing, float width, bool wrap,
                                 const TextFace& face = {});
};

}  // namespace engine
