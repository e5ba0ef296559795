#pragma once

#include <cstdint>
#include <stdexcept>

#include "engine/math/Mathf.h"

namespace engine {

struct Color32;

// A linear RGBA colour with float channels, normally in [0, 1] (HDR values may exceed 1).
// A default-constructed colour is transparent black (0, 0, 0, 0); built from r, g, b it
// is opaque.
//
// operator== is approximate: the channel differences, squared and summed, are < 1e-10.
struct Color {
    float r = 0.0f;
    float g = 0.0f;
    float b = 0.0f;
    float a = 0.0f;

    constexpr Color() = default;
    constexpr Color(float r, float g, float b, float a = 1.0f) : r(r), g(g), b(b), a(a) {}
    // Each channel divided by 255.
    constexpr explicit Color(const Color32& c);

    static constexpr Color White() { return {1.0f, 1.0f, 1.0f}; }
    static constexpr Color Black() { return {0.0f, 0.0f, 0.0f}; }
    static constexpr Color Red() { return {1.0f, 0.0f, 0.0f}; }
    static constexpr Color Green() { return {0.0f, 1.0f, 0.0f}; }
    static constexpr Color Blue() { return {0.0f, 0.0f, 1.0f}; }
    static constexpr Color Yellow() { return {1.0f, 1.0f, 0.0f}; }
    static constexpr Color Cyan() { return {0.0f, 1.0f, 1.0f}; }
    static constexpr Color Magenta() { return {1.0f, 0.0f, 1.0f}; }
    static constexpr Color Gray() { return {0.5f, 0.5f, 0.5f}; }
    static constexpr Color Clear() { return {0.0f, 0.0f, 0.0f, 0.0f}; }

    // 0 -> r ... 3 -> a; any other index throws std::out_of_range.
    float& operator[](int i) {
        switch (i) {
            case 0:
                return r;
            case 1:
                return g;
            case 2:
                return b;
            case 3:
                return a;
            default:
                throw std::out_of_range("Color index out of range");
        }
    }
    float operator[](int i) const { return const_cast<Color&>(*this)[i]; }

    // Perceived brightness (Rec. 601 weights).
    constexpr float Grayscale() const { return 0.299f * r + 0.587f * g + 0.114f * b; }
    constexpr float MaxColorComponent() const { return Mathf::Max(Mathf::Max(r, g), b); }

    constexpr Color operator+(const Color& o) const { return {r + o.r, g + o.g, b + o.b, a + o.a}; }
    constexpr Color operator-(const Color& o) const { return {r - o.r, g - o.g, b - o.b, a - o.a}; }
    // Channel-wise product (tinting).
    constexpr Color operator*(const Color& o) const { return {r * o.r, g * o.g, b * o.b, a * o.a}; }
    constexpr Color operator*(float s) const { return {r * s, g * s, b * s, a * s}; }
    constexpr Color operator/(float s) const { return {r / s, g / s, b / s, a / s}; }
    Color& operator+=(const Color& o) { return *this = *this + o; }
    Color& operator-=(const Color& o) { return *this = *this - o; }
    Color& operator*=(const Color& o) { return *this = *this * o; }
    Color& operator*=(float s) { return *this = *this * s; }
    bool operator==(const Color& o) const {
        const Color d = *this - o;
        return d.r * d.r + d.g * d.g + d.b * d.b + d.a * d.a < 1e-10f;
    }

    static constexpr Color LerpUnclamped(const Color& x, const Color& y, float t) {
        return x + (y - x) * t;
    }
    static constexpr Color Lerp(const Color& x, const Color& y, float t) {
        return LerpUnclamped(x, y, Mathf::Clamp01(t));
    }

    // Hue, saturation and value, each in [0, 1] (hue 0 is red; grays have hue 0). Alpha
    // is ignored.
    static void RGBToHSV(const Color& rgb, float& h, float& s, float& v);
    // Opaque colour from hue (wrapped into [0, 1)), saturation and value. Without hdr the
    // channels are clamped to [0, 1].
    static Color HSVToRGB(float h, float s, float v, bool hdr = true);
};

constexpr Color operator*(float s, const Color& c) {
    return c * s;
}

// An 8-bit-per-channel RGBA colour: textures and packed vertex colours.
// Comparison is exact.
struct Color32 {
    uint8_t r = 0;
    uint8_t g = 0;
    uint8_t b = 0;
    uint8_t a = 0;

    constexpr Color32() = default;
    constexpr Color32(uint8_t r, uint8_t g, uint8_t b, uint8_t a = 255) : r(r), g(g), b(b), a(a) {}
    // Each channel clamped to [0, 1], scaled by 255 and rounded to nearest (NaN gives 0).
    constexpr explicit Color32(const Color& c)
        : r(ToByte(c.r)), g(ToByte(c.g)), b(ToByte(c.b)), a(ToByte(c.a)) {}

    constexpr bool operator==(const Color32&) const = default;

    static constexpr Color32 Lerp(const Color32& x, const Color32& y, float t) {
        return Color32(Color::Lerp(Color(x), Color(y), t));
    }

private:
    static constexpr uint8_t ToByte(float f) {
        const float scaled = f * 255.0f;
        if (!(scaled > 0.0f)) {
            return 0;
        }
        if (scaled >= 255.0f) {
            return 255;
        }
        return static_cast<uint8_t>(scaled + 0.5f);
    }
};

constexpr Color::Color(const Color32& c)
    : r(c.r / 255.0f), g(c.g / 255.0f), b(c.b / 255.0f), a(c.a / 255.0f) {}

}  // namespace engine
