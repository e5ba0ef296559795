/*
 * Converts colours to and from text and packed integers. Both outgoing directions send each
 * channel through ToByte, so the text and the integer of one colour hold the same four bytes, with
 * alpha last in the text and first in the integer. On the way in, HexDigit and ParsePair report
 * bad characters as an empty optional, and a single one makes HexToColor drop the channels already
 * read.
 */
#include "ui/Hex2ColorHelp.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <optional>

#include "engine/system/Log.h"

namespace ui {

namespace {

// A channel of 0.5 gives 127.5, a tie that goes to the even 128.
uint32_t ToByte(float channel) {
    // nearbyint rounds ties to even in the default rounding mode.
    const float scaled = std::nearbyint(channel * 255.0f);
    // The clamp must come before the cast, because converting a float outside the target's range
    // is undefined; a channel of 1.2 scales to 306 and is stored as 255.
    return static_cast<uint32_t>(std::clamp(scaled, 0.0f, 255.0f));
}

std::optional<int> HexDigit(char c) {
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return std::nullopt;
}

// One two-character field: one or two hexadecimal digits with white space around them.
std::optional<int> ParsePair(std::string_view pair) {
    // The cast matters because isspace is undefined for negative values, which a signed char gives
    // for bytes above 127.
    const auto isSpace = [](char c) { return std::isspace(static_cast<unsigned char>(c)) != 0; };
    while (!pair.empty() && isSpace(pair.front()))
        pair.remove_prefix(1);
    while (!pair.empty() && isSpace(pair.back()))
        pair.remove_suffix(1);
    if (pair.empty())
        return std::nullopt;
    int value = 0;
    for (char c : pair) {
        const auto digit = HexDigit(c);
        if (!digit)
            return std::nullopt;
        // "2F" goes from 0 to 2 to 2 * 16 + 15 = 47. HexToColor passes at most two characters, so
        // the value stays within 0..255.
        value = value * 16 + *digit;
    }
    return value;
}

}  // namespace

std::string Hex2ColorHelp::ColorToHex(const engine::Color& color) {
    // Eight digits and the terminating null.
    char text[9];
    std::snprintf(text, sizeof text, "%02X%02X%02X%02X", ToByte(color.r), ToByte(color.g),
                  ToByte(color.b), ToByte(color.a));
    return text;
}

engine::Color Hex2ColorHelp::HexToColor(std::string_view hex) {
    float channels[4] = {};
    // The length is checked first because substr throws when its start lies past the end.
    // Characters after the eighth are ignored.
    bool valid = hex.size() >= 8;
    for (int i = 0; valid && i < 4; ++i) {
        const auto byte = ParsePair(hex.substr(static_cast<size_t>(i) * 2, 2));
        valid = byte.has_value();
        if (valid)
            channels[i] = static_cast<float>(*byte) / 255.0f;
    }
    if (!valid) {
        engine::Log::Warning("Invalid colour text \"" + std::string(hex) + "\"; using white");
        return engine::Color::White();
    }
    return {channels[0], channels[1], channels[2], channels[3]};
}

uint32_t Hex2ColorHelp::ToInt(const engine::Color& color) {
    return (ToByte(color.a) << 24) | (ToByte(color.r) << 16) | (ToByte(color.g) << 8) |
           ToByte(color.b);
}

engine::Color Hex2ColorHelp::ToColor(int64_t value) {
    // The cast keeps the low 32 bits, so -1 becomes 0xFFFFFFFF, opaque white.
    const auto bits = static_cast<uint32_t>(value);
    const auto channel = [bits](int shift) {
        return static_cast<float>((bits >> shift) & 0xFFu) / 255.0f;
    };
    return {channel(16), channel(8), channel(0), channel(24)};
}

}  // namespace ui
