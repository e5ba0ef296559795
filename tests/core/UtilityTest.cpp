/*
 * Checks random integers and GUIDs by properties that hold for any draw, since no seed is set, and
 * the byte order of GUID text with a known value.
 */
#include "core/Utility.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

namespace {

using core::Utility;

TEST(Utility, RandomInt32UsesAllBits) {
    std::set<int32_t> values;
    // Collects the bits that were 1 at least once; andBits keeps those that were 1 in every draw,
    // so the two start from opposite values.
    uint32_t orBits = 0;
    uint32_t andBits = 0xFFFFFFFF;
    for (int i = 0; i < 64; ++i) {
        const int32_t v = Utility::GenerateRandomInt32();
        values.insert(v);
        orBits |= static_cast<uint32_t>(v);
        andBits &= static_cast<uint32_t>(v);
    }
    // 64 draws of 32 random bits: repeats, or a bit stuck at 0 or 1, mean a broken source.
    EXPECT_EQ(values.size(), 64u);
    EXPECT_EQ(orBits, 0xFFFFFFFFu);
    EXPECT_EQ(andBits, 0u);
}

TEST(Utility, GuidsAreVersionFourAndDistinct) {
    std::set<std::string> texts;
    for (int i = 0; i < 20; ++i) {
        const std::string text = Utility::GenerateGuidString();
        ASSERT_EQ(text.size(), 36u);
        for (std::size_t p : {8u, 13u, 18u, 23u})
            EXPECT_EQ(text[p], '-') << text;
        // Character 14 holds the version. Character 19 holds the variant, whose top bits are 10,
        // leaving only 8, 9, a or b.
        EXPECT_EQ(text[14], '4') << text;
        EXPECT_NE(std::string("89ab").find(text[19]), std::string::npos) << text;
        EXPECT_EQ(text.find_first_not_of("0123456789abcdef-"), std::string::npos) << text;
        texts.insert(text);
    }
    EXPECT_EQ(texts.size(), 20u);

    core::Guid known;
    // i * 17 gives 0x00, 0x11 up to 0xff, so the text shows any reordered byte.
    for (std::size_t i = 0; i < known.bytes.size(); ++i)
        known.bytes[i] = static_cast<uint8_t>(i * 17);
    EXPECT_EQ(known.ToString(), "00112233-4455-6677-8899-aabbccddeeff");
}

TEST(Utility, SwapExchanges) {
    std::string a = "front", b = "back";
    Utility::Swap(a, b);
    EXPECT_EQ(a, "back");
    EXPECT_EQ(b, "front");
}

}  // namespace
