/*
 * Checks conversion between colours and two encodings with different byte orders: hex text, with
 * alpha last, and 32-bit integers, with alpha in the top byte.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/system/LogCapture.h"
#include "ui/Hex2ColorHelp.h"

namespace {

using engine::Color;
using ui::Hex2ColorHelp;

// Colour texts as tables and templates write them, with what they read as.
TEST(ColourConversions, TextsReadAsRgbaBytesOrWhiteWithAWarning) {
    struct Row {
        const char* text;
        bool valid;
        Color colour;
    };
    const Color halfRed(1, 0, 0, 128.0f / 255.0f);
    // Letter case does not matter, and a space counts as the digit 0, so "FF00 080" equals
    // "FF000080". Text that is empty, too short or holds a non-hex letter falls back to white.
    for (const Row& row : {Row{"FF000080", true, halfRed}, Row{"ff000080", true, halfRed},
                           Row{"FF00 080", true, halfRed}, Row{"00FF00FF", true, {0, 1, 0, 1}},
                           Row{"", false, Color::White()}, Row{"FF00", false, Color::White()},
                           Row{"GG000000", false, Color::White()}}) {
        // A fresh capture per row keeps one row's warning out of the next row's count.
        engine::LogCapture log;
        const Color read = Hex2ColorHelp::HexToColor(row.text);
        EXPECT_FLOAT_EQ(read.r, row.colour.r) << row.text;
        EXPECT_FLOAT_EQ(read.g, row.colour.g) << row.text;
        EXPECT_FLOAT_EQ(read.b, row.colour.b) << row.text;
        EXPECT_FLOAT_EQ(read.a, row.colour.a) << row.text;
        EXPECT_EQ(log.Count(engine::LogType::Warning), row.valid ? 0u : 1u) << row.text;
        if (row.valid) {
            EXPECT_EQ(Hex2ColorHelp::ColorToHex(read), Hex2ColorHelp::ColorToHex(row.colour));
        }
    }
    EXPECT_EQ(Hex2ColorHelp::ColorToHex(halfRed), "FF000080");
}

TEST(ColourConversions, NegativeIntegersReadTheirAlphaFromTheTopByte) {
    struct Row {
        int32_t value;
        Color colour;
    };
    // As bits, -1 is FFFFFFFF and -16777216 is FF000000, opaque black. The third value is
    // 80000000, written as a subtraction because 2147483648 does not fit an int.
    for (const Row& row : {Row{-1, {1, 1, 1, 1}}, Row{-16777216, {0, 0, 0, 1}},
                           Row{-2147483647 - 1, {0, 0, 0, 128.0f / 255.0f}},
                           Row{0x7F0000FF, {0, 0, 1, 127.0f / 255.0f}}}) {
        const Color read = Hex2ColorHelp::ToColor(row.value);
        EXPECT_FLOAT_EQ(read.r, row.colour.r) << row.value;
        EXPECT_FLOAT_EQ(read.g, row.colour.g) << row.value;
        EXPECT_FLOAT_EQ(read.b, row.colour.b) << row.value;
        EXPECT_FLOAT_EQ(read.a, row.colour.a) << row.value;
        // And back to the same bits.
        EXPECT_EQ(Hex2ColorHelp::ToInt(read), static_cast<uint32_t>(row.value)) << row.value;
    }
}

}  // namespace
