/*
 * Checks colour arithmetic and the conversions between float RGBA, HSV and 8-bit channels, using
 * known values and round trips. Hue is a fraction of the full circle, from 0 up to but not
 * including 1, and greys get hue and saturation 0.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/math/Color.h"

namespace engine {
namespace {

TEST(Color, KnownHsvValues) {
    struct Case {
        Color rgb;
        float h, s, v;
    };
    // Yellow lies at 60 of 360 degrees, hence 1/6. In the last case the value is the largest
    // channel, 0.5, and the saturation is (0.5 - 0.25) / 0.5 = 0.5.
    const Case cases[] = {
        {Color::Red(), 0, 1, 1},
        {Color::Green(), 1 / 3.0f, 1, 1},
        {Color::Blue(), 2 / 3.0f, 1, 1},
        {Color::Yellow(), 1 / 6.0f, 1, 1},
        {Color::Magenta(), 5 / 6.0f, 1, 1},
        {Color::Gray(), 0, 0, 0.5f},
        {Color::Black(), 0, 0, 0},
        {Color(0.5f, 0.25f, 0.25f), 0, 0.5f, 0.5f},
    };
    for (const Case& c : cases) {
        float h, s, v;
        Color::RGBToHSV(c.rgb, h, s, v);
        EXPECT_NEAR(h, c.h, 1e-5f);
        EXPECT_NEAR(s, c.s, 1e-5f);
        EXPECT_NEAR(v, c.v, 1e-5f);
        // HSV carries no alpha, so the expected colour is rebuilt from three channels and gets
        // alpha 1.
        EXPECT_EQ(Color::HSVToRGB(c.h, c.s, c.v), Color(c.rgb.r, c.rgb.g, c.rgb.b));
    }
}

TEST(Color, HsvRoundTrip) {
    for (int ri = 0; ri <= 4; ++ri) {
        for (int gi = 0; gi <= 4; ++gi) {
            for (int bi = 0; bi <= 4; ++bi) {
                // Steps of a quarter give 125 colours, including black and the greys, where hue
                // has no meaning.
                const Color c(ri / 4.0f, gi / 4.0f, bi / 4.0f);
                float h, s, v;
                Color::RGBToHSV(c, h, s, v);
                EXPECT_GE(h, 0.0f);
                EXPECT_LT(h, 1.0f);
                const Color back = Color::HSVToRGB(h, s, v);
                EXPECT_NEAR(back.r, c.r, 1e-5f);
                EXPECT_NEAR(back.g, c.g, 1e-5f);
                EXPECT_NEAR(back.b, c.b, 1e-5f);
            }
        }
    }
    // Hue wraps; without hdr, bright values clamp.
    EXPECT_EQ(Color::HSVToRGB(1.0f, 1, 1), Color::Red());
    // -1/3 wraps to 2/3, which is blue.
    EXPECT_EQ(Color::HSVToRGB(-1 / 3.0f, 1, 1), Color::Blue());
    EXPECT_EQ(Color::HSVToRGB(0, 0, 2.0f, false), Color::White());
    EXPECT_EQ(Color::HSVToRGB(0, 0, 2.0f, true), Color(2, 2, 2));
}

TEST(Color, Color32ConversionRoundsToNearestAndClamps) {
    // 0.5 * 255 = 127.5 rounds up to 128, and 0.49 of a step rounds down to 0.
    const Color32 c(Color(0.5f, 1.0f / 255.0f * 0.49f, 2.0f, -1.0f));
    EXPECT_EQ(c, Color32(128, 0, 255, 0));
    // NaN becomes 0. 0.998 gives 254.49, hence 254, and 0.002 gives 0.51, hence 1.
    EXPECT_EQ(Color32(Color(std::nanf(""), 0.998f, 0.002f, 1)), Color32(0, 254, 1, 255));
    // Every byte value must survive the trip through float unchanged.
    for (int i = 0; i < 256; ++i) {
        const uint8_t b = static_cast<uint8_t>(i);
        EXPECT_EQ(Color32(Color(Color32(b, b, b, b))), Color32(b, b, b, b));
    }
    EXPECT_EQ(Color(Color32(255, 0, 51, 255)), Color(1, 0, 0.2f, 1));
}

TEST(Color, ArithmeticAndDefaults) {
    EXPECT_EQ(Color(0.1f, 0.2f, 0.3f).a, 1.0f);
    EXPECT_EQ(Color().a, 0.0f);
    EXPECT_EQ(Color::Lerp(Color::Black(), Color::White(), 0.25f), Color(0.25f, 0.25f, 0.25f));
    // The factor 3 is clamped to 1.
    EXPECT_EQ(Color::Lerp(Color::Black(), Color::White(), 3.0f), Color::White());
    EXPECT_EQ(Color::Red() * Color(0.5f, 1, 1, 0.5f), Color(0.5f, 0, 0, 0.5f));
    // Scaling includes alpha and doesn't clamp, so alpha becomes 2.
    EXPECT_EQ(2.0f * Color::Gray(), Color(1, 1, 1, 2));
}

}  // namespace
}  // namespace engine
