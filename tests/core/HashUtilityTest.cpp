/*
 * Checks MD5 digests against known values and then the comparison with a stored digest, which may
 * differ in letter case but not in text or length.
 */
#include "core/HashUtility.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using core::HashUtility;

TEST(HashUtility, Md5OfKnownTexts) {
    // The text is a std::string so that the row with an embedded zero keeps all three bytes; a
    // character pointer would end after "a".
    const struct {
        std::string text;
        const char* digest;
    } cases[] = {
        {"", "d41d8cd98f00b204e9800998ecf8427e"},
        {"The quick brown fox jumps over the lazy dog", "9e107d9d372bb6826bd81d3542a419d6"},
        {"The quick brown fox jumps over the lazy dog.", "e4d909c290d0fb1ca068ffaddf22cbd0"},
        {std::string("a\0b", 3), "70350f6027bce3713f6b76473084309b"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(HashUtility::GetMD5Hash(c.text), c.digest) << c.text;
        EXPECT_TRUE(HashUtility::VerifyMD5Hash(c.text, c.digest));
    }
}

TEST(HashUtility, VerifyIgnoresCaseOnly) {
    const std::string text = "{\"level\":3}";
    std::string upper = HashUtility::GetMD5Hash(text);
    // The cast to unsigned char is needed because toupper is undefined for negative values.
    for (char& c : upper)
        c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    EXPECT_TRUE(HashUtility::VerifyMD5Hash(text, upper));
    EXPECT_FALSE(HashUtility::VerifyMD5Hash(text + " ", upper));
    // A digest one digit short must fail, although the digits left are right.
    EXPECT_FALSE(HashUtility::VerifyMD5Hash(text, upper.substr(1)));
    EXPECT_FALSE(HashUtility::VerifyMD5Hash(text, ""));
}

}  // namespace
