#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace app {

// The 32-bit hash that names an address's cache file: two lanes start at 5381; the UTF-16
// code units at even positions update lane 1 as lane1 * 33 ^ unit, those at odd positions
// lane 2; a zero unit ends the text; the result is lane1 + lane2 * 1566083941, wrapping.
int32_t ImageUrlHash(std::string_view utf8Address);

// The pixel size a PNG or JPEG header declares, or nothing when the bytes are neither.
struct ImageSize {
    uint32_t width = 0;
    uint32_t height = 0;
};
std::optional<ImageSize> ReadImageSize(std::span<const uint8_t> bytes);

}  // namespace app
