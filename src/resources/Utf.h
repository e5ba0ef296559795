#pragma once

#include <string>
#include <string_view>

namespace resources {

// Calls `unit(char16_t)` for each UTF-16 code unit of UTF-8 text, without building the
// string; every invalid byte sequence gives one U+FFFD.
template <class F>
void ForEachUtf16Unit(std::string_view text, F&& unit);

// UTF-8 text to UTF-16 code units; every invalid byte sequence becomes one U+FFFD.
std::u16string Utf8ToUtf16(std::string_view text);
// UTF-16 code units to UTF-8; a lone surrogate becomes U+FFFD.
std::string Utf16ToUtf8(std::u16string_view units);
// The number of UTF-16 code units of valid UTF-8 text; throws std::invalid_argument when the
// text is not valid UTF-8 (a lone surrogate, an overlong form, a cut-off sequence).
int Utf16LengthOfValidUtf8(std::string_view text);

namespace detail {
// Decodes one code point at `at`, moving past it; false (moving one byte) when the bytes
// there are not a valid UTF-8 sequence.
bool DecodeUtf8(std::string_view text, size_t& at, char32_t& out);
}  // namespace detail

template <class F>
void ForEachUtf16Unit(std::string_view text, F&& unit) {
    for (size_t at = 0; at < text.size();) {
        const unsigned char lead = static_cast<unsigned char>(text[at]);
        if (lead < 0x80) {  // the common case of paths
            unit(static_cast<char16_t>(lead));
            ++at;
            continue;
        }
        char32_t c = 0;
        if (!detail::DecodeUtf8(text, at, c))
            c = 0xFFFD;
        if (c >= 0x10000) {
            c -= 0x10000;
            unit(static_cast<char16_t>(0xD800 + (c >> 10)));
            unit(static_cast<char16_t>(0xDC00 + (c & 0x3FF)));
        } else {
            unit(static_cast<char16_t>(c));
        }
    }
}

}  // namespace resources
