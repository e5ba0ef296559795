/*
 * Pins down how paths become hashes and how text moves between UTF-8 and UTF-16, along with the
 * loading budget of each priority level. Hashing works on lower-cased UTF-16 units with slashes
 * unified, so different spellings of one path meet in one hash. The expected values are fixed
 * numbers or are worked out by OneUnit, not by the function under test.
 */
#include <gtest/gtest.h>

#include <string>

#include "resources/PathTool.h"
#include "resources/ResourceConfig.h"
#include "resources/ResourceHash.h"
#include "resources/Utf.h"

namespace resources {
namespace {

TEST(ResourceHashTest, HashesPathsIgnoringCaseAndSlashDirection) {
    // The cast selects the pointer overload. Null gives 0 while an empty path gives the untouched
    // starting value, so the two stay distinct.
    EXPECT_EQ(ResourceHash::FNVHashForPath(static_cast<const char*>(nullptr)), 0u);
    EXPECT_EQ(ResourceHash::FNVHashForPath(""), 0xcbf29ce484222325ULL);
    EXPECT_EQ(ResourceHash::FNVHashForPath("abc"), 0xd8dcca186bafadcbULL);
    EXPECT_EQ(ResourceHash::FNVHashForPath("ABC"), 0xd8dcca186bafadcbULL);
    EXPECT_EQ(ResourceHash::FNVHashForPath("Models\\Role\\A"),
              ResourceHash::FNVHashForPath("models/role/a"));
    EXPECT_NE(ResourceHash::FNVHashForPath("models/role/a"),
              ResourceHash::FNVHashForPath("models/role/b"));
}

// FNV-1 of one unit: multiply, then XOR the unit as a 16-bit value.
uint64_t OneUnit(uint16_t unit) {
    // The unsigned product wraps modulo 2^64, as FNV expects.
    return (ResourceHash::FNV_offset_basis * ResourceHash::FNV_prime) ^ unit;
}

TEST(ResourceHashTest, NonAsciiUnitsHashAsTheirSimpleLowerCase) {
    struct Case {
        const char* utf8;
        uint16_t xored;
    } cases[] = {
        {"\xC3\x89", 0x00E9},  // E with acute
        {"\xC3\xA9", 0x00E9},  // already lower case
        {"\xC4\xB0", 0x0069},  // dotted capital I: one unit, not "i" + combining dot
        {"\xCE\x91", 0x03B1},  // Greek capital alpha
        {"\xFF", 0xFFFD},      // invalid UTF-8
    };
    for (const auto& c : cases)
        EXPECT_EQ(ResourceHash::FNVHashForPath(c.utf8), OneUnit(c.xored)) << c.utf8;
    // A character outside the BMP hashes as its two surrogate units, unchanged.
    const std::u16string pair = u"\U0001F600";
    // The UTF-8 and UTF-16 overloads must agree, or one path would get two hashes depending on the
    // string type used.
    EXPECT_EQ(ResourceHash::FNVHashForPath("\xF0\x9F\x98\x80"), ResourceHash::FNVHashForPath(pair));
}

TEST(ResourceHashTest, UniquePathIsTheNormalisedFormSharedOnce) {
    const std::string& a = ResourceHash::GetUniquePath("Models\\Role\\\xC3\x89");
    const std::string& b = ResourceHash::GetUniquePath("models/ROLE/\xC3\xA9");
    EXPECT_EQ(a, "models/role/\xC3\xA9");
    // Comparing addresses shows that both spellings share one stored string, and that the first
    // reference is still valid after the second call.
    EXPECT_EQ(&a, &b);
}

TEST(ResourceConfigTest, BudgetOfEachLevel) {
    // Levels 0, 1 and 4 have budgets of their own; the others tried, including the out-of-range 7
    // and -1, get 10 ms.
    struct Case {
        int level;
        int64_t ms;
    } cases[] = {{0, 1}, {1, 5}, {2, 10}, {3, 10}, {4, 100}, {5, 10}, {7, 10}, {-1, 10}};
    for (const auto& c : cases)
        EXPECT_EQ(ResourceConfig::GetBackLoadingTime(static_cast<BackLoadingPriority>(c.level)),
                  c.ms)
            << c.level;
}

TEST(UtfTest, ConvertsBothWaysAndCountsUnits) {
    EXPECT_EQ(Utf8ToUtf16("a\xC3\xA9"), u"a\u00E9");
    EXPECT_EQ(Utf16ToUtf8(u"a\u00E9\U0001F600"), "a\xC3\xA9\xF0\x9F\x98\x80");
    // A lone surrogate has no UTF-8 form and becomes U+FFFD, whose bytes are EF BF BD.
    EXPECT_EQ(Utf16ToUtf8(std::u16string(1, char16_t(0xD800))), "\xEF\xBF\xBD");
    // Counts units, not bytes: three bytes here make two units, and the four bytes on the next
    // line make a surrogate pair.
    EXPECT_EQ(Utf16LengthOfValidUtf8("\xC3\xA9t"), 2);
    EXPECT_EQ(Utf16LengthOfValidUtf8("\xF0\x9F\x98\x80"), 2);
    // An encoded surrogate, an overlong slash, a sequence cut short and a stray continuation byte.
    // The strict counter throws on them, whereas hashing replaces invalid input.
    for (const char* bad : {"\xED\xA0\x80", "\xC0\xAF", "\xE2\x82", "\x80"})
        EXPECT_THROW(Utf16LengthOfValidUtf8(bad), std::invalid_argument) << bad;
}

}  // namespace
}  // namespace resources
