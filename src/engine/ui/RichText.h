#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/math/Color.h"

namespace engine {

// What one source character of a text is, once markup is recognised.
enum class TextCharKind {
    Glyph,      // drawn
    Space,      // a space or tab: advances, draws nothing
    LineBreak,  // '\n'
    Markup,     // part of a recognised tag: takes no room
    Quad,       // the '<' of a <quad .../> tag: a box of its own that reserves room
};

// One source character (a UTF-8 code point) with the style in force where it stands.
struct TextChar {
    char32_t codepoint = 0;
    TextCharKind kind = TextCharKind::Glyph;
    bool hasColor = false;  // a <color> tag is in force
    Color color;
    float size = 0;  // from a <size> tag; 0: the text's own size
    bool bold = false;
    bool italic = false;
    // For Quad: the quad's attributes (size 0: the font size in force).
    std::string quadName;
    float quadSize = 0;
    float quadWidth = 1;  // width as a fraction of the size
};

// Splits UTF-8 text into source characters (bytes that are not valid UTF-8 count one
// character each, as U+FFFD). With rich text, these tags are recognised and take no room:
//   <color=#RGB|#RRGGBB|#RRGGBBAA|name> ... </color>   (the value may be quoted)
//   <size=N> ... </size>   <b> ... </b>   <i> ... </i>
//   <quad name=X size=N width=F .../>  (further attributes are ignored)
// A tag that is not one of these, or a closing tag without its opening one, is shown as
// plain characters.
std::vector<TextChar> ParseRichText(std::string_view utf8, bool richText);

// A colour from "#RRGGBB", "#RRGGBBAA", "#RGB", "#RGBA" or a name (red, green, blue, white,
// black, yellow, cyan, magenta, grey, gray, orange, purple, brown, lime, navy, clear).
bool ParseColorValue(std::string_view text, Color& out);

}  // namespace engine
