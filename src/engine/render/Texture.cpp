/*
 * Stores pixels row by row in one buffer and provides wrapped reads, filtered reads and clipped
 * fills on it. Reads at any coordinate pass through Wrap, after a check for an empty texture.
 * Resizes and fills raise the version counter, so holders of a copy can compare numbers instead of
 * pixels.
 */
#include "engine/render/Texture.h"

#include <algorithm>
#include <cmath>

namespace engine {

Texture::Texture(std::string name, int width, int height) : Asset(std::move(name)) {
    Resize(width, height);
}

void Texture::Resize(int width, int height) {
    ++version_;
    // Negative sizes become 0, giving an empty buffer.
    width_ = std::max(0, width);
    height_ = std::max(0, height);
    pixels_.assign(static_cast<size_t>(width_) * height_, Color32(0, 0, 0, 0));
}

// size must be above 0, or the remainder and the clamp range are invalid; the readers check for an
// empty texture first.
int Texture::Wrap(int value, int size) const {
    if (wrapMode == TextureWrapMode::Clamp)
        return std::clamp(value, 0, size - 1);
    // The remainder takes the sign of value: for size 4, -1 gives -1 and is moved up to 3.
    const int m = value % size;
    return m < 0 ? m + size : m;
}

Color32 Texture::GetPixel32(int x, int y) const {
    if (width_ == 0 || height_ == 0)
        return Color32(0, 0, 0, 0);
    return pixels_[static_cast<size_t>(Wrap(y, height_)) * width_ + Wrap(x, width_)];
}

Color Texture::GetPixelBilinear(float u, float v) const {
    if (width_ == 0 || height_ == 0 || !std::isfinite(u) || !std::isfinite(v))
        return Color::Clear();
    // Half a texel is taken off because centres lie at i + 0.5. With width 4, u = 0.5 gives x =
    // 1.5, an even mix of pixels 1 and 2.
    const float x = u * width_ - 0.5f;
    const float y = v * height_ - 0.5f;
    const float fx0 = std::floor(x);
    const float fy0 = std::floor(y);
    // Far outside the texture the integer conversion would overflow; wrapping or clamping
    // makes the exact position irrelevant there.
    const float limit = 1e7f;
    const int x0 = static_cast<int>(std::clamp(fx0, -limit, limit));
    const int y0 = static_cast<int>(std::clamp(fy0, -limit, limit));
    // Measured from the unclamped floor; from the clamped one, the weight could go far beyond 1.
    const float tx = x - fx0;
    const float ty = y - fy0;
    const Color c00 = GetPixel(x0, y0);
    const Color c10 = GetPixel(x0 + 1, y0);
    const Color c01 = GetPixel(x0, y0 + 1);
    const Color c11 = GetPixel(x0 + 1, y0 + 1);
    return Color::LerpUnclamped(Color::LerpUnclamped(c00, c10, tx),
                                Color::LerpUnclamped(c01, c11, tx), ty);
}

void Texture::FillRect(int x0, int y0, int x1, int y1, Color32 color, bool blend) {
    // Raised before clipping, so even a fill that touches nothing counts as a change.
    ++version_;
    x0 = std::max(x0, 0);
    y0 = std::max(y0, 0);
    x1 = std::min(x1, width_);
    y1 = std::min(y1, height_);
    if (x0 >= x1 || y0 >= y1)
        return;
    if (!blend || color.a == 255) {
        for (int y = y0; y < y1; ++y)
            std::fill_n(pixels_.begin() + static_cast<ptrdiff_t>(y) * width_ + x0, x1 - x0, color);
        return;
    }
    if (color.a == 0)
        return;
    const int a = color.a;
    auto mix = [a](int src, int dst) {
        // Source 200 over 100 at alpha 128 gives 38300 / 255, cut to 150. The weights add up to
        // 255, so the result fits a byte.
        return static_cast<uint8_t>((src * a + dst * (255 - a)) / 255);
    };
    for (int y = y0; y < y1; ++y) {
        Color32* row = pixels_.data() + static_cast<size_t>(y) * width_;
        for (int x = x0; x < x1; ++x) {
            Color32& d = row[x];
            d = Color32(mix(color.r, d.r), mix(color.g, d.g), mix(color.b, d.b),
                        static_cast<uint8_t>(a + d.a * (255 - a) / 255));
        }
    }
}

}  // namespace engine
