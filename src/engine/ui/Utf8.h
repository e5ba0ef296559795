#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace engine {

// UTF-8 for UI texts: a byte that does not start a valid sequence counts as one character,
// U+FFFD, so any input decodes.
std::vector<char32_t> DecodeUtf8(std::string_view text);
void AppendUtf8(std::string& out, char32_t codepoint);
std::string EncodeUtf8(const std::vector<char32_t>& codepoints);

}  // namespace engine
