/*
 * Converts between UTF-8 and UTF-16 one code point at a time. DecodeUtf8 is the single place where
 * UTF-8 is checked, and it moves the caller's position forward even on failure, so the loops over
 * it always end. The two conversions put U+FFFD in place of bad input, while the length count
 * throws.
 */
#include "resources/Utf.h"

#include <stdexcept>

namespace resources {

namespace {

constexpr char32_t kReplacement = 0xFFFD;

}  // namespace

// Needs at < text.size(), since the lead byte is read unchecked. For C3 A9 the lead gives 3, and
// (3 << 6) | 0x29 is 0xE9; at moves by 2.
bool detail::DecodeUtf8(std::string_view text, size_t& at, char32_t& out) {
    const auto byte = [&](size_t i) { return static_cast<unsigned char>(text[i]); };
    const unsigned char lead = byte(at);
    int length = 0;
    char32_t value = 0;
    char32_t minimum = 0;
    if (lead < 0x80) {
        out = lead;
        ++at;
        return true;
    } else if ((lead & 0xE0) == 0xC0) {
        length = 2, value = lead & 0x1F, minimum = 0x80;
    } else if ((lead & 0xF0) == 0xE0) {
        length = 3, value = lead & 0x0F, minimum = 0x800;
    } else if ((lead & 0xF8) == 0xF0) {
        length = 4, value = lead & 0x07, minimum = 0x10000;
    } else {
        // A continuation byte without a lead, or a lead of F8 and above.
        ++at;
        return false;
    }
    if (at + static_cast<size_t>(length) > text.size()) {
        ++at;
        return false;
    }
    for (int i = 1; i < length; ++i) {
        const unsigned char next = byte(at + static_cast<size_t>(i));
        // Moves one byte, not the whole length, so a valid character right after a broken lead is
        // still decoded.
        if ((next & 0xC0) != 0x80) {
            ++at;
            return false;
        }
        value = (value << 6) | (next & 0x3F);
    }
    // Refuses overlong forms (C0 80 gives 0, below 0x80), values past the Unicode range (F4 90 80
    // 80 gives 0x110000) and surrogates (ED A0 80 gives 0xD800).
    if (value < minimum || value > 0x10FFFF || (value >= 0xD800 && value <= 0xDFFF)) {
        ++at;
        return false;
    }
    at += static_cast<size_t>(length);
    out = value;
    return true;
}

namespace {

void AppendUtf16(std::u16string& out, char32_t c) {
    if (c >= 0x10000) {
        // U+1F600 leaves 0xF600: the top ten bits 0x3D give D83D, the low ten 0x200 give DE00.
        c -= 0x10000;
        out.push_back(static_cast<char16_t>(0xD800 + (c >> 10)));
        out.push_back(static_cast<char16_t>(0xDC00 + (c & 0x3FF)));
    } else {
        out.push_back(static_cast<char16_t>(c));
    }
}

void AppendUtf8(std::string& out, char32_t c) {
    if (c < 0x80) {
        out.push_back(static_cast<char>(c));
    } else if (c < 0x800) {
        out.push_back(static_cast<char>(0xC0 | (c >> 6)));
        out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
    } else if (c < 0x10000) {
        // U+20AC becomes E2 82 AC.
        out.push_back(static_cast<char>(0xE0 | (c >> 12)));
        out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
    } else {
        out.push_back(static_cast<char>(0xF0 | (c >> 18)));
        out.push_back(static_cast<char>(0x80 | ((c >> 12) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
    }
}

}  // namespace

std::u16string Utf8ToUtf16(std::string_view text) {
    std::u16string out;
    // Enough for any input: no sequence gives more units than it has bytes, four bytes giving two.
    out.reserve(text.size());
    for (size_t at = 0; at < text.size();) {
        char32_t c = 0;
        AppendUtf16(out, detail::DecodeUtf8(text, at, c) ? c : kReplacement);
    }
    return out;
}

std::string Utf16ToUtf8(std::u16string_view units) {
    std::string out;
    out.reserve(units.size());
    for (size_t i = 0; i < units.size(); ++i) {
        char32_t c = units[i];
        // The bound on i + 1 comes first, so a high surrogate at the very end is not paired with a
        // unit past the text.
        if (c >= 0xD800 && c <= 0xDBFF && i + 1 < units.size() && units[i + 1] >= 0xDC00 &&
            units[i + 1] <= 0xDFFF) {
            // D83D DE00 gives 0x10000 + 0xF400 + 0x200, which is 0x1F600.
            c = 0x10000 + ((c - 0xD800) << 10) + (units[i + 1] - 0xDC00);
            ++i;
        } else if (c >= 0xD800 && c <= 0xDFFF) {
            c = kReplacement;
        }
        AppendUtf8(out, c);
    }
    return out;
}

int Utf16LengthOfValidUtf8(std::string_view text) {
    int units = 0;
    for (size_t at = 0; at < text.size();) {
        char32_t c = 0;
        if (!detail::DecodeUtf8(text, at, c))
            throw std::invalid_argument("text is not valid UTF-8");
        units += c >= 0x10000 ? 2 : 1;
    }
    return units;
}

}  // namespace resources
