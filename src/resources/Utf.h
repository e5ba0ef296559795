#pragma once

#include <string>
#include <string_view>

namespace resources {

// UTF-8 text to UTF-16 code units; every invalid byte sequence becomes one U+FFFD.
std::u16string Utf8ToUtf16(std::string_view text);
// UTF-16 code units to UTF-8; a lone surrogate becomes U+FFFD.
std::string Utf16ToUtf8(std::u16string_view units);
// The number of UTF-16 code units of valid UTF-8 text; throws std::invalid_argument when the
// text is not valid UTF-8 (a lone surrogate, an overlong form, a cut-off sequence).
int Utf16LengthOfValidUtf8(std::string_view text);

}  // namespace resources
