/*
 * Splits text into styled characters and reads colour values. ParseRichText decodes the bytes to
 * code points and hands what stands between a '<' and the next '>' to ApplyTag, which either
 * changes the running Style or refuses, leaving the characters plain. Each code point gives one
 * entry in the result, tag characters included, so an index in the result is also an index in the
 * decoded text. The kinds of tag are tracked apart, so <b><i></b></i> is accepted.
 */
#include "engine/ui/RichText.h"

#include <cctype>
#include <cmath>
#include <cstdlib>
#include <optional>

#include "engine/ui/Utf8.h"

namespace engine {

namespace {

// The copy gives strtof the terminating zero a string_view lacks, and the whole text must be
// consumed: "12px" stops at 'p' and is refused. "inf" and an overflow such as "1e99" fail the
// finite check.
std::optional<float> ParseNumber(std::string_view text) {
    if (text.empty() || text.size() > 32)
        return std::nullopt;
    std::string copy(text);
    char* end = nullptr;
    const float value = std::strtof(copy.c_str(), &end);
    if (end != copy.c_str() + copy.size() || !std::isfinite(value))
        return std::nullopt;
    return value;
}

std::string_view Unquote(std::string_view v) {
    if (v.size() >= 2 && (v.front() == '"' || v.front() == '\'') && v.back() == v.front())
        return v.substr(1, v.size() - 2);
    return v;
}

int HexDigit(char c) {
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

// Colours and sizes are stacks, so a closing tag brings back the outer value. Bold and italic need
// only a depth: in <b><b>x</b>y</b> the y is still bold at depth 1.
struct Style {
    std::vector<Color> colors;
    std::vector<float> sizes;
    int bold = 0;
    int italic = 0;
};

struct QuadAttributes {
    std::string name;
    float size = 0;
    float width = 1;
};

// Attributes are split at whitespace before quotes are looked at, so name='a b' leaves the piece
// b' without an '=' and the whole tag is refused. A repeated key takes its last value.
bool ReadQuad(std::string_view body, QuadAttributes& quad) {
    // body: "quad name=x size=40 /"
    if (body.size() < 4 || body.substr(0, 4) != "quad")
        return false;
    std::string_view rest = body.substr(4);
    if (!rest.empty() && !std::isspace(static_cast<unsigned char>(rest.front())) &&
        rest.front() != '/')
        return false;
    // Dropped before splitting, so "size=40/" reads as 40 and a lone '/' is not taken for an
    // attribute without '='.
    if (!rest.empty() && rest.back() == '/')
        rest.remove_suffix(1);
    size_t pos = 0;
    while (pos < rest.size()) {
        while (pos < rest.size() && std::isspace(static_cast<unsigned char>(rest[pos])))
            ++pos;
        size_t end = pos;
        while (end < rest.size() && !std::isspace(static_cast<unsigned char>(rest[end])))
            ++end;
        std::string_view token = rest.substr(pos, end - pos);
        pos = end;
        if (token.empty())
            continue;
        const size_t eq = token.find('=');
        if (eq == std::string_view::npos)
            return false;
        std::string_view key = token.substr(0, eq);
        std::string_view value = Unquote(token.substr(eq + 1));
        if (key == "name") {
            quad.name = std::string(value);
        } else if (key == "size") {
            auto n = ParseNumber(value);
            if (!n || *n < 0)
                return false;
            quad.size = *n;
        } else if (key == "width") {
            auto n = ParseNumber(value);
            if (!n || *n < 0)
                return false;
            quad.width = *n;
        }
    }
    return true;
}

// Applies a recognised tag to the style; false leaves the text as plain characters.
bool ApplyTag(std::string_view body, Style& style, std::optional<QuadAttributes>& quad) {
    // Names must match exactly, in lower case and with no space before them. Each branch checks
    // its value before it touches the style, so a refused tag has no effect on later text.
    if (body.starts_with("color=")) {
        Color c;
        if (!ParseColorValue(Unquote(body.substr(6)), c))
            return false;
        style.colors.push_back(c);
        return true;
    }
    if (body.starts_with("size=")) {
        auto n = ParseNumber(Unquote(body.substr(5)));
        if (!n || *n < 0)
            return false;
        style.sizes.push_back(*n);
        return true;
    }
    if (body == "/color") {
        if (style.colors.empty())
            return false;
        style.colors.pop_back();
        return true;
    }
    if (body == "/size") {
        if (style.sizes.empty())
            return false;
        style.sizes.pop_back();
        return true;
    }
    if (body == "b" || body == "i") {
        ++(body == "b" ? style.bold : style.italic);
        return true;
    }
    if (body == "/b" || body == "/i") {
        int& depth = body == "/b" ? style.bold : style.italic;
        if (depth == 0)
            return false;
        --depth;
        return true;
    }
    QuadAttributes attributes;
    if (ReadQuad(body, attributes)) {
        quad = std::move(attributes);
        return true;
    }
    return false;
}

TextChar Styled(char32_t cp, const Style& style) {
    TextChar c;
    c.codepoint = cp;
    if (cp == '\n')
        c.kind = TextCharKind::LineBreak;
    else if (cp == ' ' || cp == '\t')
        c.kind = TextCharKind::Space;
    else
        c.kind = TextCharKind::Glyph;
    c.hasColor = !style.colors.empty();
    if (c.hasColor)
        c.color = style.colors.back();
    c.size = style.sizes.empty() ? 0 : style.sizes.back();
    c.bold = style.bold > 0;
    c.italic = style.italic > 0;
    return c;
}

}  // namespace

// Writes out only on success; a failed call leaves the caller's colour as it was.
bool ParseColorValue(std::string_view text, Color& out) {
    if (!text.empty() && text.front() == '#') {
        std::string_view hex = text.substr(1);
        if (hex.size() != 3 && hex.size() != 4 && hex.size() != 6 && hex.size() != 8)
            return false;
        for (char c : hex)
            if (HexDigit(c) < 0)
                return false;
        // Alpha keeps this 1 when the text gives three channels.
        float channels[4] = {1, 1, 1, 1};
        const bool shortForm = hex.size() <= 4;
        const size_t count = shortForm ? hex.size() : hex.size() / 2;
        for (size_t i = 0; i < count; ++i) {
            // A short digit stands for itself twice, which is times 17: '8' gives 136, the same as
            // "88" (8 * 16 + 8).
            const int v = shortForm ? HexDigit(hex[i]) * 17
                                    : HexDigit(hex[2 * i]) * 16 + HexDigit(hex[2 * i + 1]);
            channels[i] = static_cast<float>(v) / 255.0f;
        }
        out = Color(channels[0], channels[1], channels[2], channels[3]);
        return true;
    }
    struct Named {
        std::string_view name;
        Color color;
    };
    static const Named kNames[] = {
        {"red", Color(1, 0, 0)},
        {"green", Color(0, 0.5f, 0)},
        {"blue", Color(0, 0, 1)},
        {"white", Color(1, 1, 1)},
        {"black", Color(0, 0, 0)},
        {"yellow", Color(1, 1, 0)},
        {"cyan", Color(0, 1, 1)},
        {"magenta", Color(1, 0, 1)},
        {"grey", Color(0.5f, 0.5f, 0.5f)},
        {"gray", Color(0.5f, 0.5f, 0.5f)},
        {"orange", Color(1, 0.647f, 0)},
        {"purple", Color(0.5f, 0, 0.5f)},
        {"brown", Color(0.647f, 0.165f, 0.165f)},
        {"lime", Color(0, 1, 0)},
        {"navy", Color(0, 0, 0.5f)},
        {"clear", Color(0, 0, 0, 0)},
    };
    for (const Named& n : kNames) {
        if (n.name == text) {
            out = n.color;
            return true;
        }
    }
    return false;
}

std::vector<TextChar> ParseRichText(std::string_view utf8, bool richText) {
    const std::vector<char32_t> cps = DecodeUtf8(utf8);
    std::vector<TextChar> out;
    out.reserve(cps.size());
    Style style;
    size_t i = 0;
    while (i < cps.size()) {
        if (richText && cps[i] == '<') {
            size_t close = i + 1;
            // Another '<' ends the search too: in "1 < 2 <b>" the first one stays plain and the
            // second is tried on its own.
            while (close < cps.size() && cps[close] != '>' && cps[close] != '<')
                ++close;
            if (close < cps.size() && cps[close] == '>') {
                std::string body;
                bool ascii = true;
                // A code point from 0x80 up does not fit the one-byte body, so a tag holding one
                // stays plain text.
                for (size_t k = i + 1; k < close; ++k) {
                    if (cps[k] >= 0x80) {
                        ascii = false;
                        break;
                    }
                    body.push_back(static_cast<char>(cps[k]));
                }
                std::optional<QuadAttributes> quad;
                if (ascii && ApplyTag(body, style, quad)) {
                    // The style has already changed here, so an opening tag's own characters carry
                    // the new style and a closing tag's the one restored.
                    for (size_t k = i; k <= close; ++k) {
                        TextChar c = Styled(cps[k], style);
                        c.kind = TextCharKind::Markup;
                        out.push_back(std::move(c));
                    }
                    if (quad) {
                        // The loop above added close - i + 1 entries, so this is the tag's '<'. It
                        // alone becomes the box; the rest stay Markup.
                        TextChar& q = out[out.size() - (close - i + 1)];
                        q.kind = TextCharKind::Quad;
                        q.quadName = quad->name;
                        q.quadSize = quad->size;
                        q.quadWidth = quad->width;
                    }
                    i = close + 1;
                    continue;
                }
            }
        }
        // For a refused tag just the '<' is passed on, and the scan resumes right behind it.
        out.push_back(Styled(cps[i], style));
        ++i;
    }
    return out;
}

}  // namespace engine
