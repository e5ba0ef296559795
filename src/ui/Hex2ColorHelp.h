#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "engine/math/Color.h"

namespace ui {

// Conversions between colours, "RRGGBBAA" hexadecimal text and 32-bit ARGB integers. A
// channel goes to its byte as channel x 255 rounded to the nearest integer (ties to even),
// clamped to 0..255; a byte comes back as byte / 255.
class Hex2ColorHelp {
public:
    Hex2ColorHelp() = delete;

    // "RRGGBBAA", upper-case.
    static std::string ColorToHex(const engine::Color& color);
    // The characters 0-1, 2-3, 4-5 and 6-7 as hexadecimal bytes (white space around a pair is
    // accepted). Colours come from data, so text shorter than eight characters or with a pair
    // that is not hexadecimal gives opaque white and a warning naming the text.
    static engine::Color HexToColor(std::string_view hex);
    // A << 24 | R << 16 | G << 8 | B.
    static uint32_t ToInt(const engine::Color& color);
    // The inverse of ToInt; the bits are read unsigned, so a negative value's top byte is
    // its alpha.
    static engine::Color ToColor(int64_t value);
};

}  // namespace ui
