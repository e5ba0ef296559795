#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "engine/render/ImageCodec.h"
#include "engine/render/Texture.h"

namespace engine {

// An image texture: made at run time, filled pixel by pixel, or read from PNG / JPEG bytes.
class Texture2D final : public Texture {
public:
    Texture2D() : Texture2D(0, 0) {}
    Texture2D(int width, int height, std::string name = {})
        : Texture(std::move(name), width, height) {}

    // A texture from PNG or JPEG bytes, or nullptr with the reason logged as an error.
    static std::unique_ptr<Texture2D> FromBytes(std::span<const uint8_t> bytes,
                                                std::string name = {});

    // Replaces size and pixels with the decoded image. Bad data logs an error, returns
    // false and leaves the texture as it was.
    bool LoadImage(std::span<const uint8_t> bytes);
    // Takes a decoded image (rows top first) as the texture's content.
    void SetImage(const PixelImage& image);
    // The content as an image, rows top first.
    PixelImage ToImage() const;
    std::vector<uint8_t> EncodeToPNG() const;

    // Out-of-range writes are ignored.
    void SetPixel(int x, int y, const Color& color);
    void SetPixel32(int x, int y, Color32 color);
    // Every pixel, bottom row first; a list of the wrong length is refused with a warning.
    void SetPixels32(std::span<const Color32> pixels);
    // New size, transparent black.
    void Reinitialize(int width, int height) { Resize(width, height); }
    // Uploads pending pixel changes. Headless there is nothing to upload.
    void Apply() {}
};

}  // namespace engine
