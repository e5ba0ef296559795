#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/assets/Asset.h"
#include "engine/fields/Enum.h"
#include "engine/math/Color.h"
#include "engine/math/Rect.h"

namespace engine {

// How reads between texel centres and outside the texture behave.
enum class FilterMode { Point, Bilinear, Trilinear };
ENGINE_ENUM(FilterMode, Point, Bilinear, Trilinear)
enum class TextureWrapMode { Repeat, Clamp };
ENGINE_ENUM(TextureWrapMode, Repeat, Clamp)

// A picture held in memory: width x height RGBA pixels. Pixel (0, 0) is the bottom-left
// corner, as in screen coordinates; rows go up. Headless, every texture (images and render
// targets alike) keeps its pixels on the CPU so tests and captures can read them.
class Texture : public Asset {
public:
    Texture(std::string name, int width, int height);

    int Width() const { return width_; }
    int Height() const { return height_; }

    FilterMode filterMode = FilterMode::Bilinear;
    TextureWrapMode wrapMode = TextureWrapMode::Repeat;

    // The pixel at (x, y); coordinates outside wrap or clamp by wrapMode. An empty texture
    // reads transparent black.
    Color32 GetPixel32(int x, int y) const;
    Color GetPixel(int x, int y) const { return Color(GetPixel32(x, y)); }
    // Filtered read at normalised coordinates (0..1 across the texture; texel centres at
    // (i + 0.5) / width), blending the four nearest pixels.
    Color GetPixelBilinear(float u, float v) const;

    // All pixels, bottom row first. Taking them for writing counts as a change.
    const std::vector<Color32>& Pixels32() const { return pixels_; }
    std::vector<Color32>& MutablePixels32() {
        ++version_;
        return pixels_;
    }
    // Grows whenever size or pixels may have changed, so a copy made elsewhere (a front end's
    // GPU texture) knows when to refresh.
    uint64_t Version() const { return version_; }

    // Sets every pixel of the rectangle [x0, x1) x [y0, y1) (clipped to the texture),
    // blending the colour over what is there by its alpha when `blend` is set.
    void FillRect(int x0, int y0, int x1, int y1, Color32 color, bool blend);
    void Fill(Color32 color) { FillRect(0, 0, width_, height_, color, false); }

protected:
    // New size; the pixels become transparent black.
    void Resize(int width, int height);

private:
    int Wrap(int value, int size) const;

    int width_ = 0;
    int height_ = 0;
    std::vector<Color32> pixels_;
    uint64_t version_ = 0;
};

}  // namespace engine
