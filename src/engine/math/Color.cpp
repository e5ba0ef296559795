/*
 * Converts between RGB and HSV in both directions by splitting the hue circle into six sectors.
 */
#include "engine/math/Color.h"

namespace engine {

void Color::RGBToHSV(const Color& rgb, float& h, float& s, float& v) {
    const float max = rgb.MaxColorComponent();
    const float min = Mathf::Min(Mathf::Min(rgb.r, rgb.g), rgb.b);
    const float delta = max - min;
    v = max;
    s = max > 0.0f ? delta / max : 0.0f;
    // Grays end here, before the divisions by delta.
    if (!(delta > 0.0f)) {
        h = 0.0f;
        return;
    }
    // Hue in sixths of the circle: red at 0, green at 2, blue at 4.
    float sixths;
    if (max == rgb.r) {
        sixths = (rgb.g - rgb.b) / delta;
    } else if (max == rgb.g) {
        sixths = (rgb.b - rgb.r) / delta + 2.0f;
    } else {
        sixths = (rgb.r - rgb.g) / delta + 4.0f;
    }
    // Reds that lean toward blue come out negative: (1, 0, 0.5) gives -0.5 sixths, and Repeat
    // wraps -0.083 to 0.917.
    h = Mathf::Repeat(sixths / 6.0f, 1.0f);
}

Color Color::HSVToRGB(float h, float s, float v, bool hdr) {
    const float sixths = Mathf::Repeat(h, 1.0f) * 6.0f;
    // Repeat keeps h below 1, but the product can still round up to 6.
    const int sector = Mathf::Min(Mathf::FloorToInt(sixths), 5);
    const float f = sixths - static_cast<float>(sector);
    // p is the lowest channel, q falls across a sector and t rises. Hue 0.25 with s and v at 1
    // gives sector 1 and f 0.5, so q is 0.5, p is 0 and the colour is (0.5, 1, 0).
    const float p = v * (1.0f - s);
    const float q = v * (1.0f - s * f);
    const float t = v * (1.0f - s * (1.0f - f));
    Color c;
    switch (sector) {
        case 0:
            c = {v, t, p};
            break;
        case 1:
            c = {q, v, p};
            break;
        case 2:
            c = {p, v, t};
            break;
        case 3:
            c = {p, q, v};
            break;
        case 4:
            c = {t, p, v};
            break;
        default:
            c = {v, p, q};
            break;
    }
    if (!hdr) {
        c.r = Mathf::Clamp01(c.r);
        c.g = Mathf::Clamp01(c.g);
        c.b = Mathf::Clamp01(c.b);
    }
    return c;
}

}  // namespace engine
