/*
 * Pins down the conversions between Color and RRGGBBAA text, and between Color and a packed
 * integer holding alpha, red, green and blue from the top byte down. Both forms store whole bytes,
 * so a round trip gives back a multiple of 1/255 and not the original float.
 */
#include "ui/Hex2ColorHelp.h"

#include <gtest/gtest.h>

#include "engine/system/LogCapture.h"

namespace {

using engine::Color;
using ui::Hex2ColorHelp;

TEST(Hex2ColorHelp, ReadsAndWritesRgbaText) {
    const Color c = Hex2ColorHelp::HexToColor("FF000080");
    EXPECT_FLOAT_EQ(c.r, 1.0f);
    EXPECT_FLOAT_EQ(c.g, 0.0f);
    EXPECT_FLOAT_EQ(c.b, 0.0f);
    EXPECT_FLOAT_EQ(c.a, 128.0f / 255.0f);
    EXPECT_EQ(Hex2ColorHelp::ColorToHex(c), "FF000080");

    const Color flash = Hex2ColorHelp::HexToColor("d48500ff");
    EXPECT_FLOAT_EQ(flash.r, 212.0f / 255.0f);
    EXPECT_FLOAT_EQ(flash.g, 133.0f / 255.0f);
    EXPECT_EQ(Hex2ColorHelp::ColorToHex(flash), "D48500FF");
    // White space around a pair is accepted; characters past the eighth are ignored.
    EXPECT_EQ(Hex2ColorHelp::ColorToHex(Hex2ColorHelp::HexToColor(" F1 2A3B4junk")), "0F012A3B");
}

TEST(Hex2ColorHelp, BadTextGivesOpaqueWhiteAndWarnsWithTheText) {
    // One bad or missing pair fails the whole text. The capture is made anew per text, so a
    // warning from an earlier one cannot satisfy the check.
    for (const char* text : {"", "FFDB1E", "FFDB1EXY", "GG000000", "12  3456"}) {
        engine::LogCapture log;
        EXPECT_EQ(Hex2ColorHelp::HexToColor(text), Color::White()) << text;
        EXPECT_TRUE(log.Contains(engine::LogType::Warning, std::string("\"") + text + "\""))
            << text;
    }
}

TEST(Hex2ColorHelp, IntegerRoundTripQuantisesAndReadsTheTopByteUnsigned) {
    EXPECT_EQ(Hex2ColorHelp::ToInt(Color(1, 0.5f, 0, 1)), 0xFFFF8000u);
    // 0.5 x 255 = 127.5 and 2.5/255 x 255 = 2.5 round to even.
    EXPECT_EQ(Hex2ColorHelp::ToInt(Color(2.5f / 255.0f, 0, 0, 0)), 0x00020000u);
    // 0.3 x 255 = 76.5 and 0.9 x 255 = 229.5 are ties that go to the even neighbour: 76 and 230.
    const Color c(0.3f, 0.6f, 0.9f, 0.2f);
    const Color back = Hex2ColorHelp::ToColor(Hex2ColorHelp::ToInt(c));
    EXPECT_FLOAT_EQ(back.r, 76.0f / 255.0f);
    EXPECT_FLOAT_EQ(back.g, 153.0f / 255.0f);
    EXPECT_FLOAT_EQ(back.b, 230.0f / 255.0f);
    EXPECT_FLOAT_EQ(back.a, 51.0f / 255.0f);

    // A sign-extending shift would read the top byte as -1 instead of 255.
    const Color negative = Hex2ColorHelp::ToColor(int32_t{-16777216});  // 0xFF000000
    EXPECT_FLOAT_EQ(negative.a, 1.0f);
    EXPECT_FLOAT_EQ(negative.r, 0.0f);
}

}  // namespace
