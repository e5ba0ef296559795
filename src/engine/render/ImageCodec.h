#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "engine/math/Color.h"

namespace engine {

// A decoded image: RGBA pixels, rows from the top of the picture down, as image files
// store them.
struct PixelImage {
    int width = 0;
    int height = 0;
    std::vector<Color32> pixels;
};

// The outcome of decoding: an image, or the reason there is none.
struct DecodedImage {
    std::optional<PixelImage> image;
    std::string error;
    explicit operator bool() const { return image.has_value(); }
};

// Image files in and out. Bytes from outside are never trusted: anything malformed,
// truncated, of an unknown kind or larger than MaxDecodePixels gives an error, never a crash.
class ImageCodec {
public:
    // Guards against files that claim a huge size to make us allocate it.
    static constexpr int64_t MaxDecodePixels = int64_t{1} << 25;
    // Large enough for screen captures at five times a phone screen.
    static constexpr int64_t MaxEncodePixels = int64_t{1} << 28;

    static bool IsPng(std::span<const uint8_t> bytes);
    static bool IsJpeg(std::span<const uint8_t> bytes);

    static DecodedImage DecodePng(std::span<const uint8_t> bytes);
    static DecodedImage DecodeJpeg(std::span<const uint8_t> bytes);
    // PNG or JPEG, told apart by their signatures.
    static DecodedImage Decode(std::span<const uint8_t> bytes);

    static std::vector<uint8_t> EncodePng(const PixelImage& image);
    // Streams the rows (top first) from `fillRow`, which writes width RGBA pixels of row y,
    // so large pictures never need a second full copy. Empty on failure (logged).
    static std::vector<uint8_t> EncodePng(int width, int height,
                                          const std::function<void(int y, Color32* row)>& fillRow);
};

}  // namespace engine
