/*
 * Turns rich-text characters into lines and textured-box vertices. BreakLines cuts the characters
 * into consecutive index ranges at one font size; LayoutAt keeps the lines that fit the height and
 * emits six vertices per character; Layout calls it once, or size by size from the largest down
 * for best fit. The preferred-size queries stop after BreakLines, so they agree with the layout on
 * where lines end. Breaking and placing must both take widths from Advance with the same Measure,
 * or boxes would drift from the breaks.
 */
#include "engine/ui/TextLayout.h"

#include <algorithm>

#include "engine/math/Mathf.h"
#include "engine/ui/TextMeasure.h"

namespace engine {

namespace {

constexpr int kLargestFontSize = 1000;
// Tolerance for width and height tests, so that rounding in summed advances does not wrap or drop
// a line that fits exactly.
constexpr float kSlack = 0.001f;

// A half-open range [begin, end) of characters. Each line begins where the one before ended, so no
// character is skipped or placed twice.
struct Line {
    size_t begin = 0;
    size_t end = 0;
    float width = 0;         // including trailing spaces
    float visibleWidth = 0;  // up to the last glyph or quad
    float height = 0;
    bool hasWord = false;
};

float CharSize(const TextChar& c, float base) {
    return c.size > 0 ? c.size : base;
}

float QuadSize(const TextChar& c, float base) {
    return c.quadSize > 0 ? c.quadSize : CharSize(c, base);
}

// How one layout measures its characters: the installed font measure, else the headless metric.
struct Measure {
    // Both pointers are borrowed, and `face` points into the caller's arguments, so a Measure must
    // not outlive the call that made it.
    ITextMeasure* font = nullptr;
    const TextFace* face = nullptr;
};

float Advance(const TextChar& c, float base, const Measure& m) {
    switch (c.kind) {
        case TextCharKind::Glyph:
        case TextCharKind::Space:
            if (m.font) {
                // Works on a copy because a character can add bold or italic to the text's style,
                // but never take it away.
                TextFace face = *m.face;
                face.bold = face.bold || c.bold;
                face.italic = face.italic || c.italic;
                return m.font->Advance(face, c.codepoint, CharSize(c, base));
            }
            return CharSize(c, base) * TextMetrics::AdvanceRatio;
        case TextCharKind::Quad:
            return QuadSize(c, base) * c.quadWidth;
        // Line breaks and markup do not move the pen; their boxes collapse to no width.
        default:
            return 0;
    }
}

float BoxHeight(const TextChar& c, float base) {
    switch (c.kind) {
        case TextCharKind::Glyph:
        case TextCharKind::Space:
            return CharSize(c, base);
        case TextCharKind::Quad:
            return QuadSize(c, base);
        default:
            return 0;
    }
}

bool EndsWord(const TextChar& c) {
    return c.kind == TextCharKind::Space || c.kind == TextCharKind::LineBreak;
}

std::vector<Line> BreakLines(const std::vector<TextChar>& chars, float base, float lineSpacing,
                             float width, bool wrap, const Measure& m) {
    std::vector<Line> lines;
    const size_t n = chars.size();
    if (n == 0)
        return lines;
    Line current;
    // Closes the line before index `end` and opens the next one there. A line without any box,
    // such as a blank one, takes the base size: at size 20 and spacing 1 it is 20 x 1.2 = 24 high.
    auto finish = [&](size_t end) {
        current.end = end;
        float tallest = 0;
        for (size_t k = current.begin; k < end; ++k)
            tallest = std::max(tallest, BoxHeight(chars[k], base));
        if (tallest <= 0)
            tallest = base;
        current.height = tallest * TextMetrics::LineHeightRatio * lineSpacing;
        lines.push_back(current);
        current = Line();
        current.begin = end;
    };
    // Visible width catches up with the full width only here, so spaces count once something
    // follows them. At size 10, "a b " ends with width 20 but visible width 15.
    auto place = [&](float advance) {
        current.width += advance;
        current.visibleWidth = current.width;
        current.hasWord = true;
    };

    size_t i = 0;
    while (i < n) {
        const TextChar& c = chars[i];
        // The break belongs to the line it ends. A text ending in a break therefore gets one more,
        // empty line from the last finish.
        if (c.kind == TextCharKind::LineBreak) {
            finish(i + 1);
            ++i;
            continue;
        }
        // Spaces never wrap by themselves; they may run past the edge, and the next word decides.
        // A wrapped line thus starts with its word, not with the space before it.
        if (c.kind == TextCharKind::Space || c.kind == TextCharKind::Markup) {
            current.width += Advance(c, base, m);
            ++i;
            continue;
        }
        size_t wordEnd = i;
        float wordWidth = 0;
        while (wordEnd < n && !EndsWord(chars[wordEnd]))
            wordWidth += Advance(chars[wordEnd++], base, m);
        // At size 10 and width 22, "abc de" would need 15 + 5 + 10 = 30, so "de" moves down.
        // Without hasWord, leading spaces before a long first word would leave a line of their
        // own.
        if (wrap && current.hasWord && current.width + wordWidth > width + kSlack)
            finish(i);
        if (wrap && wordWidth > width + kSlack) {
            // Too long for any line: break inside the word.
            for (size_t k = i; k < wordEnd; ++k) {
                // hasWord lets each line take at least one character, even in a rectangle narrower
                // than that. At size 10 and width 12, "abcde" becomes "ab", "cd", "e".
                const float a = Advance(chars[k], base, m);
                if (a > 0 && current.hasWord && current.width + a > width + kSlack)
                    finish(k);
                if (a > 0)
                    place(a);
            }
        } else {
            // Markup inside the word takes no room; the word moves as one.
            place(wordWidth);
        }
        i = wordEnd;
    }
    finish(n);
    return lines;
}

TextLayoutResult LayoutAt(const std::vector<TextChar>& chars, const TextLayoutSettings& s, int size,
                          const Measure& m) {
    TextLayoutResult result;
    result.fontSizeUsed = size;
    const float base = static_cast<float>(size);
    const std::vector<Line> lines = BreakLines(chars, base, s.lineSpacing, s.rect.width, s.wrap, m);

    // Stops at the first line that does not fit whole, so the shown lines are a prefix. With lines
    // of 16.8 and a height of 40, two fit (33.6) and the third (50.4) does not.
    size_t shown = 0;
    float total = 0;
    for (const Line& line : lines) {
        if (s.truncate && total + line.height > s.rect.height + kSlack)
            break;
        total += line.height;
        ++shown;
    }
    float widest = 0;
    for (size_t l = 0; l < shown; ++l)
        widest = std::max(widest, lines[l].visibleWidth);
    result.lineCount = static_cast<int>(shown);
    result.width = widest;
    result.height = total;
    // With wrapping on, the width is not tested, since words that are too wide get broken instead.
    result.fits = shown == lines.size() && (s.wrap || widest <= s.rect.width + kSlack);

    // Markup after the last visible character gets no vertices, but markup before it does, so
    // character k keeps its vertices at 6 x k. TextPic relies on that.
    size_t laidOut = 0;
    for (size_t l = 0; l < shown; ++l)
        for (size_t k = lines[l].begin; k < lines[l].end; ++k)
            if (chars[k].kind != TextCharKind::Markup)
                laidOut = k + 1;
    result.laidOutCharacters = static_cast<int>(laidOut);

    const float hAlign = HorizontalFraction(s.alignment);
    const float vAlign = VerticalFractionFromTop(s.alignment);
    // y grows upwards. The spare height is shared by alignment: 100 high with 40 of text, middle
    // aligned, starts 30 below the top edge.
    float top = s.rect.YMax() - (s.rect.height - total) * vAlign;
    result.vertices.reserve(laidOut * 6);
    for (size_t l = 0; l < shown && lines[l].begin < laidOut; ++l) {
        const Line& line = lines[l];
        const float middle = top - line.height * 0.5f;
        // Aligns by the visible width, so trailing spaces do not push centred or right-aligned
        // text to the left.
        float pen = s.rect.XMin() + (s.rect.width - line.visibleWidth) * hAlign;
        for (size_t k = line.begin; k < std::min(line.end, laidOut); ++k) {
            const TextChar& c = chars[k];
            Color color = s.color;
            if (c.hasColor) {
                color = c.color;
                // The character's own colour keeps the text's transparency: alpha 0.5 on a text of
                // alpha 0.5 gives 0.25.
                color.a *= s.color.a;
            }
            const float advance = Advance(c, base, m);
            const float half = BoxHeight(c, base) * 0.5f;
            auto at = [&](float x, float y) { return UIVertex{Vector3(x, y, 0), color, {}}; };
            const UIVertex tl = at(pen, middle + half), tr = at(pen + advance, middle + half),
                           br = at(pen + advance, middle - half), bl = at(pen, middle - half);
            // Two triangles sharing a diagonal. TextPic reads the corners back by position in this
            // order, so both must change together.
            for (const UIVertex& v : {tl, tr, br, br, bl, tl})
                result.vertices.push_back(v);
            pen += advance;
        }
        top -= line.height;
    }
    return result;
}

// The upper bound also limits how many layouts best fit can try.
int ClampSize(int size) {
    return Mathf::Clamp(size, 0, kLargestFontSize);
}

}  // namespace

TextLayoutResult TextLayout::Layout(const std::vector<TextChar>& chars,
                                    const TextLayoutSettings& settings) {
    const Measure m{TextMeasure::Current(), &settings.face};
    if (!settings.bestFit)
        return LayoutAt(chars, settings, ClampSize(settings.fontSize), m);
    int low = ClampSize(settings.minSize);
    int high = ClampSize(settings.maxSize);
    if (low > high)
        std::swap(low, high);
    // The first size that fits is the largest one. The lowest size is returned below whether it
    // fits or not, so the caller should look at `fits`.
    for (int size = high; size > low; --size) {
        TextLayoutResult result = LayoutAt(chars, settings, size, m);
        if (result.fits)
            return result;
    }
    return LayoutAt(chars, settings, low, m);
}

float TextLayout::PreferredWidth(const std::vector<TextChar>& chars, int fontSize,
                                 float lineSpacing, const TextFace& face) {
    const Measure m{TextMeasure::Current(), &face};
    float widest = 0;
    // The width of 0 is not used when wrapping is off; only explicit breaks split the text.
    for (const Line& line :
         BreakLines(chars, static_cast<float>(ClampSize(fontSize)), lineSpacing, 0, false, m))
        widest = std::max(widest, line.visibleWidth);
    return widest;
}

float TextLayout::PreferredHeight(const std::vector<TextChar>& chars, int fontSize,
                                  float lineSpacing, float width, bool wrap, const TextFace& face) {
    const Measure m{TextMeasure::Current(), &face};
    float total = 0;
    // Empty text has no lines and a height of 0, while a lone line break makes two lines, 24 high
    // at size 10 and spacing 1.
    for (const Line& line :
         BreakLines(chars, static_cast<float>(ClampSize(fontSize)), lineSpacing, width, wrap, m))
        total += line.height;
    return total;
}

}  // namespace engine
