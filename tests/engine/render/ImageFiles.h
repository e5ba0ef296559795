#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/render/ImageCodec.h"

namespace engine::testing {

// A PNG of the given size filled with one colour, as file text for WriteAsset.
inline std::string PngText(int width, int height, Color32 color) {
    PixelImage image;
    image.width = width;
    image.height = height;
    image.pixels.assign(static_cast<size_t>(width) * height, color);
    const std::vector<uint8_t> bytes = ImageCodec::EncodePng(image);
    return std::string(bytes.begin(), bytes.end());
}

}  // namespace engine::testing
