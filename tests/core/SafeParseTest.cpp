/*
 * Runs text-to-value conversion over tables of inputs, each with the expected return flag and the
 * expected result. Every call gets a fallback and an output variable. The return flag tells
 * whether the text was accepted, and the output is checked in both cases because a rejected text
 * has to store the fallback there. The fallbacks differ from the value the output holds before the
 * call, so an output that was left untouched fails the test.
 */
#include "core/SafeParse.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>

#include "engine/fields/Enum.h"

namespace parsetest {
enum class Currency { Gold = 1, Diamond = 2 };
ENGINE_ENUM(Currency, Gold, Diamond)
}  // namespace parsetest

namespace {

using core::CommonComponent::SafeParse;

// Surrounding spaces and one leading sign are accepted, but the sign has to touch the digits, so
// "- 1" is rejected. "2147483648" is one above INT32_MAX and must give the fallback -1, not wrap
// round to INT32_MIN.
TEST(SafeParse, IntegersParseOrFallBack) {
    const struct {
        const char* text;
        bool ok;
        int32_t value;
    } cases[] = {
        {"42", true, 42},
        {"  -7 ", true, -7},
        {"+3", true, 3},
        {"2147483647", true, INT32_MAX},
        {"-2147483648", true, INT32_MIN},
        {"2147483648", false, -1},
        {"", false, -1},
        {"1.5", false, -1},
        {"12abc", false, -1},
        {"- 1", false, -1},
        {"0x10", false, -1},
    };
    for (const auto& c : cases) {
        int32_t result = 0;
        EXPECT_EQ(SafeParse::ParseToInt(c.text, -1, result), c.ok) << c.text;
        EXPECT_EQ(result, c.value) << c.text;
    }

    // u is carried from call to call, so after "-1" fails the 9 must replace the 4294967295 stored
    // before. "-0" passes because its value, zero, is in range.
    uint32_t u = 0;
    EXPECT_TRUE(SafeParse::ParseToUint("4294967295", 9, u));
    EXPECT_EQ(u, 4294967295u);
    EXPECT_FALSE(SafeParse::ParseToUint("-1", 9, u));
    EXPECT_EQ(u, 9u);
    EXPECT_TRUE(SafeParse::ParseToUint("-0", 9, u));
    EXPECT_EQ(u, 0u);

    // The magnitude of INT64_MIN is one more than INT64_MAX, so reading its digits as a positive
    // int64_t and negating afterwards would overflow.
    int64_t l = 0;
    EXPECT_TRUE(SafeParse::ParseToInt64("-9223372036854775808", 5, l));
    EXPECT_EQ(l, INT64_MIN);
    EXPECT_FALSE(SafeParse::ParseToInt64("9223372036854775808", 5, l));
    EXPECT_EQ(l, 5);
    uint64_t ul = 0;
    EXPECT_TRUE(SafeParse::ParseToUint64("18446744073709551615", 5, ul));
    EXPECT_EQ(ul, UINT64_MAX);
    EXPECT_FALSE(SafeParse::ParseToUint64("18446744073709551616", 5, ul));
    EXPECT_EQ(ul, 5u);
}

// Commas before the decimal point are dropped without checking group sizes, so "1,5" is 15 and not
// 1.5. "1e39" exceeds the float range and fails instead of becoming infinity, although the word
// "Infinity" is accepted.
TEST(SafeParse, FloatsUseTheInvariantForm) {
    const struct {
        const char* text;
        bool ok;
        float value;
    } cases[] = {
        {"1.5", true, 1.5f},
        {" -0.25 ", true, -0.25f},
        {"1e3", true, 1000.0f},
        {"2.5E-1", true, 0.25f},
        {"1,234.5", true, 1234.5f},
        {".5", true, 0.5f},
        {"1,5", true, 15.0f},
        {"Infinity", true, std::numeric_limits<float>::infinity()},
        {"-infinity", true, -std::numeric_limits<float>::infinity()},
        {"", false, 7.0f},
        {"abc", false, 7.0f},
        {"1.5.2", false, 7.0f},
        {"+-1", false, 7.0f},
        {"1e", false, 7.0f},
        {"1e39", false, 7.0f},
        {"inf", false, 7.0f},
        {"0x1p3", false, 7.0f},
    };
    for (const auto& c : cases) {
        float result = 0.0f;
        EXPECT_EQ(SafeParse::ParseToFloat(c.text, 7.0f, result), c.ok) << c.text;
        EXPECT_EQ(result, c.value) << c.text;
    }
    // NaN is unequal to itself, so it cannot be a row in a table compared with EXPECT_EQ.
    float nan = 0.0f;
    EXPECT_TRUE(SafeParse::ParseToFloat("NaN", 7.0f, nan));
    EXPECT_TRUE(std::isnan(nan));

    // Doubles follow the same rules with the double's range and precision.
    const struct {
        const char* text;
        bool ok;
        double value;
    } doubles[] = {{"0.1", true, 0.1},    {"-1,234.5e2", true, -123450.0}, {"1e300", true, 1e300},
                   {"1e400", false, 7.0}, {"1.2.3", false, 7.0},           {"", false, 7.0}};
    for (const auto& c : doubles) {
        double result = 0.0;
        EXPECT_EQ(SafeParse::ParseToDouble(c.text, 7.0, result), c.ok) << c.text;
        EXPECT_EQ(result, c.value) << c.text;
    }
}

// "true" and "false" match in any letter case and with spaces around them. Other words and digits
// give the fallback, which is true here.
TEST(SafeParse, BooleansAndEnumerations) {
    const struct {
        const char* text;
        bool ok;
        bool value;
    } bools[] = {{"true", true, true}, {" False ", true, false}, {"TRUE", true, true},
                 {"1", false, true},   {"yes", false, true},     {"", false, true}};
    for (const auto& c : bools) {
        bool result = false;
        EXPECT_EQ(SafeParse::ParseToBool(c.text, true, result), c.ok) << c.text;
        EXPECT_EQ(result, c.value) << c.text;
    }

    using parsetest::Currency;
    Currency currency{};
    EXPECT_TRUE(SafeParse::ParseToEnum("Diamond", false, Currency::Gold, currency));
    EXPECT_EQ(currency, Currency::Diamond);
    // The second argument turns on case-insensitive matching: "diamond" fails without it and
    // yields Gold, then succeeds with it two lines further down.
    EXPECT_FALSE(SafeParse::ParseToEnum("diamond", false, Currency::Gold, currency));
    EXPECT_EQ(currency, Currency::Gold);
    EXPECT_TRUE(SafeParse::ParseToEnum("diamond", true, Currency::Gold, currency));
    EXPECT_EQ(currency, Currency::Diamond);
    // Digits are read as the enumerator's numeric value, so "1" is Gold. The fallback is Diamond
    // here, which keeps the two outcomes apart.
    EXPECT_TRUE(SafeParse::ParseToEnum("1", false, Currency::Diamond, currency));
    EXPECT_EQ(currency, Currency::Gold);
    EXPECT_FALSE(SafeParse::ParseToEnum("Ruby", true, Currency::Diamond, currency));
    EXPECT_EQ(currency, Currency::Diamond);
}

}  // namespace
